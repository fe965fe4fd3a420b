#!/usr/bin/env bash
# Runs the browser test (tests/web/browser_test.py) on a built page, in Debian's headless
# Chromium; installs Chromium, its driver, Selenium and Pillow when they are missing.
# Screenshots go to build-web/screenshots/. Any further arguments name the scenarios to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=${1:-$root/build-web/page}
shift || true

needed=(chromium chromium-driver python3-selenium python3-pil)
missing=()
for p in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-web: installing ${missing[*]}"
  as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  # Another install may hold the package lock for a while: wait for it rather than fail.
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
[ -f "$page/shardkeep.wasm" ] || { echo "test-web: error: no page in $page; run 'make web'" >&2; exit 1; }
# Debian's Python has the Selenium and Pillow packages, whatever python3 comes first on PATH.
exec /usr/bin/python3 "$root/tests/web/browser_test.py" "$page" "$(dirname "$page")/screenshots" "$@"
