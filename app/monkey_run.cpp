/*
 * Plays the game for a set number of frames under seeded random input and checks its pools and its
 * store on the way. Run settles the seed and the save folder, starts the game, then loops: the bot
 * thinks, the monkey acts, the engine steps, and the outcome is checked. When the game quits,
 * engine, scenes and bot are torn down and built again on the same folder, while the trail, the
 * monkey and the counts live on. The first failed check goes through Fail, which prints the trail
 * and ends the loop.
 */
#include "app/monkey_run.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/bot_setup.h"
#include "app/exit_code.h"
#include "app/json_file.h"
#include "app/run_report.h"
#include "app/run_setup.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/time/frame_clock.h"
#include "soak/pool_check.h"

namespace app {
namespace {

// Of a hundred frames, this many carry the monkey's input while the bot plays beneath it.
constexpr int kBesideTheBotPercent = 10;
// The pool's account is checked this often (frames), besides at the end.
constexpr std::int64_t kPoolCheckFrames = 600;

// Mixes two draws of the random device with the clock, then keeps the remainder by 1000000000, so
// the seed has at most nine digits and is easy to retype after --monkey=.
std::uint64_t FreshSeed() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return ((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now) % 1000000000ull;
}

// A folder that does not exist yet counts as empty. The error_code overloads keep a file system
// error from throwing; is_empty then answers false.
bool IsEmptyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return !std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder, error);
}

// One problem on the line, more below it.
std::string Lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += (text.empty() ? "" : "\n  ") + problem;
  return text;
}

}  // namespace

MonkeyRun::MonkeyRun(const RunOptions& options, const engine::DataCatalog& catalog,
                     const engine::ComponentRegistry& registry)
    : options_(options), catalog_(catalog), registry_(registry) {}

// Run takes the crash report down itself once its loop is over; this covers a run that is left
// early by an exception.
MonkeyRun::~MonkeyRun() {
  trail_.RemoveCrashReport();
  StopGame();
}

std::int64_t MonkeyRun::FrameCount() const {
  // --frames wins over --seconds. A time so short that it rounds to no step at all still gives one
  // frame.
  if (options_.frames) return *options_.frames;
  if (options_.seconds)
    return std::max<std::int64_t>(1, std::llround(*options_.seconds * engine::FrameClock::kStepsPerSecond));
  return kDefaultFrames;
}

std::string MonkeyRun::FramesByScene() const {
  std::string text;
  // The map keeps the scenes sorted by name, so the text reads like "game 900, menu 100" whatever
  // order they were played in.
  for (const auto& [scene, frames] : framesByScene_)
    text += (text.empty() ? "" : ", ") + scene + " " + std::to_string(frames);
  return text;
}

std::string MonkeyRun::ReplayOptions() const {
  std::string options;
  // Only a --seed that was given is repeated here. Without one the game's seed comes from the
  // monkey's, which the command already carries.
  if (options_.seed) options += " --seed " + std::to_string(*options_.seed);
  if (options_.scene) options += " --scene " + *options_.scene;
  if (options_.touch) options += " --touch";
  if (options_.autoplay) options += " --autoplay=" + *options_.autoplay;
  if (options_.character) options += " --character " + *options_.character;
  if (options_.autoplaySkill) options += " --autoplay-skill " + autoplay::BotSkill::LevelText(*options_.autoplaySkill);
  if (options_.dataDir) options += " --data " + options_.dataDir->string();
  return options + (saveFolderWasEmpty_ ? " (from an empty save folder)" : " (from a copy of the save folder as it was)");
}

bool MonkeyRun::StartGame() {
  RunOptions options = options_;
  options.saveDir = saveFolder_;
  // Each start of the game is seeded afresh, as a player's next start would be.
  options.seed = options_.seed.value_or(seed_) + static_cast<std::uint64_t>(starts_++);
  StopGame();  // the folder's lock goes with the last start's store, before the next takes it
  engine_ = std::make_unique<engine::Engine>(RunSetup::EngineOptionsFor(options, {}));
  scenes_ = std::make_unique<engine::SceneManager>(*engine_, registry_, catalog_);
  if (!RunSetup::LoadStartScene(*scenes_, options_, catalog_)) return Fail("the start scene did not load");
  bot_ = BotSetup::MakeBot(options);
  // Tells the bot to go on with another run when one ends, since the frame count and not the run
  // decides when to stop.
  if (bot_) bot_->SetPlayAgain(true);
  return true;
}

// Torn down in the reverse order of StartGame: the scene manager was built on the engine and must
// go before it. Calling this with nothing running does nothing.
void MonkeyRun::StopGame() {
  bot_.reset();
  scenes_.reset();
  engine_.reset();
}

void MonkeyRun::NoteScene(const std::string& scene) {
  // currentScene_ starts empty, so the first scene counts as a change too. Loading the same scene
  // again does not, and neither does a restart that lands in the scene the game quit from.
  if (scene != currentScene_) {
    trail_.Add("in the scene " + scene);
    monkey_->NewScene();
  }
  currentScene_ = scene;
  ++framesByScene_[scene];
}

bool MonkeyRun::Fail(const std::string& problem) {
  std::cerr << "monkey: seed " << seed_ << ", frame " << trail_.frame() << ": " << problem << '\n' << trail_.Report();
  std::cerr << "monkey: the save folder is kept: " << saveFolder_.string() << '\n';
  // Giving up ownership keeps a temporary folder from being deleted, so the failed store can be
  // looked at. The false returned lets callers write "passed or Fail(...)" as one expression.
  ownsSaveFolder_ = false;
  return false;
}

bool MonkeyRun::CheckPools() {
  soak::PoolCheck::Result pools = soak::PoolCheck::Check();
  if (pools.poolFound) {
    ++poolChecks_;
    // On a tie the later result wins, which also lets a first check with nothing made replace the
    // empty default.
    if (pools.made >= busiestPool_.made) busiestPool_ = pools;
  }
  return pools.problems.empty() || Fail("pool: " + Lines(pools.problems));
}

bool MonkeyRun::CheckStore() {
  std::vector<std::string> problems = storeCheck_->Problems(engine_->store());
  return problems.empty() || Fail("the store does not load as the game left it: " + Lines(problems));
}

int MonkeyRun::Run() {
  seed_ = options_.monkeySeed.value_or(FreshSeed());
  const std::int64_t frames = FrameCount();
  if (options_.saveDir) {
    saveFolder_ = *options_.saveDir;
  } else {
    saveFolder_ = std::filesystem::temp_directory_path() /
                  ("shardkeep-monkey-" + std::to_string(seed_) + "-" + std::to_string(::getpid()));
    ownsSaveFolder_ = true;
  }
  // Asked before the game starts, because the game's own saves would make the folder look used and
  // the replay hint would be wrong.
  saveFolderWasEmpty_ = IsEmptyFolder(saveFolder_);
  if (!RunSetup::SaveFolderFree(saveFolder_, options_)) return kExitUsage;
  // std::endl flushes, so the seed is already out if the process dies later.
  std::cout << "monkey: seed " << seed_ << ", " << frames << " frames, saves in " << saveFolder_.string() << std::endl;

  trail_.Begin(seed_, "shardkeep --monkey=" + std::to_string(seed_), ReplayOptions());
  trail_.InstallCrashReport();
  std::vector<std::string> scenes;
  for (const engine::DataCatalog::Scene& scene : catalog_.scenes()) scenes.push_back(scene.name);
  // Beside the bot the monkey is quieter, so that the bot's runs go deep and the chaos lands there.
  monkey_.emplace(seed_, options_.autoplay ? std::vector<std::string>() : scenes, trail_,
                  options_.autoplay ? kBesideTheBotPercent : 100);
  storeCheck_.emplace(saveFolder_);

  const auto began = std::chrono::steady_clock::now();
  bool ok = StartGame();
  std::int64_t frame = 0, quits = 0;
  while (ok && frame < frames) {
    // The trail gets the frame number before anything acts, so what is noted during this frame
    // carries it. Frames count from 1.
    trail_.SetFrame(++frame);
    if (bot_) bot_->Think(engine_->world(), engine_->viewport(), engine_->input());
    // The monkey acts after the bot and before the step, so that one step sees the input of both.
    if (std::optional<std::string> scene = monkey_->Act(*engine_)) scenes_->Load(*scene);
    engine_->Step();
    if (scenes_->scene()) NoteScene(scenes_->scene()->name);
    if (!scenes_->scene()) {
      ok = Fail("a scene load failed and left the scene empty");
    } else if (scenes_->quitRequested()) {
      ++quits;
      // Both checks come before StopGame, since CheckStore compares against the running engine's
      // store. If the pools fail, the store is not checked, and only one failure is printed.
      ok = CheckPools() && CheckStore();
      StopGame();
      monkey_->Forget();
      trail_.Add("the game quit; started again");
      ok = ok && StartGame();
    } else if (frame % kPoolCheckFrames == 0) {
      ok = CheckPools();
    }
  }
  // The game may have been started again on the very last frame, but with ok still true there is
  // an engine here to check.
  if (ok) ok = CheckPools() && CheckStore();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  bool written = true;
  // The engine is gone when the checks at a quit failed, and then there is nothing to dump. After
  // other failures the dump and the report are still written. Write stands left of && so that a
  // failed dump does not keep the report from being tried.
  if (engine_ && options_.dump) written = JsonFile::Write(*options_.dump, scenes_->Dump()) && written;
  if (engine_ && options_.report)
    written = JsonFile::Write(*options_.report, RunReport::Make(*engine_, *scenes_, frame, seconds)) && written;
  trail_.RemoveCrashReport();
  StopGame();
  if (!ok) return kExitFailed;

  const soak::MonkeyInput::Counts& counts = monkey_->counts();
  // Sixteen hex digits and the closing zero take 17 of these 24 bytes.
  char fingerprint[24];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx", static_cast<unsigned long long>(monkey_->fingerprint()));
  std::cout << "monkey: seed " << seed_ << ": " << frame << " frames in " << std::lround(seconds) << " s, "
            << counts.events << " input events (" << counts.clicks << " clicks, " << counts.taps << " taps, "
            << counts.pauses << " pause presses, " << counts.focusLosses << " focus losses), " << counts.forcedLoads
            << " forced scene loads, " << quits << " quits; frames by scene: " << FramesByScene()
            << "; the store loads again; pools: "
            << (poolChecks_ == 0 ? std::string("none met")
                                 : std::to_string(poolChecks_) + " checks, all accounted for (the busiest: " +
                                       busiestPool_.Summary() + ")")
            << "; input fingerprint " << fingerprint << std::endl;
  // Only a temporary folder made up by this run is removed, never one given with --save-dir.
  if (ownsSaveFolder_) {
    std::error_code error;
    std::filesystem::remove_all(saveFolder_, error);
  }
  return written ? kExitOk : kExitFailed;
}

}  // namespace app
