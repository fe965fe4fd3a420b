#!/usr/bin/env bash
# "Enemies at 60 fps": the largest crowd of live enemies that keeps the window's whole frame
# (the engine step and the drawing) under 16.7 ms, under Xvfb at 1280x720 on Mesa's CPU renderer.
# The late-game scene plays with the bot and --hold-crowd N for SECONDS each (after 5 s of
# settling), N doubled from START until the frame's 95th percentile passes 16.7 ms, then
# halved back between the last crowd that held and the first that did not.
# Vsync is off: Xvfb paces presents at 60 Hz, which would count as drawing.
#   bench/window/crowd_at_60.sh BUILD/app/shardkeep [START (250)] [SECONDS (20)]
set -euo pipefail
game=${1:?usage: crowd_at_60.sh SHARDKEEP [START] [SECONDS]}
start=${2:-250}
seconds=${3:-20}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# Prints the frame's 95th percentile in ms with N held, and the live enemies' median.
frame95() {
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    rm -rf "$3/save" && mkdir -p "$3/save" && echo "{\"settings.vsync\": 0}" >"$3/save/prefs.json"
    "$1" --scene lategame --autoplay --save-dir "$3/save" --frame-log "$3/frames.csv" --hold-crowd "$2" >"$3/out" 2>&1 &
    pid=$!
    sleep "$4"
    kill -TERM "$pid" 2>/dev/null || { cat "$3/out" >&2; exit 1; }
    wait "$pid" || { cat "$3/out" >&2; exit 1; }
  ' crowd_at_60 "$game" "$1" "$work" "$((seconds + 5))"
  python3 "$here/frame_summary.py" "$work/frames.csv" 5 --brief
}
held=0 failed=0 n=$start
try() {
  read -r ms alive fps draw95 step95 < <(frame95 "$1")
  [[ -n ${ms:-} ]] || { echo "held $1: the game failed" >&2; exit 1; }
  echo "held $1: $alive alive, frame 95th $ms ms (step $step95, drawing $draw95), $fps fresh pictures/s"
  awk -v ms="$ms" 'BEGIN { exit !(ms < 16.7) }' && held=$alive && return 0
  return 1
}
while try "$n"; do lower=$n; n=$((n * 2)); done
failed=$n lower=${lower:-0}
while ((failed - lower > start / 2)); do
  mid=$(((lower + failed) / 2))
  if try "$mid"; then lower=$mid; else failed=$mid; fi
done
echo "enemies at 60 fps: $held"
