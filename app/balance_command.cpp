/*
 * Prepares a balance batch and hands it to BalanceRunner, stopping at the first step that fails.
 * Options are parsed first, so that help and usage errors need no data; then the data is validated
 * once here, before a child process is started on it. Character names can be checked only after
 * that, against the catalog. The search for Python and the script comes last, and finding neither
 * still lets the runs go ahead.
 */
#include "app/balance_command.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/balance_command_line.h"
#include "app/balance_runner.h"
#include "app/child_process.h"
#include "app/data_location.h"
#include "app/exit_code.h"
#include "autoplay/character_roster.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/data_validator.h"
#include "engine/data/engine_components.h"
#include "game/game_registry.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kReportScript = "balance_report.py";
constexpr std::string_view kDebianPython = "/usr/bin/python3";

// Whether `python` can import matplotlib, which the report draws its plots with.
bool HasMatplotlib(const fs::path& python) {
  std::string error;
  // The import is tried in a real child process, since only that interpreter knows its own module
  // path; its output is discarded.
  std::optional<ChildProcess> check = ChildProcess::Start({python.string(), "-c", "import matplotlib"}, "/dev/null", error);
  if (!check) return false;
  // Collect hands back whichever child ended, so the pid is compared until the check's own turns
  // up. Other children's exits would be lost here, which is why this has to run before
  // BalanceRunner starts any.
  for (auto ended = ChildProcess::Collect(true); ended; ended = ChildProcess::Collect(true))
    if (ended->first == check->pid()) return !ended->second.signalled && ended->second.code == 0;
  return false;
}

// The first python3 with matplotlib: those on the PATH in order, then Debian's own (a python3
// installed by hand earlier on the PATH often lacks Debian's python3-matplotlib). Nothing when
// none has it.
fs::path FindPython() {
  std::vector<fs::path> candidates;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    // An empty PATH entry is skipped: "/opt/bin::/usr/bin" gives /opt/bin/python3 and
    // /usr/bin/python3.
    if (colon != 0) candidates.push_back(fs::path(std::string(folders.substr(0, colon))) / "python3");
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  candidates.emplace_back(kDebianPython);
  // The cheap access test comes first, so that no process is started for a path that cannot be
  // executed.
  for (const fs::path& candidate : candidates)
    if (::access(candidate.c_str(), X_OK) == 0 && HasMatplotlib(candidate)) return candidate;
  return {};
}

// The report script: the source tree's tools/ for a build, the installed share folder otherwise.
fs::path FindReportScript() {
  std::vector<fs::path> candidates;
  const fs::path folder = DataLocation::ExecutableFolder();
#ifdef SHARDKEEP_SOURCE_TOOLS_DIR
  if (DataLocation::InBuildTree(folder)) candidates.emplace_back(fs::path(SHARDKEEP_SOURCE_TOOLS_DIR) / kReportScript);
#endif
  // With the executable in /usr/bin this gives /usr/share/shardkeep/tools/balance_report.py.
  if (!folder.empty()) candidates.push_back(folder.parent_path() / "share" / "shardkeep" / "tools" / kReportScript);
  std::error_code error;
  for (const fs::path& candidate : candidates)
    if (fs::is_regular_file(candidate, error)) return candidate;
  return {};
}

// Fills an empty choice with the whole roster, or checks the given names against it. On false the
// message is already printed and Run returns the usage code.
bool ChooseCharacters(BalanceOptions& options, const autoplay::CharacterRoster& roster) {
  if (roster.names().empty()) {
    std::cerr << "shardkeep: balance: the data offers no characters\n";
    return false;
  }
  if (options.characters.empty()) options.characters = roster.names();
  for (const std::string& name : options.characters)
    if (!roster.Has(name)) {
      std::cerr << "shardkeep: balance: --characters: no character named \"" << name << "\"; the characters are "
                << roster.NameList() << '\n';
      return false;
    }
  return true;
}

}  // namespace

int BalanceCommand::Run(std::span<const std::string_view> arguments) {
  BalanceOptions options;
  std::string error;
  if (!BalanceCommandLine::Parse(arguments, options, error)) {
    std::cerr << "shardkeep: " << error << '\n';
    return kExitUsage;
  }
  if (options.help) {
    std::cout << BalanceCommandLine::Usage();
    return kExitOk;
  }
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
  // Made absolute because the same path is passed on to each run and to the report tool.
  const fs::path data = fs::absolute(DataLocation::Find(options.dataDir));
  const engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(data);
  if (auto problems = engine::DataValidator::CheckFolder(data, catalog, registry); !problems.empty()) {
    for (const auto& problem : problems) std::cerr << problem.Format() << '\n';
    std::cerr << "shardkeep: the game's data has problems; not starting\n";
    return kExitFailed;
  }
  if (!ChooseCharacters(options, autoplay::CharacterRoster(catalog))) return kExitUsage;

  std::error_code unreadable;
  // The kernel's link names the running binary itself, however it was called, so the runs use the
  // same build as this process.
  const fs::path executable = fs::read_symlink("/proc/self/exe", unreadable);
  if (unreadable) {
    std::cerr << "shardkeep: balance: cannot find this executable: " << unreadable.message() << '\n';
    return kExitFailed;
  }
  // Stays empty unless both parts are found; BalanceRunner takes empty as "no report tool" and
  // keeps just the lines.
  std::vector<std::string> reportCommand;
  if (options.report) {
    const fs::path python = FindPython(), script = FindReportScript();
    if (!python.empty() && !script.empty()) reportCommand = {python.string(), script.string()};
  }
  return BalanceRunner(options, executable, data, options.characters, reportCommand).Run();
}

}  // namespace app
