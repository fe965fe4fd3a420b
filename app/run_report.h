#pragma once
// The summary of a run written by --report: frames run, game and real time, the scene, how many
// objects live, the simulation's speed (wall-clock seconds and frames per second of them), and
// the sections the game adds to the dump (pool sizes per template, the run's statistics, ...).

#include <cstdint>

#include "engine/data/json_document.h"

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace app {

class RunReport {
 public:
  static engine::Json Make(engine::Engine& engine, const engine::SceneManager& scenes, std::int64_t frames,
                           double wallSeconds);
};

}  // namespace app
