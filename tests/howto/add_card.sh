#!/usr/bin/env bash
# Follows docs/howto.md, "Add a card", on a copy of the data: a "Hair Trigger" stat card made
# as a variant of the card frame and put in the build panel's deck. Checks that the data check
# accepts it (and refuses a misspelled field of the card, and a deck entry that misspells it) and
# that the bot's run is dealt and picks it.
#   add_card.sh SHARDKEEP_EXECUTABLE DATA_FOLDER WORK_FOLDER
set -euo pipefail
shardkeep=$1
source "$(dirname "$0")/howto_common.sh"
copy_data "$2" "$3"

# Step 1: the card's file, a variant of the stat card frame with its bonus, glyph and texts.
card="$data/templates/cards/CardHairTrigger.json"
cat >"$card" <<'CARD'
// Stat card "Hair Trigger": Fire 20% faster.
{"template": "CardFrame", "name": "CardHairTrigger",
 "components": [
   {"type": "cardbuff", "射速": 0.2}
 ],
 "children": [
   {"name": "Icon", "components": [{"type": "SpriteRenderer", "color": "#ffd06a"}]},
   {"name": "Icon/Glyph", "components": [{"type": "SpriteRenderer", "sprite": "icon_rate", "color": "#ffd06a"}]},
   {"name": "Title", "components": [{"type": "TextLabel", "text": "Hair Trigger"}]},
   {"name": "Text", "components": [{"type": "TextLabel", "text": "Fire 20% faster"}]}
 ]
}
CARD
expect_check_passes
cp "$card" "$work/CardHairTrigger.json"
sed -i 's/"text": "Fire 20% faster"/"txet": "Fire 20% faster"/' "$card"
expect_check_refuses 'templates/cards/CardHairTrigger.json:10: CardHairTrigger/Text: TextLabel.txet: unknown field; did you mean "text"\?'
cp "$work/CardHairTrigger.json" "$card"

# Step 2: into the build panel's deck.
deck="$data/templates/ui/GameCanvas.json"
grep -Fq '"isBuild": true, "buildList": [' "$deck" || fail "the build deck is no longer in $deck"
sed -i 's/"isBuild": true, "buildList": \[/&{"template": "CardHairTrigger"}, /' "$deck"

# Step 3: the check.
expect_check_passes
cp "$deck" "$work/GameCanvas.json"
sed -i 's/{"template": "CardHairTrigger"}/{"template": "CardHairTriger"}/' "$deck"
expect_check_refuses 'templates/ui/GameCanvas.json:[0-9]+: .*炮塔选择.buildList\[0\]: no template named "CardHairTriger"'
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
