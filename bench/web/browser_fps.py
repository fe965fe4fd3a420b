#!/usr/bin/env python3
"""Frames per second and step time of the web page in headless Chromium (software GL).

    browser_fps.py PAGE_DIR NATIVE_SHARDKEEP [SECONDS]

Measures three scenes: the menu; a busy minute-3 arena and the late game (minute 9), both
reached with the bot playing (--autoplay) and the page's --fast-forward, then played on by the
bot while measured. Prints one line per scene: pictures per second, engine steps per second, the
mean time of one engine step, the longest steps of one picture and the mean drawing time of a
picture, and how fast the fast-forward stepped without drawing. Then the same scenes' steps
natively, from headless runs of the native executable (the same seed and bot: the same run).
Software GL on a shared machine: compare figures of the same machine only.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser_test as page_driver  # noqa: E402

# (name, the game's options, seconds fast-forwarded): the arena at minute 3 and at minute 9.
BUSY_SCENES = [("minute 3", ["--scene", "sandbox", "--autoplay"], 180),
               ("late game (minute 9)", ["--scene", "sandbox", "--autoplay"], 540)]
FAST_FORWARD_LINE = re.compile(r"fast-forwarded .* in ([0-9.]+) s, ([0-9]+) steps a second")


def measure(page, name, seconds, fast_forward=""):
    page.js("window.shardkeep.resetStats()")
    time.sleep(seconds)
    s = page.js("return window.shardkeep.stats()")
    page.running()
    print(f"{name:<22} {s['fps']:6.1f} fps  {s['stepsPerSecond']:5.1f} steps/s  step {s['meanStepMs']:6.3f} ms"
          f"  longest picture's steps {s['maxPictureStepMs']:6.2f} ms  draw {s['meanDrawMs']:6.2f} ms{fast_forward}")


def fast_forward_rate(page):
    for entry in reversed(page.console):
        found = FAST_FORWARD_LINE.search(entry["message"])
        if found:
            return f"  (fast-forward: {found.group(2)} steps/s)"
    raise page_driver.Failure("the page did not say how its fast-forward went")


def native_step_ms(shardkeep, options, start, seconds):
    """Mean milliseconds of one native step over `seconds` of play after `start` seconds."""
    def wall(total):
        began = time.perf_counter()
        subprocess.run([shardkeep, "--headless", "--seconds", str(total)] + options, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.perf_counter() - began
    return (wall(start + seconds) - wall(start)) * 1000 / (seconds * 60)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    page_dir, shardkeep = sys.argv[1], os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 8
    usage = subprocess.run([shardkeep, "--help"], capture_output=True, text=True).stdout
    if "--autoplay" not in usage:
        print("browser_fps: this shardkeep has no --autoplay; the busy scenes need the bot", file=sys.stderr)
        return 2
    server = page_driver.serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    print("in the browser:")
    try:
        with tempfile.TemporaryDirectory() as profile:
            driver = page_driver.open_browser(profile)
            try:
                page = page_driver.Page(driver, url, tempfile.mkdtemp())
                page.emulate(touch=False)
                page.load()
                time.sleep(page_driver.SETTLE_SECONDS)
                measure(page, "menu", seconds)
                for name, options, ahead in BUSY_SCENES:
                    page.load("?args=" + "+".join(options + ["--fast-forward", str(ahead)]), timeout=600)
                    measure(page, name, seconds, fast_forward_rate(page))
            finally:
                driver.quit()
    finally:
        server.shutdown()
    print("natively (headless, steps only):")
    for name, options, ahead in BUSY_SCENES:
        print(f"{name:<22} step {native_step_ms(shardkeep, options, ahead, seconds):6.3f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
