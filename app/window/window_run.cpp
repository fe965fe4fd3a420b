#include <functional>
#include <iostream>
#include <optional>

#include "app/data_location.h"
#include "app/exit_code.h"
#include "app/fast_forward.h"
#include "app/final_dump.h"
#include "app/input_recording.h"
#include "app/input_script.h"
#include "app/replay_watch.h"
#include "app/run_setup.h"
#include "app/run_window.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/time/frame_clock.h"
#include "frontend/sdl/frontend.h"

namespace app {
namespace {
// Screenshots are taken at the window's default size.
constexpr engine::Vec2 kScreenshotSize{1280, 720};

// --fast-forward, with the short sound effects silent meanwhile; false when the game ended
// before the time was reached.
bool FastForwardQuietly(engine::Engine& engine, double seconds, const std::function<bool()>& afterStep) {
  frontend::HushEffects(engine.audio(), true);
  FastForward::Result result = FastForward::Run(engine, seconds, afterStep);
  frontend::HushEffects(engine.audio(), false);
  std::cout << "shardkeep: " << FastForward::Describe(result, seconds) << std::endl;
  return !result.ended;
}
// The replay of --replay, shown as a watched recording: the bar, its speeds and Back.
void WatchTheReplay(const std::filesystem::path& file, int speed, frontend::Playback& playback) {
  playback.active = true;
  playback.speed = speed;
  playback.title = "Watching " + file.filename().string();
}
}  // namespace

int RunWindow(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry,
              const GameNames& names, const StepDriver& driver, const CrowdCounter& crowd) {
  if (!frontend::DisplayNamed()) return kExitUsage;
  std::optional<InputScript> script;
  if (!RunSetup::ReadScript(options, catalog, script)) return kExitUsage;
  std::filesystem::path data = DataLocation::Find(options.dataDir);
  // The attract mode keeps its store in memory unless --save-dir names one: the bot's runs pay
  // no gold into the player's save and change none of the player's settings.
  const std::filesystem::path saveFolder =
      options.autoplay ? std::filesystem::path() : engine::KeyValueStore::DefaultFolder(names.storeFolder);
  engine::EngineOptions engineOptions = RunSetup::EngineOptionsFor(options, saveFolder, script);
  engineOptions.audio = frontend::OpenAudio(data);
  engine::Engine engine(std::move(engineOptions));
  engine::SceneManager scenes(engine, registry, catalog);
  if (!RunSetup::LoadStartScene(scenes, options, catalog, script)) return kExitFailed;
  std::optional<InputRecording> recording;
  if (options.record) recording.emplace(engine, catalog.Version());
  if (recording) recording->SetSeed(RunSetup::SeedOf(options, script));
  if (recording && options.character) recording->SetTrialCharacter(*options.character);
  if (recording && RunSetup::AsksForHeat(options)) recording->SetStart(RunSetup::HeatStart(options));

  // A replayed script feeds each next frame its events; one that can't apply ends the replay.
  auto feedScript = [&] {
    std::string error;
    double nextFrame = static_cast<double>(engine.time().frameCount() + 1) / engine::FrameClock::kStepsPerSecond;
    if (script && !script->ApplyDue(nextFrame, engine, error)) {
      std::cerr << "shardkeep: " << error << "; the replay stops here\n";
      script.reset();
    }
  };
  // A recording the game asks to watch plays with the player's input on the watch bar only.
  frontend::Playback playback{.panelSprite = names.watchPanelSprite, .buttonSprite = names.watchButtonSprite,
                              .chosenSprite = names.watchChosenSprite};
  ReplayWatch watch(scenes);
  auto serveWatch = [&] {
    if (std::optional<engine::WatchRequest> request = scenes.TakeWatchRequest()) {
      std::string error;
      if (watch.watching()) watch.Stop();
      if (!watch.Begin(*request, error)) {
        engine::Log::Write("cannot watch " + error);
        return;
      }
      playback.active = true;
      playback.stopAsked = false;
      playback.speed = 1;
      playback.title = request->title;
    }
    if (!watch.watching()) {
      if (options.watchSpeed) playback.finished = !script || script->finished();
      return;
    }
    if (playback.stopAsked) {
      watch.Stop();
      playback.active = false;
      return;
    }
    watch.BeforeStep();
    playback.finished = watch.finished();
  };

  feedScript();
  if (driver) driver(engine);
  // --watch: the replay itself is watched, and Back (or a button of its end panel) closes the
  // window.
  if (options.watchSpeed) WatchTheReplay(*options.replay, *options.watchSpeed, playback);
  // While a recording is watched, neither the script nor the bot feeds the engine.
  auto afterStep = [&] {
    serveWatch();
    if (!watch.watching()) {
      feedScript();
      if (driver) driver(engine);
    }
    if (options.watchSpeed && playback.stopAsked) return false;
    return !scenes.quitRequested();
  };
  bool ended = options.fastForward && !FastForwardQuietly(engine, *options.fastForward, afterStep);

  frontend::WindowOptions window;
  window.playback = &playback;
  window.dataDir = data;
  window.touch = options.touch;
  window.title = names.title;
  window.iconSprite = names.iconSprite;
  window.moveJoystick = names.moveJoystick;
  window.shootJoystick = names.shootJoystick;
  window.unevenPicturesSeed = options.unevenPicturesSeed;
  window.frameLog = options.frameLog;
  if (crowd) window.crowd = [&crowd, &engine] { return crowd(engine); };
  int code = ended ? kExitOk : frontend::RunWindow(engine, window, afterStep);
  // The run as it ended, before a watch asked for in it gives the player's scene back.
  if ((options.dump || options.digest) && !FinalDump::Leave(options, scenes.Dump()) && code == kExitOk) code = kExitFailed;
  // Closing the window mid-watch keeps the player's store as it was.
  if (watch.watching()) watch.Stop();
  std::string error;
  if (recording && !recording->Save(*options.record, error)) {
    std::cerr << "shardkeep: " << error << '\n';
    if (code == kExitOk) code = kExitFailed;
  }
  return code;
}

std::vector<std::string> CheckRecipes(const std::filesystem::path& dataDir, engine::AssetNames& names) {
  return frontend::CheckRecipes(dataDir, names);
}

bool TakeScreenshot(engine::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& png,
                    const std::optional<std::pair<int, int>>& size, std::string& error,
                    std::vector<std::string>* layoutFaults) {
  const engine::Vec2 pixels = size ? engine::Vec2{static_cast<float>(size->first), static_cast<float>(size->second)} : kScreenshotSize;
  return frontend::RenderScreenshot(engine, dataDir, png, pixels, error, layoutFaults);
}

}  // namespace app
