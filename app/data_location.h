#pragma once
// Where the game's data folder is when --data doesn't say: beside the executable, in the
// installed share folder (PREFIX/share/shardkeep/data beside PREFIX/bin), or the source tree's
// data/ that the build was configured with. The source tree is asked only by an executable that
// still lies in its build tree: an installed copy with its data missing says so instead of
// quietly playing from the checkout.

#include <filesystem>
#include <optional>

namespace app {

class DataLocation {
 public:
  static std::filesystem::path Find(const std::optional<std::filesystem::path>& given);

  // The folder of this executable (empty when unknown), and whether it lies in the build tree;
  // the balance command finds its report tool the same way.
  static std::filesystem::path ExecutableFolder();
  static bool InBuildTree(const std::filesystem::path& executableFolder);
};

}  // namespace app
