#pragma once
// Watching a recording the game asked for (engine::WatchRequest), with the player's input kept
// away: the recorded scene is started as the recording was, its events are fed frame by frame
// from the load, and the store is a scratch copy meanwhile, so the watched run pays no gold and
// saves nothing. Stopping loads the scene the request came from again, with the store as it
// was. The window runs it at 1, 2 or 4 steps per step due; the steps are the same, so is the run.

#include <cstdint>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "engine/data/scene_manager.h"

namespace app {

class ReplayWatch {
 public:
  explicit ReplayWatch(engine::SceneManager& scenes) : scenes_(scenes) {}

  // Starts watching; false with `error` (and nothing changed) when the recording cannot be
  // played: not a recording of a scene's start, or made with other data.
  bool Begin(const engine::WatchRequest& request, std::string& error);
  bool watching() const { return script_.has_value(); }
  // Every recorded event has been fed.
  bool finished() const { return script_ && script_->finished(); }
  // Feeds the events due at the next step; call before each step. An event that cannot apply
  // ends the feed (logged); the run plays on without it.
  void BeforeStep();
  // Back to the scene the watch was asked from, with the store and the controls as they were.
  void Stop();

 private:
  engine::SceneManager& scenes_;
  std::optional<InputScript> script_;
  std::uint64_t loadFrame_ = 0;
  std::string returnScene_;
  bool touchBefore_ = false;
  bool feeding_ = false;
};

}  // namespace app
