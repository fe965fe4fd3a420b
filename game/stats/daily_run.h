#pragma once
// The daily run: the game scene started with the day's seed (DailySeed of the local date) and
// the first character of the selection, its input recorded from the load. The behaviour sits on
// the game scene's "Systems": when the scene was started as a daily run it puts the first
// character on display, keeps the selection's buttons out of reach and starts the run at once;
// when the run ends, the attempt (with its recording) is offered as the day's best. A replayed
// attempt offers nothing. Gold is earned and paid as in any run.

#include <string>
#include <string_view>

#include "engine/data/scene_start.h"
#include "engine/engine.h"

namespace game {

struct RunFigures;

class DailyRun : public engine::Behaviour {
  ENGINE_COMPONENT(DailyRun)
 public:
  static constexpr std::string_view kModeArgument = "mode";
  static constexpr std::string_view kDailyMode = "daily";
  static constexpr std::string_view kDateArgument = "date";

  // How a daily run of `date` starts, in the scene `gameScene`.
  static engine::SceneStart StartFor(std::string gameScene, const std::string& date);
  // The engine's current scene was started as a daily run; its date, else "".
  static std::string_view CurrentDate(engine::Engine& engine);
  // The run has ended with these figures: offered as the day's best (not in a replay).
  static void ReportRunEnded(const RunFigures& figures, engine::Engine& engine);

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
