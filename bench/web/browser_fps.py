#!/usr/bin/env python3
"""Frames per second and step time of the web page in headless Chromium (software GL).

    browser_fps.py PAGE_DIR NATIVE_SHARDKEEP [SECONDS]

Measures the menu, then a run entered through the menu and the selection with the player
moving and firing the whole time. Prints one line per scene: pictures per second, engine steps
per second, the mean time of one engine step, the longest steps of one picture, and the mean
drawing time of a picture. Software GL on a shared machine: compare figures of the same
machine only.
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser_test as page_driver  # noqa: E402


def measure(page, name, seconds):
    page.js("window.shardkeep.resetStats()")
    time.sleep(seconds)
    s = page.js("return window.shardkeep.stats()")
    print(f"{name:<24} {s['fps']:6.1f} fps  {s['stepsPerSecond']:5.1f} steps/s  step {s['meanStepMs']:6.3f} ms"
          f"  longest picture's steps {s['maxPictureStepMs']:6.2f} ms  draw {s['meanDrawMs']:6.2f} ms")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    page_dir, shardkeep = sys.argv[1], os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 8
    server = page_driver.serve(page_dir)
    with tempfile.TemporaryDirectory() as profile:
        driver = page_driver.open_browser(profile)
        try:
            page = page_driver.Page(driver, f"http://127.0.0.1:{server.server_address[1]}/", tempfile.mkdtemp())
            page.emulate(touch=False)
            page.load()
            time.sleep(page_driver.SETTLE_SECONDS)
            measure(page, "menu", seconds)
            for scene, path in page_driver.START_CLICKS:
                page.click(page_driver.screen_point(page_driver.dump_scene(shardkeep, scene), path))
                time.sleep(page_driver.SETTLE_SECONDS)
            page.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=900, y=250)
            page.cdp("Input.dispatchMouseEvent", type="mousePressed", x=900, y=250, button="left", clickCount=1)
            page.key("d", "KeyD", True)
            measure(page, "run, moving and firing", seconds)
            page.key("d", "KeyD", False)
        finally:
            driver.quit()
            server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
