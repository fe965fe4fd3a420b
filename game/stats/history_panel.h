#pragma once
// The menu's run history: the best run of each character and the latest runs, newest first,
// read from the history file each time the panel is shown. `Toggle` shows and hides it.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/text_label.h"
#include "game/stats/run_history.h"

namespace game {

class HistoryPanel : public engine::Behaviour {
  ENGINE_COMPONENT(HistoryPanel)
 public:
  // The latest runs listed; the file keeps more.
  static constexpr std::size_t kRecentShown = 10;

  engine::Ref<engine::TextLabel> best;
  engine::Ref<engine::TextLabel> recent;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Toggle();

  static std::string BestText(const RunHistory& history);
  static std::string RecentText(const RunHistory& history);
  // "Ranger   4:12   Lv 8   Score 123".
  static std::string Line(const RunRecord& run);
};

}  // namespace game
