#pragma once
// The second page of the game-over panel and of the win menu: the run's statistics laid out to
// read at a glance. A summary line (time, level, score, gold, kills, the fullest field), the
// kills by kind, the cards in the order picked, the turrets and their levels, and one bar per
// damage source, each in its element's colour (set in the data), scaled to the largest source.
// The page fills itself each time it is shown; `Toggle` shows and hides it.

#include <string>

#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/stats/run_statistics.h"

namespace game {

class StatsPage : public engine::Behaviour {
  ENGINE_COMPONENT(StatsPage)
 public:
  // Each damage row under `bars` is named after its source and holds these two children.
  static constexpr std::string_view kBarName = "Bar";
  static constexpr std::string_view kValueName = "Value";
  // The cards line names this many, in the order picked, and counts the rest.
  static constexpr std::size_t kCardsShown = 12;

  engine::Ref<engine::TextLabel> summary;
  engine::Ref<engine::TextLabel> kills;
  engine::Ref<engine::TextLabel> cards;
  engine::Ref<engine::TextLabel> turrets;
  // The rows of the damage bars, one child per source.
  engine::ObjectRef bars;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Toggle();

  // The page's texts for a run's figures, each a line or a short list.
  static std::string SummaryText(const RunFigures& figures);
  std::string EndlessText() const;
  static std::string KillsText(const RunFigures& figures);
  static std::string CardsText(const RunFigures& figures);
  static std::string TurretsText(const RunFigures& figures);

 private:
  void Fill(const RunFigures& figures);
  void FillBars(const RunFigures& figures);
};

}  // namespace game
