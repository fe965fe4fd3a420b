/*
 * Loads the run history when the panel is enabled and turns it into text for two labels. Line
 * formats one run; BestText and RecentText join such lines, adding the date and, for recent runs,
 * the cause.
 */
#include "game/stats/history_panel.h"

#include "game/ui/win_menu.h"

namespace game {

void HistoryPanel::Describe(engine::FieldVisitor& v) {
  v.Field("best", best);
  v.Field("recent", recent);
  v.Operation("Toggle", engine::ArgKind::None, [&](const engine::OperationArgument&) { Toggle(); });
}

void HistoryPanel::OnEnable() {
  const RunHistory history = RunHistory::Of(engine().store());
  if (best) best->text = BestText(history);
  if (recent) recent->text = RecentText(history);
}

void HistoryPanel::Toggle() { object().SetActive(!object().activeSelf()); }

std::string HistoryPanel::Line(const RunRecord& run) {
  // Heat 0 and a run that is not endless add nothing to the line.
  return run.character + "   " + WinMenu::MinutesAndSeconds(run.seconds) + "   Lv " + std::to_string(run.level) + "   Score " +
         std::to_string(run.score) + (run.heat > 0 ? "   Heat " + std::to_string(run.heat) : "") + (run.endless ? "   endless" : "");
}

std::string HistoryPanel::BestText(const RunHistory& history) {
  if (history.Best().empty()) return "No runs yet";
  std::string text;
  for (const auto& [character, run] : history.Best()) text += (text.empty() ? "" : "\n") + Line(run) + "   " + run.date;
  // The line break needs no test here: Best() was not empty, so a line already stands above.
  for (const auto& [character, run] : history.LongestEndless()) text += "\nLongest endless: " + Line(run) + "   " + run.date;
  return text;
}

std::string HistoryPanel::RecentText(const RunHistory& history) {
  if (history.Runs().empty()) return "No runs yet";
  std::string text;
  std::size_t listed = 0;
  // Walks back from the end, where the latest runs are, and stops at kRecentShown or at the first
  // run.
  for (auto run = history.Runs().rbegin(); run != history.Runs().rend() && listed < kRecentShown; ++run, ++listed)
    text += (text.empty() ? "" : "\n") + run->date + "   " + Line(*run) + "   " + run->cause;
  return text;
}

}  // namespace game
