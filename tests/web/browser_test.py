#!/usr/bin/env python3
"""The web page in a real browser: Debian's headless Chromium with software GL.

Serves the built page on 127.0.0.1, loads it, waits for the menu, clicks through it with real
mouse events, plays with keys and mouse, then again with two fingers on the touch controls and
with a thumb that lands away from the move stick on a phone, takes screenshots, and checks that the gold survives a reload and that a damaged store is set
aside with the backup restored, and a damaged browser record too; changes a setting in the
settings panel and finds it kept after a reload; plays a practice run to its end panel, goes back
to the menu and opens the history; checks that a link's bot and fast-forward pay nothing into
the store, that a hidden tab pauses and silences the game, that an upright phone pauses it, and
that the canvas keeps to its pixel budget. Fails on any console error, a page that stops, or a
blank canvas.

    browser_test.py PAGE_DIR [SCREENSHOT_DIR [SCENARIO...]]

The page itself tells where the game's controls are (window.shardkeep.screenPoint), in the
layout of whatever size the browser has.
"""

import functools
import http.server
import json
import os
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

VIEW = (1280, 720)
PHONE = (844, 390)
LOAD_SECONDS = 90
# The controls that lead from the menu into a run, in order, each pressed once it has shown for
# SETTLE_SECONDS (the selection slides in).
START_CLICKS = ["Canvas/开始", "选择/底栏/开始"]
SETTLE_SECONDS = 2.5
MOVE_JOYSTICK, SHOOT_JOYSTICK = "移动摇杆", "射击摇杆"
# The body of the character a new player starts with.
PLAYER = "Ranger/Body"
# The canvas's pixel budget when the page is given none.
PIXEL_BUDGET = 1.0e6


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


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

    def point(self, path, timeout=10):
        """Where the game shows the active object at `path`, once it shows."""
        deadline = time.time() + timeout
        while True:
            found = self.js("return window.shardkeep.screenPoint(arguments[0])", path)
            if found:
                return found
            check(time.time() < deadline, f"nothing at {path} showed within {timeout} s")
            time.sleep(0.2)

    def tap(self, point):
        self.touches("touchStart", [(0, point)])
        time.sleep(0.15)
        self.touches("touchEnd", [])

    def start_run(self, press):
        """From the menu into the arena, pressing each control with `press`."""
        for path in START_CLICKS:
            self.point(path)
            time.sleep(SETTLE_SECONDS)
            press(self.point(path))
        time.sleep(SETTLE_SECONDS)

    def store_records(self):
        return self.driver.execute_async_script(STORE_RECORDS)

    def running(self):
        self.read_console()
        check(self.js("return document.body.dataset.state") == "running", "the game stopped")


def difference(a, b):
    pixels = zip(a.resize((160, 90)).getdata(), b.resize((160, 90)).getdata())
    return sum(1 for p, q in pixels if sum(abs(x - y) for x, y in zip(p, q)) > 30)


# --- The scenarios --------------------------------------------------------------------------

def play_with_keyboard_and_mouse(page):
    page.emulate(touch=False)
    page.load()
    check(page.js("return window.shardkeep.touch") is False, "a desktop page started in the touch controls")
    time.sleep(SETTLE_SECONDS)
    menu = page.screenshot("menu")
    check(not page.js("return window.shardkeep.runOn()"), "the menu counts as a run on (leaving would ask)")
    page.start_run(page.click)
    check(page.js("return Module.SDL2.audioContext.state") == "running", "the first click did not start the sound")
    arena = page.screenshot("arena")
    check(difference(menu, arena) > 200, "clicking Play did not leave the menu")
    check(page.js("return window.shardkeep.runOn()"), "a run is on, but leaving the page would not ask")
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


def play_with_touch(page):
    page.emulate(touch=True, scale=2)
    page.load()
    check(page.js("return window.shardkeep.touch") is True, "a touch screen did not start in the touch controls")
    page.start_run(page.tap)
    move, shoot = page.point(MOVE_JOYSTICK), page.point(SHOOT_JOYSTICK)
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


def distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5


def floating_stick_follows_the_thumb(page):
    # On a phone a thumb landing far from the move stick, anywhere in the left half, takes it there
    # and moves the player from there; lifted, the stick goes back to its place.
    page.emulate(touch=True, scale=3, view=PHONE)
    page.load()
    page.start_run(page.tap)
    rest, player = page.point(MOVE_JOYSTICK), page.point(PLAYER)
    thumb = (PHONE[0] * 0.3, PHONE[1] * 0.4)
    check(distance(rest, thumb) > 65, f"the thumb at {thumb} is too near the stick's place {rest}")
    page.touches("touchStart", [(0, thumb)])
    time.sleep(0.3)
    placed = page.point(MOVE_JOYSTICK)
    check(distance(placed, thumb) < 3, f"the stick stayed at {placed}, the thumb landed at {thumb}")
    for step in range(1, 11):
        page.touches("touchMove", [(0, (thumb[0] + step * 5, thumb[1]))])
        time.sleep(0.05)
    time.sleep(1.0)
    moved = page.point(PLAYER)
    page.screenshot("phone-floating-stick")
    page.touches("touchEnd", [])
    check(moved[0] - player[0] > 20, f"the player went from {player} to {moved}, not to the right")
    time.sleep(0.3)
    check(distance(page.point(MOVE_JOYSTICK), rest) < 3, "the stick did not go back to its place when the thumb lifted")
    page.running()


def wait_saved(page):
    deadline = time.time() + 10
    while page.js("return window.shardkeep.store.saving()"):
        check(time.time() < deadline, "the store was not written to the browser storage within 10 s")
        time.sleep(0.1)


# Writes records straight into the page's IndexedDB: arguments[0] maps keys to records
# ({"text": ...} for a store file with that text, anything else as it is).
PUT_RECORDS = """
const records = arguments[0], done = arguments[arguments.length - 1];
const request = indexedDB.open('/save');
request.onerror = () => done('cannot open the store database');
request.onsuccess = () => {
  const db = request.result;
  const transaction = db.transaction('FILE_DATA', 'readwrite');
  const files = transaction.objectStore('FILE_DATA');
  for (const [key, record] of Object.entries(records)) {
    const value = record && record.text !== undefined
      ? {timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(record.text)} : record;
    files.put(value, key);
  }
  transaction.oncomplete = () => { db.close(); done('ok'); };
  transaction.onerror = () => done('cannot write the store database');
};
"""

# Every record of the page's IndexedDB by key, a file's contents as text.
STORE_RECORDS = """
const done = arguments[arguments.length - 1];
const request = indexedDB.open('/save');
request.onerror = () => done({});
request.onsuccess = () => {
  const db = request.result;
  if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done({}); return; }
  const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
  const records = {};
  files.openCursor().onsuccess = (event) => {
    const cursor = event.target.result;
    if (!cursor) { db.close(); done(records); return; }
    const v = cursor.value;
    records[cursor.key] = v && ArrayBuffer.isView(v.contents) ? new TextDecoder().decode(v.contents) : null;
    cursor.continue();
  };
};
"""


def stored_gold(records):
    """The gold in the stored prefs.json, or None when there is none."""
    text = records.get("/save/prefs.json")
    return json.loads(text).get("Gold") if text else None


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
    check(page.driver.execute_async_script(PUT_RECORDS, {"/save/prefs.json": {"text": '{"Gold": 12'}}) == "ok",
          "could not damage the stored file")
    page.console.clear()
    page.load()
    gold = page.js("return window.shardkeep.store.get('Gold', -1)")
    check(gold == 1200, f"after a damaged store the gold is {gold}, not the backup's 1200")
    said = [e["message"] for e in page.console if "prefs.json" in e["message"] and "damaged" in e["message"]]
    check(len(said) == 1, f"the damaged store was reported {len(said)} times instead of once")
    wait_saved(page)
    files = page.store_records()
    check(any(".damaged-" in f for f in files), f"the damaged file was not kept aside: {list(files)}")


# Records the file system cannot load: a timestamp that is no date (what a script or another
# program may leave), contents that are no bytes, and a key from outside the store's folder.
DAMAGED_RECORDS = {
    "/save/prefs.json": {"timestamp": 1700000000000, "mode": 33188, "contents": "{}"},
    "/save/history.json": {"timestamp": {"when": "yesterday"}, "mode": 33188, "contents": 17},
    "/elsewhere/notes.txt": {"timestamp": "soon", "mode": 33188},
}
# More set-aside copies of one file than are kept: the newest few stay.
OLD_COPIES = {f"/save/prefs.json.damaged-{1600000000 + n}": {"text": "old"} for n in range(5)}
COPIES_KEPT = 3


def damaged_records_heal(page):
    page.emulate(touch=False)
    page.load()
    page.js("window.shardkeep.store.set('Gold', 4242)")
    wait_saved(page)
    check(page.driver.execute_async_script(PUT_RECORDS, {**DAMAGED_RECORDS, **OLD_COPIES}) == "ok",
          "could not damage the browser storage")
    page.console.clear()
    page.load()
    said = [e["message"] for e in page.console if "is damaged" in e["message"] and "browser storage" in e["message"]]
    check(len(said) == len(DAMAGED_RECORDS), f"{len(said)} damaged records were reported, not {len(DAMAGED_RECORDS)}")
    # The notice goes after a few seconds, which a slow start may outlast: what it said stays.
    told = page.js("return document.getElementById('notice').dataset.said || ''")
    check("damaged" in told, f"the player was not told of the damaged records (the page said: {told!r})")
    page.screenshot("damaged-record-notice")
    # Saving goes on.
    page.js("window.shardkeep.store.set('Gold', 4343)")
    wait_saved(page)
    records = page.store_records()
    check(stored_gold(records) == 4343, f"after healing the stored gold is {stored_gold(records)}, not 4343")
    check("/elsewhere/notes.txt" not in records, "a record from outside the store's folder was left in place")
    aside = sorted(k for k in records if ".damaged-" in k)
    copies_of_prefs = [k for k in aside if k.startswith("/save/prefs.json.damaged-")]
    check(len(copies_of_prefs) == COPIES_KEPT, f"{len(copies_of_prefs)} damaged copies of prefs.json kept, "
          f"not the newest {COPIES_KEPT}: {aside}")
    newest_old = {f"/save/prefs.json.damaged-{1600000000 + n}" for n in (3, 4)}
    check(newest_old <= set(copies_of_prefs), f"not the newest damaged copies were kept: {aside}")
    check(any(k.startswith("/save/history.json.damaged-") for k in aside) and
          any(k.startswith("/save/notes.txt.damaged-") for k in aside),
          f"the damaged records were not set aside: {aside}")
    page.load()
    gold = page.js("return window.shardkeep.store.get('Gold', -1)")
    check(gold == 4343, f"after a reload the gold is {gold}, not 4343")


# The settings panel from the menu: Master volume one step down (100 to 95), kept after a reload.
SETTINGS_BUTTON, MASTER_LESS = "Canvas/设置", "Canvas/SettingsPanel/Left/Master/Less"
MASTER_VOLUME_KEY = "settings.volume.master"


def settings_kept_after_reload(page):
    page.emulate(touch=False)
    page.load()
    time.sleep(SETTLE_SECONDS)
    menu = page.screenshot("menu-before-settings")
    before = page.js(f"return window.shardkeep.store.get('{MASTER_VOLUME_KEY}', -1)")
    page.click(page.point(SETTINGS_BUTTON))
    time.sleep(1.0)
    settings = page.screenshot("settings")
    check(difference(menu, settings) > 200, "clicking Settings did not open the settings panel")
    page.click(page.point(MASTER_LESS))
    time.sleep(0.5)
    after = page.js(f"return window.shardkeep.store.get('{MASTER_VOLUME_KEY}', -1)")
    check(before in (-1, 100) and after == 95, f"Master volume's < turned {before} into {after}, not 100 into 95")
    page.screenshot("settings-changed")
    wait_saved(page)
    page.load()
    kept = page.js(f"return window.shardkeep.store.get('{MASTER_VOLUME_KEY}', -1)")
    check(kept == 95, f"the master volume is {kept} after a reload instead of 95")


# A whole practice run to its end: the arena fast-forwarded past the crystal's fall with nobody
# playing (it falls 77 s in; the margin leaves room for tuning), the end panel's Menu, then the
# menu's History, which lists the run; a practice link plays in a scratch store, so nothing of it reaches the browser storage.
RUN_END_SECONDS = 150
END_MENU_BUTTON, HISTORY_BUTTON = "结束面板/菜单", "Canvas/历史"
# The pause panel and the question settle in this long; the end panel fades in in 3.5 s.
PANEL_SECONDS, END_PANEL_SECONDS = 1.5, 4.0


def run_to_the_end(page):
    page.emulate(touch=False)
    page.load(f"?scene=sandbox&args=--fast-forward+{RUN_END_SECONDS}")
    check(any(f"fast-forwarded {RUN_END_SECONDS}.0 s of play" in e["message"] for e in page.console),
          "the page did not pass --fast-forward to the game")
    check(page.js("return window.shardkeep.scratch") is True, "a practice link does not play in a scratch store")
    over = page.screenshot("run-over")
    page.click(page.point(END_MENU_BUTTON))
    time.sleep(SETTLE_SECONDS)
    menu = page.screenshot("menu-after-run")
    check(difference(over, menu) > 200, "the end panel's Menu did not lead back to the menu")
    page.click(page.point(HISTORY_BUTTON))
    time.sleep(1.0)
    history = page.screenshot("history")
    check(difference(menu, history) > 200, "clicking History did not open the history page")
    files = page.store_records()
    check("/save/history.json" not in files, f"a practice run was written into the player's history: {list(files)}")
    page.running()


# The bot on a touch screen, fast-forwarded, with options the page also sets given again in the
# link: it plays (no "given twice", no "--touch" refusal), and pays nothing into the store.
BOT_SECONDS = 40
BOT_LINK = f"?args=--autoplay+--fast-forward+{BOT_SECONDS}+--data+/data+--save-dir+/save"


def a_links_bot_pays_nothing(page):
    page.emulate(touch=True, scale=2)
    page.load()
    page.js("window.shardkeep.store.set('Gold', 777)")
    wait_saved(page)
    before = page.store_records()
    page.load(BOT_LINK)
    check(any(f"fast-forwarded {BOT_SECONDS}.0 s of play" in e["message"] for e in page.console),
          "the bot's link did not fast-forward (the console above says why)")
    check(page.js("return window.shardkeep.scratch") is True, "the bot's link does not play in a scratch store")
    check(page.js("return window.shardkeep.touch") is True, "the emulated phone is no touch screen")
    page.screenshot("bot-link")
    time.sleep(3)
    page.running()
    after = page.store_records()
    check(after == before, f"the bot's link changed the browser storage: {sorted(set(after) ^ set(before))}, "
          f"gold {stored_gold(before)} -> {stored_gold(after)}")
    page.load()
    gold = page.js("return window.shardkeep.store.get('Gold', -1)")
    check(gold == 777, f"after the bot's visit the player's gold is {gold}, not 777")


def set_hidden(page, hidden):
    """The tab as hidden or shown again, as the page sees it: headless Chromium has no other tab
    in front of it, so the document's visibility is set and its event sent by hand."""
    page.js("""
        const hidden = arguments[0];
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
        document.dispatchEvent(new Event('visibilitychange'));""", hidden)
    time.sleep(0.5)


def hidden_tab_pauses_and_silences(page):
    page.emulate(touch=False)
    page.load()
    page.start_run(page.click)
    check(page.js("return Module.SDL2.audioContext.state") == "running", "the sound did not start")
    check(page.js("return window.shardkeep.timeScale()") > 0, "the run is paused before the tab was hidden")
    playing = page.screenshot("before-hiding")
    set_hidden(page, True)
    check(page.js("return Module.SDL2.audioContext.state") == "suspended", "a hidden tab still plays its sound")
    check(page.js("return window.shardkeep.timeScale()") == 0, "a hidden tab did not pause the run")
    set_hidden(page, False)
    time.sleep(0.5)
    check(page.js("return Module.SDL2.audioContext.state") == "running", "the sound did not come back with the tab")
    check(page.js("return window.shardkeep.timeScale()") == 0, "the run went on by itself when the tab came back")
    paused = page.screenshot("back-from-hiding")
    check(difference(playing, paused) > 200, "the pause panel does not show after the tab came back")
    page.running()


def upright_phone_pauses(page):
    page.emulate(touch=True, scale=3, view=PHONE)
    page.load()
    page.start_run(page.tap)
    check(page.js("return window.shardkeep.timeScale()") > 0, "the run is paused before the phone was turned")
    page.screenshot("phone-landscape")
    page.emulate(touch=True, scale=3, view=(PHONE[1], PHONE[0]))
    time.sleep(1.0)
    check(page.js("return !document.getElementById('rotate').classList.contains('hidden')"),
          "an upright phone is not asked to turn sideways")
    check(page.js("return window.shardkeep.timeScale()") == 0, "the run goes on under the turn-sideways overlay")
    page.screenshot("phone-upright")
    page.emulate(touch=True, scale=3, view=PHONE)
    time.sleep(1.0)
    check(page.js("return document.getElementById('rotate').classList.contains('hidden')"),
          "the overlay stayed after the phone was turned back")
    check(page.js("return window.shardkeep.timeScale()") == 0, "the run went on by itself after the phone was turned back")
    page.screenshot("phone-back-to-landscape")
    page.running()


def canvas_pixels(page):
    return page.js("return [document.getElementById('canvas').width, document.getElementById('canvas').height]")


def pixel_budget_holds(page):
    # A phone at ratio 3 draws within the budget, still above one pixel per CSS pixel.
    page.emulate(touch=True, scale=3, view=PHONE)
    page.load()
    width, height = canvas_pixels(page)
    print(f"    phone at ratio 3: canvas {width}x{height}")
    check(width * height <= PIXEL_BUDGET * 1.01, f"the canvas has {width}x{height} pixels, above the budget")
    check(width >= PHONE[0] and height >= PHONE[1], f"the canvas has {width}x{height} pixels, below the page's")
    page.screenshot("phone-within-budget")
    # A desktop at ratio 1 keeps its pixel per CSS pixel.
    page.emulate(touch=False, scale=1)
    time.sleep(1.0)
    check(canvas_pixels(page) == list(VIEW), f"a desktop page draws {canvas_pixels(page)}, not {VIEW}")
    # The setting raises the budget to the screen's full ratio, and is kept.
    page.emulate(touch=True, scale=3, view=PHONE)
    page.load("?pixels=0")
    page.load()
    width, height = canvas_pixels(page)
    check((width, height) == (PHONE[0] * 3, PHONE[1] * 3), f"?pixels=0 draws {width}x{height}, not the full ratio")
    page.running()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    page_dir = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="shardkeep-web-")
    os.makedirs(shots, exist_ok=True)
    server = serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    scenarios = [play_with_keyboard_and_mouse, play_with_touch, floating_stick_follows_the_thumb, progress_survives_reload, damaged_records_heal,
                 settings_kept_after_reload, run_to_the_end, a_links_bot_pays_nothing, hidden_tab_pauses_and_silences,
                 upright_phone_pauses, pixel_budget_holds]
    # Only the scenarios named after the screenshot folder, when any are.
    chosen = sys.argv[3:]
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
                scenario(Page(driver, url, shots))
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
