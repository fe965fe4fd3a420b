#!/usr/bin/env bash
# Follows docs/howto.md, "Add a card", on a copy of the data: a "Hair Trigger" stat card made
# from Quick Reload and put in the build panel's deck. Checks that the data check accepts it
# (and refuses a deck entry that misspells it) and that the bot's run is dealt and picks it.
#   add_card.sh SHARDKEEP_EXECUTABLE DATA_FOLDER WORK_FOLDER
set -euo pipefail
shardkeep=$1
source "$(dirname "$0")/howto_common.sh"
copy_data "$2" "$3"

# Step 1: the card's template, copied from a card of the same kind.
sed -e 's/^\/\/ Stat card .*/\/\/ Stat card "Hair Trigger": Fire 20% faster./' \
    -e 's/"name": "CardQuickReload"/"name": "CardHairTrigger"/' \
    -e 's/"装填速度": 0.35/"射速": 0.2/' -e 's/"icon_reload"/"icon_rate"/' \
    -e 's/"text": "Quick Reload"/"text": "Hair Trigger"/' -e 's/"text": "Reload 35% faster"/"text": "Fire 20% faster"/' \
    "$data/templates/CardQuickReload.json" >"$data/templates/CardHairTrigger.json"
grep -Fq '"射速": 0.2' "$data/templates/CardHairTrigger.json" || fail "the copied card was not changed"

# Step 2: into the build panel's deck.
deck="$data/templates/GameCanvas.json"
grep -Fq '"isBuild": true, "buildList": [' "$deck" || fail "the build deck is no longer in $deck"
sed -i 's/"isBuild": true, "buildList": \[/&{"template": "CardHairTrigger"}, /' "$deck"

# Step 3: the check.
expect_check_passes
cp "$deck" "$work/GameCanvas.json"
sed -i 's/{"template": "CardHairTrigger"}/{"template": "CardHairTriger"}/' "$deck"
expect_check_refuses 'templates/GameCanvas.json:[0-9]+: .*炮塔选择.buildList\[0\]: no template named "CardHairTriger"'
cp "$work/GameCanvas.json" "$deck"

# Step 4: in play. With the whole deck the card comes up sooner or later; to see it at the first
# level-up, the deck is cut down to the new card alone, as the recipe suggests for a quick look.
python3 - "$deck" <<'CUT'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
text, cuts = re.subn(r'("isBuild": true, "buildList": \[)[^\]]*\]', r'\1{"template": "CardHairTrigger"}]', text, count=1)
if cuts != 1:
    sys.exit("the build deck was not found in " + path)
open(path, "w", encoding="utf-8").write(text)
CUT
expect_check_passes
"$shardkeep" --headless --scene game --autoplay --seconds 30 --seed 5 --data "$data" --save-dir "$work/save" \
  --report "$work/report.json" >"$work/run.log" 2>&1 || fail "the bot's run failed: $(cat "$work/run.log")"
stats() { jq -c ".sections.stats.$1" "$work/report.json"; }
dealt=$(jq '[.sections.stats.cardsOffered[].cards[] | select(. == "Hair Trigger")] | length' "$work/report.json")
picked=$(jq '[.sections.stats.cardsPicked[] | select(.card == "Hair Trigger")] | length' "$work/report.json")
[ "$dealt" -gt 0 ] || fail "no draw dealt Hair Trigger: $(stats cardsOffered)"
[ "$picked" -gt 0 ] || fail "the bot never picked Hair Trigger: $(stats cardsPicked)"
echo "Hair Trigger passes the check, was dealt $dealt times and picked $picked times"
