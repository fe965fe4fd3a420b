#pragma once
// One line of runs.jsonl: who played (character, policy, the bot's skill, seed), how the process ended, and the
// run's figures from its report — survival, the end's cause, the crystal level and the enemies
// by minute, kills, damage, cards offered and picked, turrets, gold, the simulation's speed.

#include <cstdint>
#include <optional>
#include <string>

#include "app/child_process.h"
#include "engine/data/json_document.h"

namespace app {

struct PlannedRun {
  std::int64_t index = 0;
  std::string character;
  std::string policy;
  std::uint64_t seed = 0;
  float skill = 0.5f;
  int heat = 0;
  bool endless = false;
  // Every Forge upgrade at this rank (0: the empty Forge).
  std::int32_t forgeTier = 0;
};

class BalanceLine {
 public:
  // "finished" with the figures when the run exited 0 with a report that has them; else
  // "crashed" (a signal), "timed out" or "failed" (an exit code, or no figures), with why.
  static engine::Json Make(const PlannedRun& run, const ChildExit& exit, bool timedOut,
                           const std::optional<engine::Json>& report);
  // "Ranger/damage seed 3: crystal destroyed at 6:12, level 19, 2400 frames/s".
  static std::string Summary(const engine::Json& line);
};

}  // namespace app
