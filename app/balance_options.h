#pragma once
// What `shardkeep balance` is asked to do: how many seeded bot runs of which characters, card
// policies and skill levels, how many at once, where the lines and the report go.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct BalanceOptions {
  bool help = false;
  std::int64_t runs = 100;                   // per character, policy, skill and Heat
  std::vector<std::string> characters;       // empty: every character of the data
  std::vector<std::string> policies{"damage"};
  std::vector<float> skills{0.5f};           // the bot's skill levels (0.5: an average player)
  std::vector<int> heats{0};                 // the Heat levels each character and policy plays
  bool endless = false;                      // every run in endless
  // The Forge of each run, as a rank for every upgrade (--forge N); 0 is the empty Forge.
  std::vector<std::int32_t> forgeTiers{0};
  std::int64_t jobs = 0;                     // 0: one per core
  std::filesystem::path out = "balance";
  std::uint64_t seedBase = 1;                // run i of each character and policy has seed base + i
  std::optional<double> seconds;             // game-time cap per run; the bot's own cap otherwise
  double timeout = 600;                      // wall-clock seconds after which a run is stopped
  std::optional<std::filesystem::path> dataDir;
  bool report = true;                        // write report.html at the end
};

}  // namespace app
