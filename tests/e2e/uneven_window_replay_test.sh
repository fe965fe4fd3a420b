#!/usr/bin/env bash
# A run played in the real window under Xvfb with the pictures slowed and made uneven
# (--uneven-pictures), recorded; then the recording replayed headless and watched in the window
# at 1×, 2× and 4× (each at its own uneven pace): all five final dumps have one digest.
#   uneven_window_replay_test.sh SHARDKEEP WORK_DIR PLAY_SCRIPT
set -euo pipefail
shardkeep=$1 work=$2 play=$3
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
window() {
  # SDL's software renderer on the X11 window: Mesa's OpenGL keeps allocations past exit, which
  # the sanitizer build would report as leaks.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 xvfb-run -a -s "-screen 0 1280x720x24" "$shardkeep" --scene sandbox "$@"
}
digest_of() { grep '^digest ' "$1" | cut -d' ' -f2; }

window --input "$play" --record "$work/played.json" --uneven-pictures=3 --save-dir "$work/save-played" --digest \
  >"$work/played.out"
played=$(digest_of "$work/played.out")
[[ -n $played ]] || { echo "the played run printed no digest"; cat "$work/played.out"; exit 1; }
"$shardkeep" --headless --scene sandbox --seconds 60 --replay "$work/played.json" --digest >"$work/headless.out"
status=0
check() {
  local what=$1 got
  got=$(digest_of "$2")
  if [[ $got != "$played" ]]; then
    echo "$what: digest ${got:-none}, but the played run's is $played"
    status=1
  fi
}
check "replayed headless" "$work/headless.out"
for speed in 1 2 4; do
  window --replay "$work/played.json" --watch=$speed --uneven-pictures=$((speed + 10)) --save-dir "$work/save-$speed" \
    --digest >"$work/watched-$speed.out"
  check "watched at ${speed}×" "$work/watched-$speed.out"
done
[[ $status == 0 ]] && echo "played, replayed and watched at 1×, 2× and 4×: digest $played"
exit $status
