#!/usr/bin/env python3
"""The web page's WebAssembly heap, in headless Chromium (software GL), desktop 1280x720.

    browser_heap.py PAGE_DIR [SECONDS]

Loads the menu, then the late-game scene with the bot playing, each for SECONDS (default 30), and
prints the heap's size (the WebAssembly memory, which only grows) every 5 seconds and at the end.
Run with /usr/bin/python3 (Debian's Selenium).
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser_test as page_driver  # noqa: E402

HEAP = ("return (typeof wasmMemory !== 'undefined' && wasmMemory.buffer.byteLength)"
        " || (window.Module.HEAPU8 && window.Module.HEAPU8.length) || 0")


def watch(page, query, seconds):
    page.load(query)
    largest = 0
    for second in range(0, seconds + 1, 5):
        heap = page.js(HEAP) / (1 << 20)
        largest = max(largest, heap)
        print(f"  {query or 'menu'} at {second} s: heap {heap:.0f} MB")
        time.sleep(5)
    return largest


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    server = page_driver.serve(sys.argv[1])
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    print(f"load average: {' '.join(open('/proc/loadavg').read().split()[:3])}")
    with tempfile.TemporaryDirectory() as profile:
        driver = page_driver.open_browser(profile)
        try:
            page = page_driver.Page(driver, url, tempfile.gettempdir())
            page.emulate(touch=False)
            menu = watch(page, "", seconds)
            late = watch(page, "?scene=lategame&args=--autoplay", seconds)
        finally:
            driver.quit()
            server.shutdown()
    print(f"heap: menu {menu:.0f} MB, late game {late:.0f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
