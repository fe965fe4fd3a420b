/*
 * Turns the parsed command line, and a recording if there is one, into a running start scene. The
 * steps build on each other: ReadScript loads and vets the recording, EngineOptionsFor describes
 * the engine to create, and LoadStartScene prepares the store, the trial characters and the
 * controls before loading. Forge ranks come last, as they need the loaded scene. Problems are
 * printed to standard error and reported as false, leaving the exit code to the caller.
 */
#include "app/run_setup.h"

#include <iostream>

#include "app/recorded_settings.h"
#include "autoplay/character_roster.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/terminal_text.h"
#include "engine/core/save_folder_lock.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/forge.h"
#include "game/progression/forge_option.h"
#include "game/settings/game_settings.h"
#include "game/ui/character_trial.h"

namespace app {
namespace {
constexpr std::uint64_t kDefaultSeed = 1;
constexpr std::string_view kGameScene = "game";

// A recording's scene and trial character are this data's, refused like --scene and --character.
bool Playable(const InputScript& script, const engine::DataCatalog& catalog) {
  // Only what the script names is checked; one without a start or a trial character passes.
  if (script.start() && !catalog.SceneNamed(script.start()->scene)) {
    std::cerr << "shardkeep: " << script.startWhere() << ": the recording starts in the scene \""
              << script.start()->scene << "\", which the data does not have; the scenes are " << catalog.SceneNameList()
              << '\n';
    return false;
  }
  if (script.trialCharacter()) {
    const autoplay::CharacterRoster roster(catalog);
    if (!roster.Has(*script.trialCharacter())) {
      std::cerr << "shardkeep: " << script.trialWhere() << ": the recording's trialCharacter names no character (\""
                << *script.trialCharacter() << "\"); the characters are " << roster.NameList() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

// --heat and --endless: the game scene's start, with the ladder's arguments.
engine::SceneStart RunSetup::HeatStart(const RunOptions& options) {
  // --endless without --heat gives Heat "0" and the endless argument "1". Without --endless that
  // argument is left out rather than set to "0". Arguments are text, hence to_string.
  engine::SceneStart start = engine::SceneStart::Named(std::string(kGameScene));
  start.arguments[std::string(game::HeatLadder::kHeatArgument)] = std::to_string(options.heat.value_or(0));
  if (options.endless) start.arguments[std::string(game::HeatLadder::kEndlessArgument)] = "1";
  return start;
}

// Without --seed the seed is a fixed one, so two plain runs with the same input start from the
// same seed.
std::uint64_t RunSetup::SeedOf(const RunOptions& options) { return options.seed.value_or(kDefaultSeed); }

std::uint64_t RunSetup::SeedOf(const RunOptions& options, const std::optional<InputScript>& script) {
  // The recording's seed comes first. ReadScript has already turned down a --seed that differs
  // from it, so for a script read there the two cannot disagree.
  return script && script->seed() ? *script->seed() : SeedOf(options);
}

engine::EngineOptions RunSetup::EngineOptionsFor(const RunOptions& options, const std::filesystem::path& defaultSaveFolder,
                                                 const std::optional<InputScript>& script) {
  engine::EngineOptions engineOptions;
  engineOptions.seed = SeedOf(options, script);
  engineOptions.saveFolder = options.saveDir.value_or(defaultSaveFolder);
  // A replay's run is not the player's: it reads the save (the settings, the roster) and leaves
  // the folder to the game that may be running on it.
  engineOptions.saveFolderReadOnly = options.replay.has_value();
  engineOptions.touchControls = options.touch;
  // Marks the Forge's keys as belonging to a recording, besides the settings.
  // RecordedSettings::PlayUnder asks the engine which keys are recorded when it replaces them.
  engineOptions.recordedKeyPrefixes = {std::string(game::Forge::kKeyPrefix)};
  // Headless runs keep no history of their sounds: a long run or many runs stay the same size
  // (the window puts its own device in).
  engineOptions.audio = std::make_unique<engine::SilentAudioDevice>();
  return engineOptions;
}

bool RunSetup::ReadScript(const RunOptions& options, const engine::DataCatalog& catalog, std::optional<InputScript>& script) {
  // --replay wins when both files are given. With neither, the answer is true and the script stays
  // as it was passed in, so callers must look at the script itself and not just the result.
  const std::optional<std::filesystem::path>& file = options.replay ? options.replay : options.input;
  if (!file) return true;
  std::string error;
  script = InputScript::Read(*file, error);
  if (!script) {
    std::cerr << "shardkeep: " << engine::TerminalText::Escape(error) << '\n';
    return false;
  }
  // Scripts without a data version are accepted, so plain input files can do without one.
  if (script->dataVersion() && *script->dataVersion() != catalog.Version()) {
    std::cerr << "shardkeep: " << script->file() << ": recorded with data version " << *script->dataVersion()
              << ", but this game's data is version " << catalog.Version()
              << "; a recording plays back only against the data it was made with\n";
    // Every refusal after reading empties the script again, so a caller never holds one that was
    // turned down.
    script.reset();
    return false;
  }
  // Compared only when both sides name a seed. A recording with seed 5 plays with --seed 5 or with
  // none, but not with --seed 6.
  if (script->seed() && options.seed && *script->seed() != *options.seed) {
    std::cerr << "shardkeep: " << script->seedWhere() << ": the recording was played with seed " << *script->seed()
              << ", not " << *options.seed << " as --seed asks; a replay plays the recorded run (leave out --seed)\n";
    script.reset();
    return false;
  }
  if (!Playable(*script, catalog)) {
    script.reset();
    return false;
  }
  return true;
}

bool RunSetup::LoadStartScene(engine::SceneManager& scenes, const RunOptions& options, const engine::DataCatalog& catalog,
                              const std::optional<InputScript>& script) {
  // Without a script this is an empty optional. The conditional makes a temporary, and binding it
  // to a const reference keeps it alive to the end of the function.
  const std::optional<engine::SceneStart>& recorded = script ? script->start() : std::nullopt;
  if (recorded && options.scene && *options.scene != recorded->scene) {
    std::cerr << "shardkeep: " << script->file() << ": the recording starts in the scene \"" << recorded->scene
              << "\", not in \"" << *options.scene << "\" as --scene asks\n";
    return false;
  }
  // From here on a replay's writes go to a scratch store, begun before anything below touches the
  // settings.
  if (options.replay) scenes.engine().store().BeginScratch();
  game::CharacterTrial& trial = game::CharacterTrial::Of(scenes.engine());
  // The characters are allowed before the scene loads, so that the trial is already in place when
  // the scene's objects start.
  if (options.character) trial.Allow(*options.character);
  if (script && script->trialCharacter()) trial.Allow(*script->trialCharacter());
  game::GameSettings::ReadAtStart(scenes.engine().settings());
  scenes.SetReplaying(options.replay.has_value());
  // The recording overrules --touch, which was only the engine's starting value, because recorded
  // taps depend on the controls shown.
  if (recorded && recorded->touchControls) scenes.engine().SetTouchControls(*recorded->touchControls);
  // The recorded settings, in a scratch store: the player's saved ones stay.
  if (recorded && recorded->settings) {
    scenes.engine().store().BeginScratch();
    RecordedSettings::PlayUnder(*recorded->settings, scenes.engine());
  }
  int firstIndex = catalog.scenes().empty() ? 0 : catalog.scenes().front().index;
  // The most specific request wins: the recording's start, then --heat or --endless, which always
  // mean the game scene, then --scene, then the first scene in the catalog.
  auto problems = recorded                          ? scenes.LoadNow(*recorded)
                  : options.heat || options.endless ? scenes.LoadNow(HeatStart(options))
                  : options.scene                   ? scenes.LoadNow(*options.scene)
                                                    : scenes.LoadNow(firstIndex);
  for (const auto& problem : problems) std::cerr << engine::TerminalText::Escape(problem.Format()) << '\n';
  // The ranks are applied only after a load without problems, since PlayWithForge looks for the
  // Forge among the loaded scene's objects.
  return problems.empty() && (!options.forge || PlayWithForge(scenes.engine(), *options.forge));
}

bool RunSetup::PlayWithForge(engine::Engine& engine, std::string_view ranksText) {
  const game::Forge* forge = game::ForgeOption::ForgeInScene(engine.world());
  if (!forge) {
    std::cerr << "shardkeep: --forge: the scene has no Forge to play with\n";
    return false;
  }
  std::string problem;
  // The ranks are read against the Forge found in the scene, and before the scratch store begins,
  // so a refused text leaves the store untouched.
  const std::optional<std::vector<std::int32_t>> ranks = game::ForgeOption::Parse(ranksText, *forge, problem);
  if (!ranks) {
    std::cerr << "shardkeep: --forge " << engine::TerminalText::Escape(std::string(ranksText)) << ": "
              << engine::TerminalText::Escape(problem) << '\n';
    return false;
  }
  // In memory only: the player's own Forge and gold stay as they are saved.
  engine.store().BeginScratch();
  forge->Grant(engine.store(), *ranks);
  return true;
}

bool RunSetup::SaveFolderFree(const std::filesystem::path& folder, const RunOptions& options) {
  // A replay opens the folder read-only and needs no lock; an empty path means there is no folder
  // to hold.
  if (options.replay || folder.empty()) return true;
  // The lock is only tried here: the probe is a local and is gone on return, before the caller
  // creates the engine that uses the folder. Just one state refuses the run, the folder being held
  // elsewhere; other states pass.
  const engine::SaveFolderLock probe(folder);
  if (probe.state() != engine::SaveFolderLock::State::kHeldElsewhere) return true;
  std::cerr << "shardkeep: the save folder " << folder.string() << " is in use by " << probe.problem()
            << " (another Shardkeep is running on it); give --save-dir another folder\n";
  return false;
}

}  // namespace app
