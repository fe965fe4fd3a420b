/*
 * Plays a run in fixed steps without a window and then writes what the options ask for. Run reads
 * the script and checks the save folder before it builds the engine, loads the start scene, and
 * sets up recording and bot before the first step. In each pass of the loop input goes in first,
 * from the script or the bot, and the engine steps after it. Screenshot, recording, dump and
 * report are made from the state the last step left.
 */
#include "app/headless_runner.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/bot_setup.h"
#include "app/data_location.h"
#include "app/exit_code.h"
#include "app/final_dump.h"
#include "app/input_recording.h"
#include "app/input_script.h"
#include "app/json_file.h"
#include "app/run_report.h"
#include "app/run_setup.h"
#include "app/run_window.h"
#include "engine/core/terminal_text.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/time/frame_clock.h"

namespace app {
namespace {
// --seconds 1 is 60 frames, not 61 for a rounding error.
constexpr double kFrameTolerance = 1e-9;
}  // namespace

HeadlessRunner::HeadlessRunner(const RunOptions& options, const engine::DataCatalog& catalog,
                               const engine::ComponentRegistry& registry)
    : options_(options), catalog_(catalog), registry_(registry) {}

// The first match wins: the screenshot's frame, --frames, the bot's cap, then --seconds rounded up
// to whole frames. At 60 steps a second 0.5 s gives 30 frames and 0.51 s (30.6) gives 31. The
// minimum of one frame holds for --seconds only; "--at 0" returns 0, and the picture is taken
// before any step.
std::int64_t HeadlessRunner::FrameCount() const {
  if (options_.screenshot) return options_.screenshotFrame.value_or(0);
  if (options_.frames) return *options_.frames;
  if (options_.autoplay && !options_.seconds) return BotSetup::kFrameCap;
  double frames = std::ceil(options_.seconds.value_or(0) * engine::FrameClock::kStepsPerSecond - kFrameTolerance);
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(frames));
}

int HeadlessRunner::Run() {
  std::string error;
  std::optional<InputScript> script;
  if (!RunSetup::ReadScript(options_, catalog_, script)) return kExitUsage;

  // Headless runs keep the store in memory unless --save-dir names a folder.
  if (!RunSetup::SaveFolderFree(options_.saveDir.value_or(std::filesystem::path()), options_)) return kExitUsage;
  // Declared before the scene manager and the recording that are built on it, so it is destroyed
  // after them.
  engine::Engine engine(RunSetup::EngineOptionsFor(options_, std::filesystem::path(), script));
  engine::SceneManager scenes(engine, registry_, catalog_);
  if (!RunSetup::LoadStartScene(scenes, options_, catalog_, script)) return kExitFailed;
  // A picture of another size is of a window of that size from the start: the run lays out its
  // interface (the card rows, say) for that shape.
  if (options_.screenshot && options_.screenshotSize)
    engine.SetViewport({static_cast<float>(options_.screenshotSize->first), static_cast<float>(options_.screenshotSize->second)});
  std::optional<InputRecording> recording;
  if (options_.record) recording.emplace(engine, catalog_.Version());
  if (recording) recording->SetSeed(RunSetup::SeedOf(options_, script));
  if (recording && options_.character) recording->SetTrialCharacter(*options_.character);
  if (recording && RunSetup::AsksForHeat(options_)) recording->SetStart(RunSetup::HeatStart(options_));

  std::optional<autoplay::AutoPlayer> bot = BotSetup::MakeBot(options_);
  // A bot run ends with the run; a screenshot is always of the frame asked for.
  const bool endWithRun = bot && !options_.screenshot;
  std::int64_t frames = FrameCount(), ran = 0;
  const auto started = std::chrono::steady_clock::now();
  for (; ran < frames && !scenes.quitRequested(); ++ran) {
    // The time at which the coming step ends: 1/60 s on the first pass, when `ran` is still 0.
    double frameTime = static_cast<double>(ran + 1) / engine::FrameClock::kStepsPerSecond;
    if (script && !script->ApplyDue(frameTime, engine, error)) {
      std::cerr << "shardkeep: " << engine::TerminalText::Escape(error) << '\n';
      return kExitUsage;
    }
    if (bot) bot->Think(engine.world(), engine.viewport(), engine.input());
    engine.Step();
    if (endWithRun && autoplay::AutoPlayer::OutcomeOf(autoplay::SceneView(engine.world(), engine.viewport())) !=
                          autoplay::RunOutcome::Playing) {
      // The break skips the loop's own increment, so the step just made is counted here: a run
      // that ends in its 500th step reports 500 and not 499.
      ++ran;
      break;
    }
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Stays false once an output has failed. In the lines below the call stands left of `&&
  // written`, so the remaining files are still written after a failure.
  bool written = true;
#ifdef SHARDKEEP_WITH_WINDOW
  std::vector<std::string> layoutFaults;
  if (options_.screenshot && !TakeScreenshot(engine, DataLocation::Find(options_.dataDir), *options_.screenshot,
                                             options_.screenshotSize, error, options_.layoutReport ? &layoutFaults : nullptr)) {
    std::cerr << "shardkeep: " << error << '\n';
    written = false;
  }
  if (options_.layoutReport) written = JsonFile::Write(*options_.layoutReport, engine::Json(layoutFaults)) && written;
#endif
  if (recording && !recording->Save(*options_.record, error)) {
    std::cerr << "shardkeep: " << error << '\n';
    written = false;
  }
  if (options_.dump || options_.digest) written = FinalDump::Leave(options_, scenes.Dump()) && written;
  if (options_.report)
    written = JsonFile::Write(*options_.report, RunReport::Make(engine, scenes, ran, wallSeconds)) && written;
  return written ? kExitOk : kExitFailed;
}

}  // namespace app
