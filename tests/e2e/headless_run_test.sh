#!/usr/bin/env bash
# Headless runs with scripted input and dumps:
#  - the mouse clicks the menu's button, a click by path then leaves the game: the report and
#    the dump tell where the run ended;
#  - two runs of the game scene with the same seed dump exactly the same state.
#   headless_run_test.sh SHARDKEEP_EXECUTABLE WORK_FOLDER
set -euo pipefail
shardkeep=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"

fail() {
  echo "$1"
  exit 1
}

"$shardkeep" --headless --seconds 1.5 --data "$here/data" --input "$here/run_input.json" \
  --dump "$work/scripted_dump.json" --report "$work/scripted_report.json"
grep -Fq '"scene": "end"' "$work/scripted_report.json" || fail "the run did not reach the end scene: $(cat "$work/scripted_report.json")"
grep -Fq '"frames": 90' "$work/scripted_report.json" || fail "1.5 s are not 90 frames: $(cat "$work/scripted_report.json")"
grep -Fq '"path": "The End"' "$work/scripted_dump.json" || fail "the dump lacks the end scene's object"

for run in 1 2; do
  "$shardkeep" --headless --frames 120 --seed 7 --scene game --data "$here/data" --dump "$work/game_dump$run.json"
done
grep -Fq '"path": "Left"' "$work/game_dump1.json" || fail "the dump lacks the spinner built from its template"
grep -Fq '"frame": 120' "$work/game_dump1.json" || fail "the dump lacks the frame count"
cmp -s "$work/game_dump1.json" "$work/game_dump2.json" || fail "two runs with the same seed dumped different states"
echo "the scripted run reached the end scene after 90 frames; two runs of the game dumped the same state"
