#!/usr/bin/env python3
"""How soon the web page shows its first picture, in headless Chromium (software GL).

    browser_start.py PAGE_DIR [LOADS]

Serves the page on 127.0.0.1 and loads it LOADS times (default 5) in one browser profile: the
first load is cold (nothing cached), the others warm. Prints, for each, the milliseconds from
navigation to the runtime being ready (script and WebAssembly compiled, data package read) and
to the game's first picture (window.shardkeep.firstPictureMs), then the warm median.
Software GL on a shared machine: compare figures of the same machine only.
"""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser_test as page_driver  # noqa: E402


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = page_driver.serve(sys.argv[1])
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    warm = []
    with tempfile.TemporaryDirectory() as profile:
        driver = page_driver.open_browser(profile)
        try:
            page = page_driver.Page(driver, url, tempfile.gettempdir())
            page.emulate(touch=False)
            for n in range(loads):
                page.load()
                ready = page.js("return window.shardkeep.runtimeReadyMs")
                first = page.js("return window.shardkeep.firstPictureMs")
                print(f"{'cold' if n == 0 else 'warm'} load {n + 1}: runtime ready {ready:.0f} ms, first picture {first:.0f} ms")
                if n:
                    warm.append(first)
        finally:
            driver.quit()
            server.shutdown()
    if warm:
        print(f"first picture, warm median: {statistics.median(warm):.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
