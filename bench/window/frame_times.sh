#!/usr/bin/env bash
# The window's own frame over a run of the bot, under Xvfb at 1280x720 on Mesa's CPU renderer:
# the game writes each picture's figures (--frame-log) and frame_summary.py prints pictures a
# second, the step's, the drawing's (building, submitting and presenting) and the whole frame's
# median and 95th percentile in ms, and the live enemies. The first 5 s are left out.
#   bench/window/frame_times.sh BUILD/app/shardkeep [SCENE (lategame)] [SECONDS (60)]
# Extra options for the game go in SHARDKEEP_ARGS (for example "--hold-crowd 1000"). Vsync is off
# (Xvfb paces presents at 60 Hz, which would count as drawing): VSYNC=1 turns it on.
set -euo pipefail
game=${1:?usage: frame_times.sh SHARDKEEP [SCENE] [SECONDS]}
scene=${2:-lategame}
seconds=${3:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  mkdir -p "$3/save" && echo "{\"settings.vsync\": ${VSYNC:-0}}" >"$3/save/prefs.json"
  "$1" --scene "$2" --autoplay --save-dir "$3/save" --frame-log "$3/frames.csv" $5 >"$3/out" 2>&1 &
  pid=$!
  sleep "$4"
  kill -TERM "$pid" 2>/dev/null || { echo "the game ended before $4 s:" >&2; cat "$3/out" >&2; exit 1; }
  wait "$pid" || { echo "the game failed:" >&2; cat "$3/out" >&2; exit 1; }
' frame_times "$game" "$scene" "$work" "$seconds" "${SHARDKEEP_ARGS:-}"
python3 "$(dirname "$0")/frame_summary.py" "$work/frames.csv"
