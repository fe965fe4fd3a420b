/*
 * On being enabled, marks the run as won, pays its gold, fills the labels and reports the win to
 * the heat ladder and the statistics.
 */
#include "game/ui/win_menu.h"

#include <cstdio>
#include <string>

#include "engine/scene/path_lookup.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/run_statistics.h"

namespace game {

void WinMenu::Describe(engine::FieldVisitor& v) {
  v.Field("timeText", timeText);
  v.Field("scoreText", scoreText);
  v.Field("goldText", goldText);
  v.LooksUp(kCrystalBase);
}

void WinMenu::OnEnable() {
  炮塔槽* base = engine::FindAtPath(kCrystalBase, *this);
  if (base) base->won = true;
  // Without a crystal base, or in practice, nothing is paid and the label reads "+0".
  const bool pays = base && !base->practice;
  const std::int32_t paid = pays ? base->PayOut() : 0;
  if (timeText) timeText->text = MinutesAndSeconds(炮塔槽::SurvivalSeconds());
  if (scoreText) scoreText->text = std::to_string(炮塔槽::RunScore());
  if (goldText) goldText->text = "+" + std::to_string(paid);
  HeatLadder::RecordWin();
  RunStatistics::ReportRunEnded(true);
}

std::string WinMenu::MinutesAndSeconds(float seconds) {
  // Fractions are cut off, so 65.9 gives "1:05"; zero and below give "0:00".
  const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

}  // namespace game
