#!/usr/bin/python3
"""Figures of the browser build (build-web/, made by scripts/build-web):
  - download size: every file the page loads, gzip -9, against 3 MB;
  - first frame after navigation start in headless Chromium (fresh profile), against 1 s;
  - frame time at 540x960 in SwiftShader during an autopilot match: the engine's
    work per frame (the main loop's own time) and the display frame interval;
  - matches per wall second of the headless autopilot under node against the native binary.
Usage: bench/web_bench.py [--native build/stonewall] [--matches N] [--runs N]"""
import argparse
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "web", "tests"))
from devtools import Browser, served  # noqa: E402

BUILD = os.path.join(ROOT, "build-web")
PAGE_FILES = ["index.html", "page.js", "stonewall.js", "stonewall.wasm", "stonewall.data", "recast-navigation.wasm.js",
              "recast-navigation.wasm.wasm", "manifest.webmanifest", "service-worker.js", "icon-192.png", "icon-512.png"]


def download_size():
    total_raw = total_gz = 0
    for name in PAGE_FILES:
        with open(os.path.join(BUILD, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print(f"  {name:32s} {len(data) / 1e6:7.2f} MB  gzip {packed / 1e6:6.2f} MB")
    verdict = "ok" if total_gz <= 3e6 else "OVER"
    print(f"download: {total_raw / 1e6:.2f} MB, gzip {total_gz / 1e6:.2f} MB (goal <= 3 MB: {verdict})")


def first_frames(base, runs):
    times = []
    for _ in range(runs):
        with Browser() as browser:
            browser.navigate(base + "index.html?seed=7")
            times.append(browser.wait_for("window.stonewallFirstFrame", 60, "the first frame"))
    median = statistics.median(times)
    verdict = "ok" if median <= 1000 else "OVER"
    print(f"first frame after navigation start: median {median:.0f} ms of {runs} "
          f"({', '.join(f'{t:.0f}' for t in times)}) (goal <= 1000 ms: {verdict})")


def frame_times(base, seconds):
    with Browser(540, 960) as browser:
        browser.navigate(base + "index.html?autoplay=survivor&seed=7")
        browser.wait_for("window.stonewallFirstFrame", 60, "the first frame")
        time.sleep(8)  # into the match
        browser.evaluate("""(() => {
            window.benchWork = []; window.benchGaps = []; let start = 0, last = 0;
            Module.preMainLoop = () => { start = performance.now(); if (last) benchGaps.push(start - last); last = start; };
            Module.postMainLoop = () => { benchWork.push(performance.now() - start); };
        })()""")
        time.sleep(seconds)
        work = browser.evaluate("benchWork")
        gaps = browser.evaluate("benchGaps")
    def describe(values):
        values = sorted(values)
        return (f"mean {statistics.mean(values):.1f} ms, median {statistics.median(values):.1f} ms, "
                f"p95 {values[int(len(values) * 0.95)]:.1f} ms over {len(values)} frames")
    print(f"frame at 540x960 in SwiftShader: engine work {describe(work)}")
    print(f"  display frame interval {describe(gaps)}")


def matches_per_second(command, matches):
    with tempfile.TemporaryDirectory() as data:
        started = time.perf_counter()
        out = subprocess.run(command + ["--headless", "--autoplay", "alternate", "--matches", str(matches), "--seed", "7",
                                        "--data-dir", data, "--log-events"], capture_output=True, text=True, check=True)
        wall = time.perf_counter() - started
    played = out.stdout.count('"event":"match_end"')
    return played / wall, played, wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "stonewall"))
    parser.add_argument("--matches", type=int, default=10)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    download_size()
    with served(BUILD) as base:
        first_frames(base, args.runs)
        frame_times(base, args.seconds)
    node = matches_per_second(["node", os.path.join(BUILD, "stonewall.js")], args.matches)
    print(f"node: {node[0]:.2f} matches per wall second ({node[1]} in {node[2]:.1f} s)")
    if os.path.exists(args.native):
        native = matches_per_second([args.native], args.matches)
        print(f"native: {native[0]:.2f} matches per wall second ({native[1]} in {native[2]:.1f} s); "
              f"node runs at {node[0] / native[0]:.2f} of native")


if __name__ == "__main__":
    main()
