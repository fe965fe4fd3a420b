#!/usr/bin/env python3
"""The web page in a real browser: Debian's headless Chromium with software GL.

Serves the built page on 127.0.0.1, loads it, waits for the menu, clicks through it with real
mouse events, plays with keys and mouse, then again with two fingers on the touch controls,
takes screenshots, and checks that the gold survives a reload and that a damaged store is set
aside with the backup restored; changes a setting in the settings panel and finds it kept after
a reload; plays a run, gives it up (through the question before it) to its end panel, goes back
to the menu and opens the history. Fails on any console error, a page that stops, or a blank
canvas.

    browser_test.py PAGE_DIR NATIVE_SHARDKEEP [SCREENSHOT_DIR [SCENARIO...]]

The native executable tells where the controls are: a headless dump of the scene gives their
world positions and the camera, for the same 1280x720 view the browser gets.
"""

import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

VIEW = (1280, 720)
LOAD_SECONDS = 90
# The controls that lead from the menu into a run, in order: (scene, object path), each pressed
# once its scene has run SETTLE_SECONDS (the selection slides in).
START_CLICKS = [("menu", "Canvas/开始"), ("game", "选择/底栏/开始")]
SETTLE_SECONDS = 2.5
# The arena with the touch controls showing, for where the joysticks are.
JOYSTICK_SCENE = "sandbox"
MOVE_JOYSTICK, SHOOT_JOYSTICK = "移动摇杆", "射击摇杆"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- Where things are on screen ------------------------------------------------------------

def dump_scene(shardkeep, scene, touch=False, seconds=SETTLE_SECONDS, clicks=()):
    """The scene after `seconds`, with `clicks` ((seconds, object path), ...) made on the way."""
    with tempfile.TemporaryDirectory() as folder:
        dump = os.path.join(folder, "dump.json")
        command = [shardkeep, "--headless", "--scene", scene, "--frames", str(int(seconds * 60)), "--dump", dump]
        if clicks:
            script = os.path.join(folder, "clicks.json")
            with open(script, "w", encoding="utf-8") as f:
                json.dump({"events": [{"at": at, "click": path} for at, path in clicks]}, f)
            command += ["--input", script]
        subprocess.run(command + (["--touch"] if touch else []), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(dump, encoding="utf-8") as f:
            return json.load(f)


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def screen_point(dump, path):
    """Where the object at `path` shows in a VIEW-sized page, in CSS pixels."""
    objects = list(walk(dump["objects"]))
    found = [o for o in objects if o["live"]["path"] == path or o["live"]["path"].endswith("/" + path)]
    check(len(found) == 1, f"the {dump['name']} scene has {len(found)} objects at {path}")
    camera = next(o for o in objects if o.get("tag") == "MainCamera")
    size = next(c for c in camera["components"] if c["type"] == "Camera")["orthographicSize"]
    centre = camera["live"]["worldPosition"]
    world = found[0]["live"]["worldPosition"]
    per_unit = VIEW[1] / (2 * size)
    return (VIEW[0] / 2 + (world[0] - centre[0]) * per_unit, VIEW[1] / 2 - (world[1] - centre[1]) * per_unit)


# --- The page -------------------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(page):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=page))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def open_browser(profile):
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--autoplay-policy=user-gesture-required", f"--user-data-dir={profile}",
                     f"--window-size={VIEW[0]},{VIEW[1]}"]:
        options.add_argument(argument)
    if os.path.exists("/usr/bin/chromium"):
        options.binary_location = "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    def __init__(self, driver, url, shots):
        self.driver, self.url, self.shots = driver, url, shots
        self.console = []

    def emulate(self, touch, scale=1, view=VIEW):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": view[0], "height": view[1], "deviceScaleFactor": scale, "mobile": touch})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def read_console(self):
        for entry in self.driver.get_log("browser"):
            self.console.append(entry)
            print(f"    console {entry['level']}: {entry['message'][:300]}")
            check(entry["level"] != "SEVERE", f"console error: {entry['message']}")

    def load(self, query="", timeout=LOAD_SECONDS):
        # A fast-forward holds the page's thread until it is done: a script waits for it.
        self.driver.set_script_timeout(timeout)
        self.driver.get(self.url + query)
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.read_console()
            state = self.driver.execute_script("return document.body.dataset.state")
            check(state in ("loading", "running"), f"the page is '{state}' instead of running")
            if state == "running":
                time.sleep(1.0)  # a few pictures
                self.read_console()
                return
            time.sleep(0.25)
        raise Failure(f"the game was not running {timeout} s after loading")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.driver.save_screenshot(path)
        image = Image.open(path).convert("RGB")
        colours = image.getcolors(maxcolors=1 << 16)
        check(colours is None or len(colours) > 50, f"{name}: the canvas is blank ({len(colours or [])} colours)")
        print(f"    screenshot {path}")
        self.read_console()
        return image

    def cdp(self, command, **params):
        self.driver.execute_cdp_cmd(command, params)

    def click(self, point):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=point[0], y=point[1], button="left", clickCount=1)
            time.sleep(0.05)

    def key(self, key, code, down):
        self.cdp("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", key=key, code=code,
                 windowsVirtualKeyCode=ord(key.upper()) if len(key) == 1 else 0)

    def touches(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 12, "radiusY": 12} for i, (x, y) in points])

    def running(self):
        self.read_console()
        check(self.js("return document.body.dataset.state") == "running", "the game stopped")


def difference(a, b):
    pixels = zip(a.resize((160, 90)).getdata(), b.resize((160, 90)).getdata())
    return sum(1 for p, q in pixels if sum(abs(x - y) for x, y in zip(p, q)) > 30)


# --- The scenarios --------------------------------------------------------------------------

def play_with_keyboard_and_mouse(page, shardkeep):
    page.emulate(touch=False)
    page.load()
    check(page.js("return window.shardkeep.touch") is False, "a desktop page started in the touch controls")
    time.sleep(SETTLE_SECONDS)
    menu = page.screenshot("menu")
    for scene, path in START_CLICKS:
        page.click(screen_point(dump_scene(shardkeep, scene), path))
        time.sleep(SETTLE_SECONDS)
    check(page.js("return Module.SDL2.audioContext.state") == "running", "the first click did not start the sound")
    arena = page.screenshot("arena")
    check(difference(menu, arena) > 200, "clicking Play did not leave the menu")
    page.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=900, y=250)
    page.cdp("Input.dispatchMouseEvent", type="mousePressed", x=900, y=250, button="left", clickCount=1)
    for key, code in (("d", "KeyD"), ("w", "KeyW")):
        page.key(key, code, True)
        time.sleep(1.0)
        page.key(key, code, False)
    page.screenshot("shooting")
    page.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=900, y=250, button="left", clickCount=1)
    time.sleep(0.5)
    page.running()
    stats = page.js("return window.shardkeep.stats()")
    print(f"    {stats}")
    check(stats["stepsPerSecond"] > 20, f"the game stepped only {stats['stepsPerSecond']:.1f} times a second")


def play_with_touch(page, shardkeep):
    page.emulate(touch=True, scale=2)
    page.load()
    check(page.js("return window.shardkeep.touch") is True, "a touch screen did not start in the touch controls")
    time.sleep(SETTLE_SECONDS)
    for scene, path in START_CLICKS:
        x, y = screen_point(dump_scene(shardkeep, scene), path)
        page.touches("touchStart", [(0, (x, y))])
        time.sleep(0.15)
        page.touches("touchEnd", [])
        time.sleep(SETTLE_SECONDS)
    arena = dump_scene(shardkeep, JOYSTICK_SCENE, touch=True)
    move, shoot = screen_point(arena, MOVE_JOYSTICK), screen_point(arena, SHOOT_JOYSTICK)
    before = page.screenshot("touch-arena")
    page.touches("touchStart", [(0, move)])
    page.touches("touchStart", [(0, move), (1, shoot)])
    for step in range(1, 31):
        offset = min(step * 6, 90)
        page.touches("touchMove", [(0, (move[0] + offset, move[1] - offset / 2)), (1, (shoot[0] - offset, shoot[1] - offset))])
        time.sleep(0.05)
    after = page.screenshot("touch-playing")
    page.touches("touchEnd", [])
    check(difference(before, after) > 40, "two fingers on the joysticks changed nothing on screen")
    page.running()
    check(page.js("return window.scrollX + window.scrollY") == 0, "the page scrolled under the fingers")


def wait_saved(page):
    deadline = time.time() + 10
    while page.js("return window.shardkeep.store.saving()"):
        check(time.time() < deadline, "the store was not written to the browser storage within 10 s")
        time.sleep(0.1)


DAMAGE_STORE = """
const done = arguments[arguments.length - 1];
const request = indexedDB.open('/save');
request.onerror = () => done('cannot open the store database');
request.onsuccess = () => {
  const db = request.result;
  const files = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
  const put = files.put({timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode('{"Gold": 12')},
                        '/save/prefs.json');
  put.onsuccess = () => { db.close(); done('ok'); };
  put.onerror = () => done('cannot write the store database');
};
"""

STORE_FILES = """
const done = arguments[arguments.length - 1];
const request = indexedDB.open('/save');
request.onsuccess = () => {
  const keys = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
  keys.onsuccess = () => done(keys.result);
};
"""


def progress_survives_reload(page):
    page.emulate(touch=False)
    page.load()
    page.js("window.shardkeep.store.set('Gold', 1200)")
    wait_saved(page)
    page.js("window.shardkeep.store.set('Gold', 4321)")
    wait_saved(page)
    page.load()
    gold = page.js("return window.shardkeep.store.get('Gold', -1)")
    check(gold == 4321, f"the gold is {gold} after a reload instead of 4321")
    page.screenshot("menu-after-reload")

    # A damaged file is kept aside, and the backup (the value before the last write) comes back.
    check(page.driver.execute_async_script(DAMAGE_STORE) == "ok", "could not damage the stored file")
    page.console.clear()
    page.load()
    gold = page.js("return window.shardkeep.store.get('Gold', -1)")
    check(gold == 1200, f"after a damaged store the gold is {gold}, not the backup's 1200")
    said = [e["message"] for e in page.console if "prefs.json" in e["message"] and "damaged" in e["message"]]
    check(len(said) == 1, f"the damaged store was reported {len(said)} times instead of once")
    wait_saved(page)
    files = page.driver.execute_async_script(STORE_FILES)
    check(any(".damaged-" in f for f in files), f"the damaged file was not kept aside: {files}")


# The settings panel from the menu: Master volume one step down (100 to 95), kept after a reload.
SETTINGS_BUTTON, MASTER_LESS = "Canvas/设置", "Canvas/SettingsPanel/Left/Master/Less"
MASTER_VOLUME_KEY = "settings.volume.master"


def settings_kept_after_reload(page, shardkeep):
    page.emulate(touch=False)
    page.load()
    time.sleep(SETTLE_SECONDS)
    menu = page.screenshot("menu-before-settings")
    before = page.js(f"return window.shardkeep.store.get('{MASTER_VOLUME_KEY}', -1)")
    page.click(screen_point(dump_scene(shardkeep, "menu"), SETTINGS_BUTTON))
    time.sleep(1.0)
    settings = page.screenshot("settings")
    check(difference(menu, settings) > 200, "clicking Settings did not open the settings panel")
    opened = dump_scene(shardkeep, "menu", seconds=SETTLE_SECONDS + 1, clicks=[(SETTLE_SECONDS, SETTINGS_BUTTON)])
    page.click(screen_point(opened, MASTER_LESS))
    time.sleep(0.5)
    after = page.js(f"return window.shardkeep.store.get('{MASTER_VOLUME_KEY}', -1)")
    check(before in (-1, 100) and after == 95, f"Master volume's < turned {before} into {after}, not 100 into 95")
    page.screenshot("settings-changed")
    wait_saved(page)
    page.load()
    kept = page.js(f"return window.shardkeep.store.get('{MASTER_VOLUME_KEY}', -1)")
    check(kept == 95, f"the master volume is {kept} after a reload instead of 95")


# A whole run to its end: from the menu into a run, the pause button, Give up and the
# question's Give up, the end panel's Menu, then the menu's History, which lists the run (a run
# of the game: the practice arenas pay and record nothing). Where the pause panel's buttons rest
# open is read from the sandbox, which has the same interface, with its pause button pressed.
PAUSE_BUTTON, GIVE_UP_BUTTON, CONFIRM_BUTTON = "Canvas/操作面板/暂停", "暂停面板/放弃", "暂停面板/放弃确认/Confirm"
END_MENU_BUTTON, HISTORY_BUTTON = "结束面板/菜单", "Canvas/历史"
# The pause panel and the question settle in this long; the end panel fades in in 3.5 s.
PANEL_SECONDS, END_PANEL_SECONDS = 1.5, 4.0


def run_to_the_end(page, shardkeep):
    page.emulate(touch=False)
    page.load()
    time.sleep(SETTLE_SECONDS)
    for scene, path in START_CLICKS:
        page.click(screen_point(dump_scene(shardkeep, scene), path))
        time.sleep(SETTLE_SECONDS)
    page.click(screen_point(dump_scene(shardkeep, "sandbox"), PAUSE_BUTTON))
    time.sleep(PANEL_SECONDS)
    paused = dump_scene(shardkeep, "sandbox", seconds=1 + PANEL_SECONDS, clicks=[(1.0, PAUSE_BUTTON)])
    page.click(screen_point(paused, GIVE_UP_BUTTON))
    time.sleep(PANEL_SECONDS)
    asked = dump_scene(shardkeep, "sandbox", seconds=1 + 2 * PANEL_SECONDS,
                       clicks=[(1.0, PAUSE_BUTTON), (1 + PANEL_SECONDS, "Canvas/" + GIVE_UP_BUTTON)])
    page.click(screen_point(asked, CONFIRM_BUTTON))
    time.sleep(END_PANEL_SECONDS)
    over = page.screenshot("run-over")
    page.click(screen_point(dump_scene(shardkeep, "sandbox"), END_MENU_BUTTON))
    time.sleep(SETTLE_SECONDS)
    menu = page.screenshot("menu-after-run")
    check(difference(over, menu) > 200, "the end panel's Menu did not lead back to the menu")
    page.click(screen_point(dump_scene(shardkeep, "menu"), HISTORY_BUTTON))
    time.sleep(1.0)
    history = page.screenshot("history")
    check(difference(menu, history) > 200, "clicking History did not open the history page")
    wait_saved(page)
    files = page.driver.execute_async_script(STORE_FILES)
    check("/save/history.json" in files, f"the ended run was not kept in the browser storage: {files}")
    page.running()


def phone_pictures(page):
    page.emulate(touch=True, scale=3, view=(844, 390))
    page.load()
    page.screenshot("phone-landscape")
    page.emulate(touch=True, scale=3, view=(390, 844))
    time.sleep(1.0)
    check(page.js("return !document.getElementById('rotate').classList.contains('hidden')"),
          "an upright phone is not asked to turn sideways")
    page.screenshot("phone-upright")
    page.running()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    page_dir, shardkeep = sys.argv[1], os.path.abspath(sys.argv[2])
    shots = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="shardkeep-web-")
    os.makedirs(shots, exist_ok=True)
    server = serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    scenarios = [play_with_keyboard_and_mouse, play_with_touch, progress_survives_reload, settings_kept_after_reload,
                 run_to_the_end, phone_pictures]
    # Only the scenarios named after the screenshot folder, when any are.
    chosen = sys.argv[4:]
    unknown = set(chosen) - {s.__name__ for s in scenarios}
    if unknown:
        print(f"no scenario named {', '.join(sorted(unknown))}")
        return 2
    passed = failed = 0
    for scenario in (s for s in scenarios if not chosen or s.__name__ in chosen):
        print(f"{scenario.__name__}:")
        with tempfile.TemporaryDirectory() as profile:
            driver = open_browser(profile)
            try:
                args = () if scenario in (progress_survives_reload, phone_pictures) else (shardkeep,)
                scenario(Page(driver, url, shots), *args)
                passed += 1
                print("    passed")
            except Failure as failure:
                failed += 1
                print(f"    FAILED: {failure}")
            finally:
                driver.quit()
    server.shutdown()
    print(f"screenshots in {shots}")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
