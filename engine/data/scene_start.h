#pragma once
// How a scene is started: its name, the arguments the scene's behaviours read when they start
// (a run's mode, a date), a seed for both random streams, and whether the input from the load
// on is recorded. A recording carries its start, so a replay begins the scene the same way.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_document.h"

namespace engine {

struct SceneStart {
  std::string scene;
  std::map<std::string, std::string, std::less<>> arguments;
  // Both random streams are seeded afresh at the load; none keeps them running.
  std::optional<std::uint64_t> seed;
  // The input from the load on is recorded (SceneManager::Recording), beginning with nothing held.
  bool record = false;
  // The touch controls as they were at a recorded load; a replay turns them the same way.
  std::optional<bool> touchControls;
  // The player's settings at a recorded load (the store's "settings." entries: key bindings,
  // interface scale...), which a replay plays under, since they change what input does.
  std::optional<std::map<std::string, int, std::less<>>> settings;

  // A plain start of the scene: no arguments, the random streams running on, no recording.
  static SceneStart Named(std::string scene);
  // "" when the argument is not given.
  std::string_view Argument(std::string_view name) const;

  Json ToJson() const;
  // Null with `problem` set when `data` is not a start.
  static std::optional<SceneStart> FromJson(const Json& data, std::string& problem);
};

}  // namespace engine
