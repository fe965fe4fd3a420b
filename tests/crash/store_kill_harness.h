#pragma once
// Kills a store writer with SIGKILL over and over and checks, after every kill, what the game
// would find at its next start.
//
// Each round forks a child that opens the store as the game does and then writes the
// `StoreWritePlan` from where the last round left off, until it is killed: either at a random
// moment, or parked at a chosen step of one of its writes (after the temporary file is created,
// written or synced, the backup linked or renamed, the store renamed, the folder synced). The
// parent then opens the store itself and checks that it loads without a problem, that it holds
// exactly the entries after the last finished write or after the one in flight, that the backup
// is whole and one of the states just before, and that no damaged file was set aside.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/key_value_store.h"

namespace crash {

struct KillTally {
  int kills = 0;
  int chosenStepKills = 0;
  int randomKills = 0;
  std::uint64_t writesFinished = 0;
  int inFlightFinished = 0;    // the store already held the write in flight
  int inFlightNotDone = 0;     // it held the write before
  int lost = 0;                // neither: progress lost or wrong
  int damaged = 0;             // a problem on load, a torn backup, a damaged file set aside
  // Kills at a chosen step, per step; random kills by where they landed: [0] while loading,
  // [1] between writes or before a write's first step, [2 + step] after that step.
  std::array<int, engine::KeyValueStore::kWriteStepCount> byChosenStep{};
  std::array<int, engine::KeyValueStore::kWriteStepCount + 2> randomByPosition{};
  std::vector<std::string> failures;  // the first few, for the test's message

  std::string Summary() const;
};

class StoreKillHarness {
 public:
  StoreKillHarness(std::filesystem::path folder, std::uint64_t seed) : folder_(std::move(folder)), seed_(seed) {}

  KillTally Run(int kills);

 private:
  std::filesystem::path folder_;
  std::uint64_t seed_;
};

}  // namespace crash
