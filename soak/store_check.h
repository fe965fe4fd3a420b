#pragma once
// Whether the progress in a save folder still loads as the game loads it: the store, opened
// again from its folder, holds exactly what the running game holds (nothing lost, nothing
// half-written), the store and the run history read without damage (the running game holds the
// folder, so they are only read), and no file there was set aside as damaged since the check
// began watching the folder.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace soak {

class StoreCheck {
 public:
  // Notes the damaged files already in the save folder (empty: the store lives in memory), so
  // that only new ones count.
  explicit StoreCheck(std::filesystem::path folder);

  // Each problem with the running game's store `live` (kept in that folder), in one line;
  // empty when all is well.
  std::vector<std::string> Problems(const engine::KeyValueStore& live) const;

 private:
  std::set<std::filesystem::path> DamagedFiles() const;

  std::filesystem::path folder_;
  std::set<std::filesystem::path> damagedBefore_;
};

}  // namespace soak
