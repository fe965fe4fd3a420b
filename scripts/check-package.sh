#!/usr/bin/env bash
# Checks the Debian package built by `make package` as a player would get it: lintian finds no
# error or warning, apt can satisfy its dependencies, and the game unpacked into a scratch root
# checks its data and plays from there, outside the source tree.
#   check-package.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
deb=$(ls -t "$build"/packages/shardkeep_*.deb 2>/dev/null | head -1 || true)
[ -n "$deb" ] || { echo "error: no package in $build/packages; run 'make package' first" >&2; exit 1; }
echo "checking $deb"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2)
else
  echo "lintian is not installed; the package is not linted"
fi

if command -v apt-get >/dev/null; then
  apt-get install --simulate --no-install-recommends -qq "$(realpath "$deb")" >/dev/null 2>"$build/packages/apt.log" ||
    { echo "error: apt cannot install the package's dependencies:" >&2; cat "$build/packages/apt.log" >&2; exit 1; }
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/shardkeep-root-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$here/packaging/check_installed_game.sh" "$root/usr" "$root/usr/games/shardkeep" "$here"
