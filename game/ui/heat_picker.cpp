/*
 * Lets the player choose Heat and endless before a run and describes the choice in four labels.
 * The buttons only pass a wish to HeatLadder::Choose; they touch no label. Update compares the
 * ladder and the character with what was last shown and calls Show when one differs. Once the
 * selection screen is hidden it fixes the ladder and does nothing more.
 */
#include "game/ui/heat_picker.h"

#include <cstdio>

#include "engine/core/log.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/heat_records.h"
#include "game/stats/run_statistics.h"
#include "game/ui/character_select.h"

namespace game {

void HeatPicker::Describe(engine::FieldVisitor& v) {
  v.Field("levelText", levelText);
  v.Field("wordsText", wordsText);
  v.Field("recordText", recordText);
  v.Field("endlessText", endlessText);
  v.NeedsSingleton<HeatLadder>();
  v.Operation("Easier", engine::ArgKind::None, [&](const engine::OperationArgument&) { Easier(); });
  v.Operation("Harder", engine::ArgKind::None, [&](const engine::OperationArgument&) { Harder(); });
  v.Operation("ToggleEndless", engine::ArgKind::None, [&](const engine::OperationArgument&) { ToggleEndless(); });
}

void HeatPicker::Easier() {
  // No bound is applied on this side: at Heat 0, Choose is handed -1.
  if (HeatLadder* ladder = HeatLadder::Instance()) ladder->Choose(ladder->heat() - 1, ladder->endless());
}

void HeatPicker::Harder() {
  if (HeatLadder* ladder = HeatLadder::Instance()) ladder->Choose(ladder->heat() + 1, ladder->endless());
}

void HeatPicker::ToggleEndless() {
  if (HeatLadder* ladder = HeatLadder::Instance()) ladder->Choose(ladder->heat(), !ladder->endless());
}

std::string HeatPicker::Clock(std::int32_t seconds) {
  // Negative times read as 0:00. Minutes are not carried into hours: 3725 seconds give "62:05".
  const int whole = seconds > 0 ? seconds : 0;
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

void HeatPicker::Update() {
  if (fixed_) return;
  HeatLadder* ladder = HeatLadder::Instance();
  if (!ladder) return;
  // The run has begun: the choice holds, and the labels keep what they last said.
  if (const 选择人物* selection = 选择人物::Instance(); selection && selection->isHide) {
    // Fixed once; `fixed_` then ends every later update at its first line.
    ladder->Fix();
    fixed_ = true;
    return;
  }
  const std::string character = RunStatistics::CharacterName();
  // The shown values start at -1, which endless as 0 or 1 never equals, so the first update to get
  // this far draws. A change in the records alone does not redraw.
  if (ladder->heat() == shownHeat_ && (ladder->endless() ? 1 : 0) == shownEndless_ && character == shownCharacter_) return;
  Show(*ladder, character);
}

void HeatPicker::Show(const HeatLadder& ladder, const std::string& character) {
  shownHeat_ = ladder.heat();
  shownEndless_ = ladder.endless() ? 1 : 0;
  shownCharacter_ = character;
  const std::vector<const HeatModifier*> active = ladder.Active();
  std::string level, words;
  if (ladder.IsDaily()) {
    level = "Daily run";
    // Joins the titles on one line, with the separator only from the second rung on.
    for (const HeatModifier* rung : active) words += (words.empty() ? "" : " · ") + rung->title;
  } else if (active.empty()) {
    level = "Heat 0";
    words = "The plain rules";
  } else {
    // Only the last active rung is put in words, while the gold share below counts them all.
    level = "Heat " + std::to_string(ladder.heat()) + " · " + active.back()->title;
    words = active.back()->words;
  }
  // Adding 0.5 before the cut rounds to the nearest percent, so a float product just under a whole
  // number does not lose one. At 0.05 a rung, three rungs make 15 + 0.5, cut to 15.
  const std::int32_t goldShare = static_cast<std::int32_t>(ladder.goldPerModifier * 100 * static_cast<float>(active.size()) + 0.5f);
  HeatRecords records(engine().store());
  std::string record = goldShare > 0 ? "Gold +" + std::to_string(goldShare) + "%  ·  " : "";
  // An empty result differs from 0: a best of 0 reads "Best Heat won: 0".
  const std::optional<std::int32_t> best = records.BestWon(character);
  record += best ? "Best Heat won: " + std::to_string(*best) : "No Heat won yet";
  if (const std::int32_t endless = records.EndlessBest(character); endless > 0) record += "  ·  Endless " + Clock(endless);
  // What this save has opened (a watched replay may play beyond it).
  const std::int32_t open = records.Unlocked(ladder.TopHeat());
  // Endless that is already on is shown as on even when this save has not unlocked it.
  const bool endlessShut = !records.EndlessUnlocked() && !ladder.endless();
  // The hint shows only at the highest open Heat with more above it: with 3 open of 10, at Heat 3
  // but not at 2.
  if (ladder.Choosable() && ladder.heat() == open && open < ladder.TopHeat())
    record += "\nWin Heat " + std::to_string(open) + " to go higher";  // a line of its own: the record line is full
  std::string endless = endlessShut ? "Endless: locked" : ladder.endless() ? "Endless: ON" : "Endless: off";
  if (levelText) levelText->text = level;
  if (wordsText) wordsText->text = words;
  if (recordText) recordText->text = record;
  if (endlessText) endlessText->text = endless;
}

}  // namespace game
