#!/usr/bin/env python3
"""Frames per second and step time of the web page in headless Chromium (software GL).

    browser_fps.py PAGE_DIR NATIVE_SHARDKEEP [SECONDS] [--phone]

Measures three scenes: the menu; the arena at minute 3 and the late-game scene (minute 9 of a
good run: level 28, a turret on every slot, the flood before the boss), both reached with the
bot playing (--autoplay) and the page's --fast-forward, then played on by the bot while
measured. Prints one line per scene: pictures per second, engine steps per second, the
mean time of one engine step, the longest steps of one picture, the mean drawing time of a
picture, and the mean step of the 20 s of play before the measured point when fast-forwarded
(stepped without drawing, so no picture is being rasterised on the machine's other cores
meanwhile). Then the busy scenes
in the native window on Xvfb (Mesa's CPU renderer): the same stretch's steps without drawing,
and a screenshot of the frame-time overlay (F3: fps, step and drawing milliseconds) after
SECONDS of play.
With --phone, the browser's scenes only, on a touch phone of 844x390 CSS pixels at a pixel ratio
of 1 and then of 3 (within the page's pixel budget).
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
from PIL import ImageGrab  # noqa: E402

# (name, file name, the game's options, seconds fast-forwarded): the sandbox arena at minute 3,
# and the late-game scene (minute 9 of a good run) 25 s in, when its flood has come in.
BUSY_SCENES = [("minute 3", "minute-3", ["--scene", "sandbox", "--autoplay"], 180),
               ("late game (9:25)", "late-game", ["--scene", "lategame", "--autoplay"], 25)]
# The steps without drawing are timed over the play just before the measured point: the
# difference of two fast-forwards, each the quicker of two tries (the machine is shared).
STRETCH_SECONDS = 20
TRIES = 2
FAST_FORWARD_LINE = re.compile(r"fast-forwarded .* in ([0-9.]+) s, ([0-9]+) steps a second")


def measure(page, name, slug, seconds, fast_forward=""):
    page.js("window.shardkeep.resetStats()")
    time.sleep(seconds)
    s = page.js("return window.shardkeep.stats()")
    page.screenshot("browser-" + slug)
    page.running()
    # The end of a run pays its score into the gold: then the scene measured was not the fight.
    if page.js("return window.shardkeep.store.get('Gold', 0)") != 0:
        fast_forward += "  (the run had ended: not a fight)"
    print(f"{name:<22} {s['fps']:6.1f} fps  {s['stepsPerSecond']:5.1f} steps/s  step {s['meanStepMs']:6.3f} ms"
          f"  longest picture's steps {s['maxPictureStepMs']:6.2f} ms  draw {s['meanDrawMs']:6.2f} ms{fast_forward}")


def fast_forward_seconds(page):
    """The real seconds of the page's last fast-forward."""
    for entry in reversed(page.console):
        found = FAST_FORWARD_LINE.search(entry["message"])
        if found:
            return float(found.group(1))
    raise page_driver.Failure("the page did not say how its fast-forward went")


def load_ahead(page, options, ahead):
    page.load("?args=" + "+".join(options + ["--fast-forward", str(ahead)]), timeout=600)
    return fast_forward_seconds(page)


def stretch_step_ms(fast_forward, options, ahead):
    """Mean milliseconds of one step over the STRETCH_SECONDS of play before `ahead`."""
    def quickest(seconds):
        return min(fast_forward(options, seconds) for _ in range(TRIES))
    return (quickest(ahead) - quickest(ahead - STRETCH_SECONDS)) * 1000 / (STRETCH_SECONDS * 60)


class NativeWindow:
    """The native game's window on a private Xvfb display, with the frame-time overlay on."""

    def __init__(self, shardkeep):
        self.shardkeep = shardkeep
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.display = ":" + self.xvfb.stdout.readline().strip()

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()

    def run(self, options, ahead, play_seconds=0, screenshot=None):
        """Real seconds of the fast-forward; plays on `play_seconds` and grabs the screen."""
        with tempfile.TemporaryDirectory() as save:
            with open(os.path.join(save, "prefs.json"), "w", encoding="utf-8") as f:
                f.write('{"window.frameOverlay": 1}\n')
            game = subprocess.Popen([self.shardkeep, "--save-dir", save, "--fast-forward", str(ahead)] + options,
                                    env=dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy"),
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            try:
                for line in game.stdout:
                    found = FAST_FORWARD_LINE.search(line)
                    if found:
                        break
                else:
                    raise page_driver.Failure(f"the native game stopped before its fast-forward ended: {options}")
                if play_seconds:
                    time.sleep(play_seconds)
                    ImageGrab.grab(xdisplay=self.display).save(screenshot)
                return float(found.group(1))
            finally:
                game.terminate()
                game.wait()


def measure_browser(page, seconds, touch=False, scale=1, view=page_driver.VIEW):
    page.emulate(touch=touch, scale=scale, view=view)
    page.load()
    time.sleep(page_driver.SETTLE_SECONDS)
    measure(page, "menu", "menu", seconds)
    for name, slug, options, ahead in BUSY_SCENES:
        alone = stretch_step_ms(lambda o, a: load_ahead(page, o, a), options, ahead)
        load_ahead(page, options, ahead)
        measure(page, name, slug, seconds, f"  (without drawing: step {alone:.3f} ms)")


def main():
    phone = "--phone" in sys.argv
    args = [a for a in sys.argv if a != "--phone"]
    if len(args) < 3:
        print(__doc__)
        return 2
    page_dir, shardkeep = args[1], os.path.abspath(args[2])
    seconds = float(args[3]) if len(args) > 3 else 8
    usage = subprocess.run([shardkeep, "--help"], capture_output=True, text=True).stdout
    if "--autoplay" not in usage:
        print("browser_fps: this shardkeep has no --autoplay; the busy scenes need the bot", file=sys.stderr)
        return 2
    shots = tempfile.mkdtemp(prefix="shardkeep-fps-")
    server = page_driver.serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    print("in the browser:")
    try:
        with tempfile.TemporaryDirectory() as profile:
            driver = page_driver.open_browser(profile)
            try:
                page = page_driver.Page(driver, url, shots)
                if not phone:
                    measure_browser(page, seconds)
                for ratio in (1, 3) if phone else ():
                    print(f"a phone at pixel ratio {ratio}:")
                    measure_browser(page, seconds, touch=True, scale=ratio, view=page_driver.PHONE)
                    width, height = page.js("return [document.getElementById('canvas').width, document.getElementById('canvas').height]")
                    print(f"    the canvas has {width}x{height} pixels")
            finally:
                driver.quit()
    finally:
        server.shutdown()
    if phone:
        return 0
    print("natively (the window under Xvfb):")
    window = NativeWindow(shardkeep)
    try:
        for name, slug, options, ahead in BUSY_SCENES:
            picture = os.path.join(shots, "native-" + slug + ".png")
            alone = stretch_step_ms(window.run, options, ahead)
            window.run(options, ahead, seconds, picture)
            print(f"{name:<22} without drawing: step {alone:.3f} ms; the frame overlay after {seconds:g} s of play"
                  f" is in {picture}")
    finally:
        window.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
