#!/usr/bin/env python3
"""Win rates of the autopilot per level, side and skill, and a novice's earnings.

Runs the Release game headless, one match per run: each run gets a data folder
whose saved record starts it at the level wanted (through `stonewall prefs set`),
plays one match with the given seed, and reads the match_end line. Then a novice
plays fresh games through (alternating sides where it can) to see how soon its
earnings buy the cheapest and the dearest skin. Runs go in parallel.

Usage: tools/winrates.py [--binary build/stonewall] [--seeds 20] [--levels 1-10]
                         [--jobs 6] [--campaign-matches 40] [--campaign-seeds 6]
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def run_match(binary, level, side, skill, seed, scratch):
    data = pathlib.Path(tempfile.mkdtemp(dir=scratch))
    record = json.dumps({"Money": 0, "LevelNumber": level, "LevelCount": level}, separators=(",", ":"))
    subprocess.run([binary, "prefs", "set", "PlayerProgress", record, "--data-dir", str(data)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = subprocess.run([binary, "--headless", "--autoplay", side, "--skill", skill, "--matches", "1",
                          "--seed", str(seed), "--data-dir", str(data), "--log-events"],
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        event = json.loads(line)
        if event.get("event") == "match_end":
            return level, side, skill, event
    raise RuntimeError(f"no match_end at level {level}, {side}, {skill}, seed {seed}")


def run_campaign(binary, seed, matches, scratch):
    data = pathlib.Path(tempfile.mkdtemp(dir=scratch))
    out = subprocess.run([binary, "--headless", "--autoplay", "alternate", "--skill", "novice", "--matches",
                          str(matches), "--seed", str(seed), "--data-dir", str(data), "--log-events"],
                         check=True, capture_output=True, text=True).stdout
    return [json.loads(l)["money_earned"] for l in out.splitlines() if '"match_end"' in l]


def prices():
    found = []
    for path in sorted((ROOT / "content/ScriptableObjects/SkinData").glob("*.json")):
        price = json.loads(path.read_text())["fields"].get("Price", 0)
        if price > 0:
            found.append(price)
    return min(found), max(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build/stonewall"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--levels", default="1-10")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--campaign-matches", type=int, default=40)
    parser.add_argument("--campaign-seeds", type=int, default=6)
    parser.add_argument("--sides", default="survivor,killer", help="which sides to measure")
    parser.add_argument("--skills", default="novice,expert", help="which skills to measure")
    args = parser.parse_args()
    first, last = (int(x) for x in args.levels.split("-")) if "-" in args.levels else (int(args.levels),) * 2
    levels = range(first, last + 1)
    combos = [(level, side, skill) for level in levels for side in args.sides.split(",")
              for skill in args.skills.split(",") if side == "survivor" or level >= 3]

    results = {}
    with tempfile.TemporaryDirectory() as scratch, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(run_match, args.binary, level, side, skill, seed, scratch)
                for level, side, skill in combos for seed in range(1, args.seeds + 1)]
        campaigns = [pool.submit(run_campaign, args.binary, 1000 + seed, args.campaign_matches, scratch)
                     for seed in range(args.campaign_seeds)]
        for job in jobs:
            level, side, skill, event = job.result()
            results.setdefault((level, side, skill), []).append(event)
        earnings = [c.result() for c in campaigns]

    print(f"win rates over {args.seeds} seeds a cell, $ the player's average earnings a match "
          "(killer: k the player's share of its side's kills)")
    print(f"{'level':>5} | {'survivor novice':>20} {'survivor expert':>20} | {'killer novice':>25} {'killer expert':>25}")
    for level in levels:
        cells = []
        for side, skill in (("survivor", "novice"), ("survivor", "expert"), ("killer", "novice"), ("killer", "expert")):
            events = results.get((level, side, skill))
            if not events:
                cells.append(f"{'locked':>25}" if side == "killer" else f"{'-':>20}")
                continue
            wins = sum(e["winner"] == e["side"] for e in events)
            rate = f"{100 * wins / len(events):3.0f}% ({wins}/{len(events)})"
            coins = sum(e["money_earned"] for e in events) / len(events)
            rate += f" ${coins:<3.0f}"
            if side == "killer":
                player = sum(e["player_kills"] for e in events)
                bots = sum(e["bot_kills"] for e in events)
                share = f"{100 * player / (player + bots):.0f}%" if player + bots else "-"
                cells.append(f"{rate + ' k' + share:>25}")
            else:
                cells.append(f"{rate:>20}")
        print(f"{level:>5} | {cells[0]} {cells[1]} | {cells[2]} {cells[3]}")

    cheapest, dearest = prices()
    flat = [m for run in earnings for m in run]
    mean = sum(flat) / len(flat) if flat else 0.0

    def matches_to(price):
        counts = []
        for run in earnings:
            total = 0
            for i, money in enumerate(run, 1):
                total += money
                if total >= price:
                    counts.append(i)
                    break
            else:
                counts.append(None)
        return counts

    print(f"\nnovice earnings over {len(earnings)} fresh games of {args.campaign_matches} matches "
          f"(alternating sides where it can): {mean:.1f} a match on average")
    for name, price in (("cheapest", cheapest), ("dearest", dearest)):
        counts = matches_to(price)
        print(f"  {name} skin ({price}): {price / mean if mean else float('inf'):.1f} matches at the average; "
              f"reached after {counts} matches")
    return 0


if __name__ == "__main__":
    sys.exit(main())
