#!/usr/bin/env bash
# The golden replays: recorded and scripted runs whose final dumps must keep their digest
# (shardkeep --digest), so that any change to what is played shows.
#
#   golden.sh check NAME SHARDKEEP WORK_DIR    replay one and compare its digest (CTest)
#   golden.sh check-all SHARDKEEP WORK_DIR     all of them (CI, with the Release build)
#   golden.sh regenerate SHARDKEEP             re-make the recordings and write digests.txt (make golden)
#
# Scripted runs (*.json played with --input) are their own input. The recordings are re-made
# from their sources: bossfight_win.json by the bot, daily_attempt.json by playing
# daily_attempt_play.json from the menu, so regenerating is one command.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/../../data" && pwd)
names=(menu_to_game_over bossfight_win daily_attempt touch_run gamepad_run)

# The bossfight with its boss at 600 health: the shipped boss outlasts the bot and any short
# script, so the win is played against this copy of the data.
bossfight_data() {
  local copy=$1/bossfight_data
  rm -rf "$copy" && cp -r "$data" "$copy"
  sed -i -E '/"type": "Boss"/ s/"fullHealth": [0-9.]+/"fullHealth": 600/' "$copy/scenes/bossfight.json"
  grep -q '"fullHealth": 600' "$copy/scenes/bossfight.json" || { echo "golden: cannot weaken the bossfight's boss" >&2; exit 1; }
  echo "$copy"
}

# A fresh save folder; the menu run buys a character with the gold it holds.
save_for() {
  local save=$2/save-$1
  rm -rf "$save" && mkdir -p "$save"
  [[ $1 == menu_to_game_over ]] && echo '{"Gold": 20000}' >"$save/prefs.json"
  echo "$save"
}

# The options that replay NAME headless.
replay_options() {
  local name=$1 work=$2
  case $name in
    menu_to_game_over) echo --scene menu --seed 5 --seconds 56 --input "$here/$name.json" ;;
    bossfight_win) echo --scene bossfight --seed 2 --seconds 70 --data "$(bossfight_data "$work")" --replay "$here/$name.json" ;;
    daily_attempt) echo --seconds 18 --replay "$here/$name.json" ;;
    touch_run) echo --scene sandbox --touch --seed 4 --seconds 14 --input "$here/$name.json" ;;
    gamepad_run) echo --scene sandbox --seed 4 --seconds 14 --input "$here/$name.json" ;;
    *) echo "golden: no golden replay named $name" >&2; exit 2 ;;
  esac
}

# Prints the digest; on a failed run, says why on standard error and fails.
digest_of() {
  local name=$1 shardkeep=$2 work=$3 options save
  options=$(replay_options "$name" "$work")
  save=$(save_for "$name" "$work")
  # shellcheck disable=SC2086  # the options are words without spaces
  if ! "$shardkeep" --headless $options --save-dir "$save" --digest >"$work/$name.out" 2>"$work/$name.err"; then
    echo "$name: the replay failed: $(head -c 600 "$work/$name.err")" >&2
    echo "(a recording made with other data is refused: 'make golden' re-makes them)" >&2
    return 1
  fi
  sed -n 's/^digest //p' "$work/$name.out"
}

check() {
  local name=$1 shardkeep=$2 work=$3 expected got
  mkdir -p "$work"
  expected=$(sed -n "s/^$name //p" "$here/digests.txt")
  got=$(digest_of "$name" "$shardkeep" "$work") || return 1
  if [[ $got == "$expected" ]]; then
    echo "$name: $got"
    return 0
  fi
  echo "$name: digest ${got:-(none)}, kept ${expected:-(none)}: the play has changed." \
       "If it is meant to, run 'make golden' and say why in the commit."
  return 1
}

regenerate() {
  local shardkeep=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The bot's bossfight, recorded until it wins.
  "$shardkeep" --headless --scene bossfight --seed 2 --autoplay --data "$(bossfight_data "$work")" \
    --save-dir "$(save_for bot "$work")" --record "$here/bossfight_win.json" --dump "$work/boss.json" >/dev/null
  grep -A1 '"path": "Canvas/胜利面板"' "$work/boss.json" | grep -q '"activeInHierarchy": true' ||
    { echo "golden: the bot no longer wins the bossfight with seed 2; pick another seed in golden.sh" >&2; exit 1; }
  # The day's best of a daily attempt played from the menu.
  local daily
  daily=$(save_for daily "$work")
  "$shardkeep" --headless --scene menu --seconds 17 --save-dir "$daily" --input "$here/daily_attempt_play.json" >/dev/null
  cp "$daily"/daily/*.json "$here/daily_attempt.json"
  : >"$work/digests.txt"
  local digest
  for name in "${names[@]}"; do
    digest=$(digest_of "$name" "$shardkeep" "$work")
    echo "$name $digest" >>"$work/digests.txt"
  done
  cp "$work/digests.txt" "$here/digests.txt"
  cat "$here/digests.txt"
}

case ${1:-} in
  check) check "$2" "$3" "$4" ;;
  check-all)
    status=0
    for name in "${names[@]}"; do check "$name" "$2" "$3" || status=1; done
    exit $status ;;
  regenerate) regenerate "$2" ;;
  *) sed -n '2,11p' "$0" >&2; exit 2 ;;
esac
