#include "app/data_location.h"

#include <system_error>
#include <vector>

namespace app {
namespace fs = std::filesystem;

fs::path DataLocation::ExecutableFolder() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

bool DataLocation::InBuildTree([[maybe_unused]] const fs::path& executableFolder) {
#ifdef SHARDKEEP_BUILD_DIR
  std::error_code error;
  const fs::path build = fs::weakly_canonical(SHARDKEEP_BUILD_DIR, error);
  if (error) return false;
  const fs::path inside = fs::weakly_canonical(executableFolder, error).lexically_relative(build);
  return !error && !inside.empty() && *inside.begin() != "..";
#else
  return false;
#endif
}

fs::path DataLocation::Find(const std::optional<fs::path>& given) {
  if (given) return *given;
  std::vector<fs::path> candidates;
  if (fs::path folder = ExecutableFolder(); !folder.empty()) {
    candidates.push_back(folder / "data");
    candidates.push_back(folder.parent_path() / "share" / "shardkeep" / "data");
  }
#ifdef SHARDKEEP_SOURCE_DATA_DIR
  if (InBuildTree(ExecutableFolder())) candidates.emplace_back(SHARDKEEP_SOURCE_DATA_DIR);
#endif
  std::error_code error;
  for (const fs::path& candidate : candidates)
    if (fs::is_directory(candidate / "scenes", error)) return candidate;
  // None there: name the last place asked, the one this copy is meant to use (the installed share
  // folder, or the source tree's data for a build).
  return candidates.empty() ? fs::path("data") : candidates.back();
}

}  // namespace app
