#!/usr/bin/env bash
# Checks an installed game as a player's desktop sees it, from a folder outside the source tree:
# the data, the desktop entry, the icon set, the metainfo (validated where appstreamcli is
# present), the man page and the documents are in place; the installed executable checks its
# data and plays a short headless run; and with its data folder taken away it fails instead of
# finding data anywhere else.
#   check_installed_game.sh PREFIX EXECUTABLE [SOURCE_DIR]
# SOURCE_DIR, when given, must not be named by any installed text file.
set -euo pipefail
prefix=$(cd "$1" && pwd)
executable=$2
source_dir=${3:-}
app_id=org.shardkeep.Shardkeep
icon_sizes=(32 48 64 128 256 512)

work=$(mktemp -d "${TMPDIR:-/tmp}/shardkeep-installed-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "installed game: $1" >&2
  exit 1
}
need_file() {
  [ -f "$prefix/$1" ] || fail "missing $prefix/$1"
}

[ -x "$executable" ] || fail "no executable at $executable"
[ -d "$prefix/share/shardkeep/data/scenes" ] || fail "no data in $prefix/share/shardkeep/data"
need_file "share/applications/$app_id.desktop"
need_file "share/metainfo/$app_id.metainfo.xml"
need_file share/man/man6/shardkeep.6.gz
need_file share/doc/shardkeep/copyright
need_file share/doc/shardkeep/changelog.gz

desktop="$prefix/share/applications/$app_id.desktop"
grep -qx "Exec=$(basename "$executable")" "$desktop" || fail "the desktop entry does not start $(basename "$executable")"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in "${icon_sizes[@]}"; do
  png="share/icons/hicolor/${size}x${size}/apps/$icon.png"
  need_file "$png"
  # The PNG header's width and height, big-endian, at bytes 16..23.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$prefix/$png")
  width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
  height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is ${width}x${height}, not ${size}x${size}"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
else
  echo "desktop-file-validate is not installed; the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
    fail "the metainfo is not valid: $(cat "$work/appstream.txt")"
else
  echo "appstreamcli is not installed; the metainfo is not validated"
fi
gzip -dc "$prefix/share/man/man6/shardkeep.6.gz" | head -1 | grep -q '^\.TH SHARDKEEP 6' || fail "the man page has no title line"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/shardkeep.6.gz" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "the man page has formatting problems: $warnings"
fi
if [ -n "$source_dir" ] && grep -rIlF "$source_dir" "$prefix/share" >"$work/leaks.txt"; then
  fail "installed files name the source tree $source_dir: $(cat "$work/leaks.txt")"
fi

"$executable" --check-data >"$work/check.txt" 2>&1 || fail "the installed data has problems: $(cat "$work/check.txt")"
grep -q "no problems$" "$work/check.txt" || fail "unexpected data check: $(cat "$work/check.txt")"
"$executable" --headless --seconds 2 --report "$work/report.json" >"$work/run.txt" 2>&1 ||
  fail "the headless run failed: $(cat "$work/run.txt")"
grep -Fq '"frames": 120' "$work/report.json" || fail "2 s are not 120 frames: $(cat "$work/report.json")"

# Without its data, the installed game must say so rather than find some other copy.
mv "$prefix/share/shardkeep/data" "$prefix/share/shardkeep/data.away"
status=0
"$executable" --check-data >"$work/missing.txt" 2>&1 || status=$?
mv "$prefix/share/shardkeep/data.away" "$prefix/share/shardkeep/data"
[ "$status" = 1 ] || fail "with its data gone the installed game exited $status: $(cat "$work/missing.txt")"
grep -Fq "/share/shardkeep/data: no data folder here" "$work/missing.txt" ||
  fail "with its data gone the installed game does not say where it looked: $(cat "$work/missing.txt")"

echo "installed game in $prefix: files, icons (${icon_sizes[*]} px), metainfo and man page in place; data checked; 120 headless frames run; missing data refused"
