/*
 * Turns the command line into one run and hands back the exit code of whatever it started. Run
 * first settles what needs no data: the balance command, parse errors, help and options this build
 * can't serve. It then registers the components, reads the catalog and either reports on the data
 * or refuses to start while the data has problems. Only after that does it choose between the
 * window, the monkey, the soak and the headless runner. The registry and the catalog are locals of
 * Run that the runs take by reference, so each run has to finish before Run returns.
 */
#include "app/shardkeep_app.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/attract_mode.h"
#include "app/balance_command.h"
#include "app/bot_setup.h"
#include "app/command_line.h"
#include "app/data_location.h"
#include "app/exit_code.h"
#include "app/headless_runner.h"
#include "app/held_crowd.h"
#include "app/live_enemies.h"
#include "app/monkey_run.h"
#include "app/run_window.h"
#include "app/soak_run.h"
#include "engine/core/terminal_text.h"
#include "engine/engine.h"
#include "engine/data/asset_names.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_validator.h"
#include "engine/data/engine_components.h"
#include "game/game_registry.h"

namespace app {
namespace {

#ifdef SHARDKEEP_WITH_WINDOW
// A constant rather than a macro test, so the checks on it below are compiled in both kinds of
// build.
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif

// An option the parser knows but nothing implements yet.
const char* Unavailable(const RunOptions& options) {
  // Refused here because the drawing code is in the window library; with that library built this
  // test is always false.
  if (options.screenshot && !kWindowBuilt) return "--screenshot";
  return nullptr;
}

// Adds a plain "s" unless the count is 1: "1 scene", "0 scenes", "3 problems".
std::string Counted(std::size_t count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// --check-data: the scene data's problems, the frontend's recipes and the sprite and sound names
// the data gives (when the window frontend is built: it knows the recipes).
int CheckData(const std::filesystem::path& data, const engine::DataCatalog& catalog,
              const engine::ComponentRegistry& registry) {
  std::vector<std::string> lines;
#ifdef SHARDKEEP_WITH_WINDOW
  engine::AssetNames assets;
  // Has to run before CheckFolder below, which reads the names this call puts into `assets`.
  std::vector<std::string> recipeProblems = CheckRecipes(data, assets);
  const engine::AssetNames* names = &assets;
#else
  std::vector<std::string> recipeProblems;
  const engine::AssetNames* names = nullptr;
  std::cout << "the window frontend is not built: sprite and sound names are not checked\n";
#endif
  for (const auto& problem : engine::DataValidator::CheckFolder(data, catalog, registry, names))
    lines.push_back(problem.Format());
  // A recipe file that is not JSON at all is found by both checks: say it once.
  for (const std::string& problem : recipeProblems)
    if (std::find(lines.begin(), lines.end(), problem) == lines.end()) lines.push_back(problem);
  // Escaped only when printed, so the search for duplicates above compares the unescaped texts.
  for (const std::string& line : lines) std::cout << engine::TerminalText::Escape(line) << '\n';
  std::cout << Counted(catalog.scenes().size(), "scene") << ", " << Counted(catalog.TemplateNames().size(), "template")
            << ": " << (lines.empty() ? "no problems" : Counted(lines.size(), "problem")) << '\n';
  return lines.empty() ? kExitOk : kExitFailed;
}

}  // namespace

int ShardkeepApp::Run(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Recognised only as the very first argument. Its name is cut off, and the rest never reaches
  // the parser of RunOptions.
  if (!arguments.empty() && arguments.front() == BalanceCommand::kName)
    return BalanceCommand::Run(std::span(arguments).subspan(1));
  RunOptions options;
  std::string error;
  if (!CommandLine::Parse(arguments, options, error)) {
    std::cerr << "shardkeep: " << error << '\n';
    return kExitUsage;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return kExitOk;
  }
  if (const char* option = Unavailable(options)) {
    std::cerr << "shardkeep: " << option << " is not available yet\n";
    return kExitUsage;
  }
  // A screenshot is taken in deterministic steps, with or without a display.
  bool window = !options.headless && !options.checkData && !options.screenshot && !options.monkey && !options.soakRuns;
  if (window && !kWindowBuilt) {
    std::cerr << "shardkeep: the window frontend is not built yet; run with --headless (see --help)\n";
    return kExitUsage;
  }

  // Both sets of components have to be registered before the data is checked against the registry.
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
  std::filesystem::path data = DataLocation::Find(options.dataDir);
  engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(data);
  // Leaves before the scene and character checks, so a bad --scene does not keep the data's
  // problems from being listed.
  if (options.checkData) return CheckData(data, catalog, registry);
  if (options.scene && !catalog.SceneNamed(*options.scene)) {
    std::cerr << "shardkeep: --scene: no scene named \"" << *options.scene << "\"; the scenes are "
              << catalog.SceneNameList() << '\n';
    return kExitUsage;
  }
  if (!BotSetup::PrepareCharacter(options, catalog)) return kExitUsage;
  auto problems = engine::DataValidator::CheckFolder(data, catalog, registry);
  if (!problems.empty()) {
    for (const auto& problem : problems) std::cerr << engine::TerminalText::Escape(problem.Format()) << '\n';
    std::cerr << "shardkeep: the game's data has problems; not starting\n";
    return kExitFailed;
  }
#ifdef SHARDKEEP_WITH_WINDOW
  if (window) {
    const CrowdCounter crowd = [](engine::Engine& engine) { return LiveEnemies::Count(engine.world()); };
    // Declared outside the lambda, which holds it by reference: the same HeldCrowd serves every
    // step, and it outlives the engine that RunWindow creates.
    std::optional<HeldCrowd> held;
    if (options.holdCrowd) held.emplace(static_cast<int>(*options.holdCrowd));
    auto hold = [&held](engine::Engine& engine) {
      if (held) held->Hold(engine);
    };
    std::optional<autoplay::AutoPlayer> bot = BotSetup::MakeBot(options);
    // Without a bot and a held crowd the driver is an empty function, which RunWindow tests for
    // and skips.
    if (!bot) return RunWindow(options, catalog, registry, GameNames::Shardkeep(), held ? StepDriver(hold) : StepDriver(), crowd);
    AttractMode attract(std::move(*bot));
    return RunWindow(options, catalog, registry, GameNames::Shardkeep(),
                     [&attract, &hold](engine::Engine& engine) {
                       hold(engine);
                       attract.Drive(engine);
                     },
                     crowd);
  }
#endif
  // A screenshot run also gets past the window branch and ends up in HeadlessRunner below.
  if (options.monkey) return MonkeyRun(options, catalog, registry).Run();
  if (options.soakRuns) return SoakRun(options, catalog, registry).Run();
  return HeadlessRunner(options, catalog, registry).Run();
}

}  // namespace app
