#!/usr/bin/env bash
# Follows the data half of docs/howto.md, "Add a setting", on a copy of the data: a "Hints" row
# copied from the damage numbers row. Until the game's code lists its key the data check refuses
# that row, and only it (the copy's paths are right); then a row's button, clicked by a scripted
# input, stores its value under its key in the save, and the next start reads it back.
#   add_setting.sh SHARDKEEP_EXECUTABLE DATA_FOLDER WORK_FOLDER
set -euo pipefail
shardkeep=$1
source "$(dirname "$0")/howto_common.sh"
copy_data "$2" "$3"
panel="$data/templates/ui/SettingsPanel.json"

# Step 3 of the recipe: the row, a copy of a row of the same kind, renamed throughout.
python3 - "$panel" <<'ROW'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
start = text.index('{"name": "Numbers"')
end = text.index('{"name": "Rumble"')
row = text[start:end]
copy = (row.replace('"Numbers"', '"Hints"').replace("SettingsPanel/Right/Numbers/", "SettingsPanel/Right/Hints/")
        .replace('"object": "SettingsPanel/Right/Numbers"', '"object": "SettingsPanel/Right/Hints"')
        .replace("settings.damageNumbers", "settings.hints").replace('"Damage numbers"', '"Hints"')
        .replace('"position": [0, 74]', '"position": [0, -296]'))
if "Numbers" in copy:
    sys.exit("the copied row still names the damage numbers row")
if '"position": [0, -296]' not in copy:
    sys.exit("the copied row was not moved below the right column's last row")
open(path, "w", encoding="utf-8").write(text[:end] + copy + text[end:])
ROW

# Without steps 1 and 2 (the key in game/settings/game_settings.h) the check names the row's key.
row='templates/ui/SettingsPanel.json:[0-9]+: SettingsPanel/Right/Hints: SettingRow.setting: '
expect_check_refuses "$row"'unknown value "settings.hints"; expected one of: .*settings.damageNumbers'
grep -Eq ': 1 problem$' <<<"$check_output" || fail "the copied row has more wrong than its key: $check_output"

# Stored and read back: the damage numbers row's "<" from the menu's settings.
cat >"$work/step_numbers.json" <<'INPUT'
{"events": [
  {"at": 2.0, "click": "Canvas/设置"},
  {"at": 2.5, "click": "Canvas/SettingsPanel/Right/Numbers/Less"}
]}
INPUT
"$shardkeep" --headless --seconds 3 --data "$2" --save-dir "$work/save" --input "$work/step_numbers.json" \
  --dump "$work/stepped.json" >"$work/stepped.log" 2>&1 || fail "the scripted run failed: $(cat "$work/stepped.log")"
stored=$(jq '.dump.store["settings.damageNumbers"]' "$work/stepped.json")
[ "$stored" = "0" ] || fail "the row's step did not store settings.damageNumbers = 0: $(jq -c .dump.store "$work/stepped.json")"
"$shardkeep" --headless --frames 2 --data "$2" --save-dir "$work/save" --dump "$work/again.json" >"$work/again.log" 2>&1 ||
  fail "the second start failed: $(cat "$work/again.log")"
again=$(jq '.dump.store["settings.damageNumbers"]' "$work/again.json")
[ "$again" = "0" ] || fail "the next start lost the stored setting: $(jq -c .dump.store "$work/again.json")"
echo "the new row is refused until its key is in the code; a stepped setting is stored and read back"
