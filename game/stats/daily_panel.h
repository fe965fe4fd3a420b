#pragma once
// The menu's daily run panel: today's date, the day's best attempt (time, score, level) if there
// is one, Start (a daily run: today's seed, the first character) and "Watch the best run", which
// asks the window to play the kept recording back. A recording made with other game data is
// refused here, with a message on the panel. `Toggle` shows and hides it; it reads the day's
// file each time it shows.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/text_label.h"
#include "game/stats/daily_best.h"

namespace game {

class DailyPanel : public engine::Behaviour {
  ENGINE_COMPONENT(DailyPanel)
 public:
  static constexpr std::string_view kWatchTitle = "Watching the best run";
  static constexpr std::string_view kOtherData =
      "The best run was recorded with other game data and cannot be played back.";

  engine::Ref<engine::TextLabel> date;
  engine::Ref<engine::TextLabel> best;
  engine::Ref<engine::TextLabel> message;
  // A button, pressable only when there is a best attempt to watch.
  engine::ObjectRef watch;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Toggle();
  void StartRun();
  void Watch();

  // "Best today: 4:12 · Score 1234 · Level 8", or that there is none yet.
  static std::string BestText(const std::optional<DailyAttempt>& attempt);

 private:
  void Say(std::string_view text);
};

}  // namespace game
