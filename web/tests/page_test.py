#!/usr/bin/python3
"""Plays the browser build (build-web/) in headless Chromium as a person on a
phone would, over the DevTools protocol with emulated touch: taps the survivor
card, drags the joystick and lets go, sees the building rise and the money go
up by its reward, hides the page (the focus-loss save), reloads it and finds
the money kept. Prints "N passed, N failed"; exit status 1 on a failure.
Usage: page_test.py [BUILD_DIR] [SCREENSHOT_DIR]"""
import base64
import json
import os
import sqlite3
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import ROOT, Browser, served  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web")
SHOTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="stonewall-page-")
BUILD_REWARD = 5  # money for a building raised

# Where things are on the 540x960 start screen and in a match.
SURVIVOR_CARD = (147, 560)
JOYSTICK_START = (270, 700)

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print(f"{'ok' if ok else 'FAILED'}: {name}" + (f" ({detail})" if detail else ""), flush=True)


def saved_progress(browser):
    """The PlayerProgress record of the page's saved data, read from its SQLite file."""
    data = browser.evaluate("""(() => {
        try { const b = Module.FS.readFile('/saves/prefs.sqlite3'); let s = '';
              for (let i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]); return btoa(s); }
        catch (e) { return null; } })()""")
    if not data:
        return None
    with tempfile.NamedTemporaryFile(suffix=".sqlite3") as copy:
        copy.write(base64.b64decode(data))
        copy.flush()
        with sqlite3.connect(copy.name) as db:
            row = db.execute("SELECT text FROM prefs WHERE key = 'PlayerProgress'").fetchone()
    return json.loads(row[0]) if row else None


def game_started(browser):
    browser.wait_for("window.stonewallFirstFrame !== undefined", 60, "the first frame")
    # A few frames for the start screen to settle.
    time.sleep(1.5)


def main():
    with served(BUILD) as base, Browser() as browser:
        browser.navigate(base + "index.html?seed=7&log-events")
        game_started(browser)
        first_frame = browser.evaluate("window.stonewallFirstFrame")
        check("first frame after navigation", first_frame is not None, f"{first_frame:.0f} ms")
        browser.screenshot(os.path.join(SHOTS, "page-start.png"))
        before = saved_progress(browser)
        money_before = before["Money"] if before else 0

        browser.tap(*SURVIVOR_CARD)
        deadline = time.time() + 10
        while time.time() < deadline and not any('"GameLoopState"' in line for line in browser.console):
            browser.evaluate("0")  # takes in the console lines that came meanwhile
            time.sleep(0.1)
        check("the survivor card starts a match", any('"GameLoopState"' in line for line in browser.console))
        # Matchmaking and the countdown, then the match.
        time.sleep(5.0)
        browser.screenshot(os.path.join(SHOTS, "page-match.png"))
        # Steer right, towards open ground, for a moment and let go: the survivor
        # raises a building in front of itself.
        browser.drag(JOYSTICK_START, (JOYSTICK_START[0] + 70, JOYSTICK_START[1]), 0.5, hold=0.2)
        time.sleep(0.3)
        browser.screenshot(os.path.join(SHOTS, "page-building.png"))

        # The page goes into the background: the game pauses and saves.
        browser.evaluate("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                            document.dispatchEvent(new Event('visibilitychange'));""")
        time.sleep(1.0)
        hidden = saved_progress(browser)
        money_hidden = hidden["Money"] if hidden else None
        check("a building raised earns its reward", money_hidden == money_before + BUILD_REWARD,
              f"money {money_before} -> {money_hidden}")

        browser.reload()
        game_started(browser)
        browser.screenshot(os.path.join(SHOTS, "page-reloaded.png"))
        after = saved_progress(browser)
        money_after = after["Money"] if after else None
        check("the money is kept across a reload", money_after == money_hidden, f"money after reload {money_after}")
        errors = [line for line in browser.console if "error" in line.lower() and "stonewall" in line.lower()]
        check("no errors on the console", not errors, "; ".join(errors[:3]))

    passed = sum(results)
    print(f"screenshots in {SHOTS}")
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
