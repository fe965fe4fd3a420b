#!/usr/bin/env bash
# Follows docs/howto.md, "Add an enemy kind", on a copy of the data: a Hopper made from the
# Runner, with its own spawner from the first crystal level. Checks that the data check accepts
# it (and refuses a spawner that misspells it), that it walks in during a headless sandbox run,
# and that the bot's kills of it are counted under its name.
#   add_enemy.sh SHARDKEEP_EXECUTABLE DATA_FOLDER WORK_FOLDER
set -euo pipefail
shardkeep=$1
source "$(dirname "$0")/howto_common.sh"
copy_data "$2" "$3"

# Step 1: a template of its own, copied from the kind it is most like.
sed -e 's/^\/\/ Runner:.*/\/\/ Hopper: slower than a Runner and tougher; costs the crystal 2./' \
    -e 's/"name": "Runner"/"name": "Hopper"/' \
    -e 's/"fullHealth": 14/"fullHealth": 30/' -e 's/"speed": 2.4/"speed": 1.6/' -e 's/"damage": 1,/"damage": 2,/' \
    "$data/templates/enemies/Runner.json" >"$data/templates/enemies/Hopper.json"
grep -Fq '"name": "Hopper"' "$data/templates/enemies/Hopper.json" || fail "the copied template was not renamed"

# Step 2: a spawner for it.
add_after_line "$data/templates/enemies/Spawners.json" '"children": \[' \
  '    {"name": "HopperSpawner",
     "components": [{"type": "生成敌人", "enemy": {"template": "Hopper"},
                     "timerMin": 1.5, "timerMax": 3.0, "downTimeScale": 0.002, "demandLevel": 0}]},'

# Step 3: the check.
expect_check_passes
cp "$data/templates/enemies/Spawners.json" "$work/Spawners.json"
sed -i 's/{"template": "Hopper"}/{"template": "Hoper"}/' "$data/templates/enemies/Spawners.json"
expect_check_refuses 'templates/enemies/Spawners.json:[0-9]+: Spawners/HopperSpawner: 生成敌人.enemy: no template named "Hoper"'
cp "$work/Spawners.json" "$data/templates/enemies/Spawners.json"

# Step 4: in play. The sandbox has its spawners on from the first frame.
"$shardkeep" --headless --scene sandbox --seconds 15 --seed 5 --data "$data" --save-dir "$work/save" \
  --dump "$work/sandbox_dump.json" >"$work/sandbox.log" 2>&1 || fail "the sandbox run failed: $(cat "$work/sandbox.log")"
walking=$(jq '[.. | objects | select(.path? == "ObjectPool/HopperPool/Hopper(Clone)" and .activeInHierarchy == true)] | length' \
  "$work/sandbox_dump.json")
[ "$walking" -gt 0 ] || fail "no Hopper walks in the sandbox after 15 s"

"$shardkeep" --headless --scene game --autoplay --seconds 60 --seed 5 --data "$data" --save-dir "$work/save" \
  --report "$work/game_report.json" >"$work/game.log" 2>&1 || fail "the bot's run failed: $(cat "$work/game.log")"
killed=$(jq '.sections.stats.killsByKind.Hopper // 0' "$work/game_report.json")
[ "$killed" -gt 0 ] || fail "the bot's run counts no Hopper kills: $(jq -c .sections.stats.killsByKind "$work/game_report.json")"
echo "the Hopper passes the check, $walking walk in the sandbox, and the bot killed $killed"
