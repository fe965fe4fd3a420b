#pragma once
// The second page of the game-over panel and of the win menu: the run's statistics laid out to
// read at a glance. A summary line (time, level, score, gold, kills, the fullest field), the
// kills by kind, the cards in the order picked, the turrets and their levels, and one bar per
// damage source, each in its element's colour (set in the data), scaled to the largest source.
// Each list fills the cells its data lays out (the children of its object, a label each, in
// reading order) with the names a player reads; a list longer than its cells ends in "and N
// more". The page fills itself each time it is shown; `Toggle` shows and hides it.

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/text_label.h"
#include "game/stats/run_statistics.h"

namespace game {

class StatsPage : public engine::Behaviour {
  ENGINE_COMPONENT(StatsPage)
 public:
  // Each damage row under `bars` is named after its source and holds these two children.
  static constexpr std::string_view kBarName = "Bar";
  static constexpr std::string_view kValueName = "Value";
  engine::Ref<engine::TextLabel> summary;
  // The lists' cells: each object's children that carry a TextLabel.
  engine::ObjectRef kills;
  engine::ObjectRef cards;
  engine::ObjectRef turrets;
  // The rows of the damage bars, one child per source.
  engine::ObjectRef bars;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Toggle();

  // The page's texts for a run's figures, each a line or a short list.
  static std::string SummaryText(const RunFigures& figures);
  std::string EndlessText() const;
  // The lists' entries: the kills by display name, most first; the cards in the order picked;
  // the turrets by display name and level.
  static std::vector<std::string> KillEntries(const RunFigures& figures);
  static std::vector<std::string> CardEntries(const RunFigures& figures);
  static std::vector<std::string> TurretEntries(const RunFigures& figures);
  // The texts of `cells` cells for `entries`: one entry a cell, the last cell "and N more" when
  // they are too few; `none` in the first when there are no entries.
  static std::vector<std::string> CellTexts(const std::vector<std::string>& entries, std::size_t cells, const std::string& none);

 private:
  void Fill(const RunFigures& figures);
  void FillBars(const RunFigures& figures);
};

}  // namespace game
