/*
 * Puts a recorded run in place of the player's scene and later undoes it. Begin refuses unsuitable
 * recordings first, then remembers the scene and the touch setting, switches to a scratch store
 * and loads the recorded start. BeforeStep feeds input by the frames stepped since that load, and
 * Stop restores what Begin changed.
 */
#include "app/replay_watch.h"

#include <string>

#include "app/recorded_settings.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/time/frame_clock.h"
#include "engine/time/time.h"

namespace app {
namespace {

// The player's held input is not the recording's: neither goes into the other.
void ReleaseEverything(engine::InputState& input) {
  input.ReleaseHeld();
  input.ClearJoysticks();
}

}  // namespace

bool ReplayWatch::Begin(const engine::WatchRequest& request, std::string& error) {
  std::optional<InputScript> script = InputScript::FromJson(request.title, request.recording, error);
  if (!script) return false;
  const std::string version = scenes_.catalog().Version();
  // A recording without a data version is refused here, while RunSetup::ReadScript lets one pass.
  if (!script->dataVersion() || *script->dataVersion() != version) {
    error = request.title + ": recorded with data version " + script->dataVersion().value_or("(none)") +
            ", but this game's data is version " + version + "; a recording plays back only against the data it was made with";
    return false;
  }
  if (!script->start()) {
    error = request.title + ": the recording does not say how its scene was started";
    return false;
  }
  engine::Engine& engine = scenes_.engine();
  // Scene and touch setting are remembered before the recording's values replace them; Stop has no
  // other source for them.
  returnScene_ = scenes_.scene() ? scenes_.scene()->name : std::string();
  touchBefore_ = engine.touchControls();
  engine.store().BeginScratch();
  if (script->start()->settings) RecordedSettings::PlayUnder(*script->start()->settings, engine);
  ReleaseEverything(engine.input());
  if (script->start()->touchControls) engine.SetTouchControls(*script->start()->touchControls);
  scenes_.SetReplaying(true);
  // The recorded load came from a menu or an end of run, both at normal speed.
  scenes_.engine().time().SetTimeScale(1);
  auto problems = scenes_.LoadNow(*script->start());
  if (!problems.empty()) {
    error = request.title + ": " + problems.front().Format();
    // Stop returns at once when script_ is empty, so the script has to be stored first for the
    // scratch store and the other changes to be undone.
    script_ = std::move(script);
    Stop();
    return false;
  }
  loadFrame_ = scenes_.engine().time().frameCount();
  script_ = std::move(script);
  feeding_ = true;
  return true;
}

void ReplayWatch::BeforeStep() {
  if (!script_ || !feeding_) return;
  // The time of the step about to run, counted from the load: straight after it the difference is
  // 1, so the first step asks for events due by 1 / kStepsPerSecond.
  const double next = static_cast<double>(scenes_.engine().time().frameCount() + 1 - loadFrame_) / engine::FrameClock::kStepsPerSecond;
  std::string error;
  if (!script_->ApplyDue(next, scenes_.engine(), error)) {
    engine::Log::Write("the replay stops feeding input: " + error);
    feeding_ = false;
  }
}

void ReplayWatch::Stop() {
  if (!script_) return;
  engine::Engine& engine = scenes_.engine();
  script_.reset();
  feeding_ = false;
  // The watched scene goes before the store comes back, so nothing it does on the way out stays.
  engine.ClearScene();
  engine.store().EndScratch();
  // Has to follow EndScratch, so that the settings and bindings are read from the player's own
  // store and not from the recording's.
  RecordedSettings::Reapply(engine);
  scenes_.SetReplaying(false);
  ReleaseEverything(engine.input());
  engine.SetTouchControls(touchBefore_);
  scenes_.engine().time().SetTimeScale(1);
  for (const engine::DataProblem& problem : scenes_.LoadNow(returnScene_)) engine::Log::Write(problem.Format());
}

}  // namespace app
