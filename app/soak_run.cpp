/*
 * Plays runs back to back in one engine and stops at the first sign that something carried over
 * from one to the next. Run opens the store and the start scene, notes the gold and the object
 * count as baselines, then repeats PlayRun, CheckAfterRun and Reload in that order, measuring
 * memory after each reload. The memory figures are judged together once the last run is done. A
 * failed check goes through Fail, which leaves the save folder in place for inspection; a
 * temporary folder is removed only after success.
 */
#include "app/soak_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/exit_code.h"
#include "app/run_setup.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/time/frame_clock.h"
#include "game/progression/crystal_base.h"
#include "game/stats/run_statistics.h"
#include "soak/pool_check.h"
#include "soak/resident_memory.h"
#include "soak/store_check.h"
#include "app/bot_setup.h"
#include "soak/bot_driver.h"
#include "soak/sweeping_fighter.h"

namespace app {
namespace {

// Where the crystal base keeps the player's gold.
constexpr std::string_view kGoldKey = "Gold";
constexpr std::string_view kMemoryUnknown = "resident memory not measurable here";

// Counts a megabyte as 1024 * 1024 bytes: 157286400 gives "150.0 MB".
std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// Takes a fraction and always prints its sign: 0.032 gives "+3.2 %".
std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f %%", share * 100);
  return text;
}

// Drops the fraction and has no hours: 125.9 gives "2:05", 3725 gives "62:05".
std::string Clock(float seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

}  // namespace

// Keeps references only, so the options, catalog and registry must outlive this object.
SoakRun::SoakRun(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry)
    : options_(options), catalog_(catalog), registry_(registry) {}

// The scene manager was built on the engine, so it goes first; the driver is a member still alive
// here and goes after both. The destructor is defined in this file because the header only
// forward-declares the types its unique_ptr members own.
SoakRun::~SoakRun() {
  scenes_.reset();
  engine_.reset();
}

std::int64_t SoakRun::RunFrames() const {
  // --frames wins over --seconds when both are given.
  if (options_.frames) return *options_.frames;
  // A time under half a step rounds to 0 and is raised to 1, so that a run plays at least one
  // frame.
  if (options_.seconds)
    return std::max<std::int64_t>(1, std::llround(*options_.seconds * engine::FrameClock::kStepsPerSecond));
  return kDefaultRunFrames;
}

// Returns false so that a check can report and give up in one statement. `index` counts from 0,
// the printed run from 1.
bool SoakRun::Fail(int index, const std::string& problem) const {
  std::cerr << "soak: after run " << index + 1 << ": " << problem << '\n'
            << "soak: the save folder is kept: " << saveFolder_.string() << '\n';
  return false;
}

bool SoakRun::PlayRun(int index, RunResult& result) {
  // Each run gets its own seed, yet the whole soak can be repeated: from seed 7 the runs use 7, 8,
  // 9 and so on.
  driver_->BeginRun(RunSetup::SeedOf(options_) + static_cast<std::uint64_t>(index));
  const std::int64_t cap = RunFrames();
  while (result.frames < cap && !driver_->RunOver(*engine_)) {
    driver_->Think(*engine_);
    engine_->Step();
    ++result.frames;
    // A step can itself load a scene; if that failed there is nothing left to play, and going on
    // would only count empty frames.
    if (!scenes_->scene()) return Fail(index, "a scene load failed and left the scene empty");
  }
  // Asked again because the loop also stops at the cap: a run that ends on its very last allowed
  // frame still counts as ended.
  result.ended = driver_->RunOver(*engine_);
  // Without statistics the figures stay 0, and so does the award.
  if (const game::RunStatistics* statistics = game::RunStatistics::Instance()) {
    const game::RunFigures figures = statistics->Figures();
    result.survived = figures.survivalSeconds;
    result.kills = figures.Kills();
    result.level = figures.crystalLevel;
    // Only a run that ended paid its score in, and a practice arena pays nothing.
    const game::炮塔槽* base = game::炮塔槽::Instance();
    if (result.ended && !(base && base->practice)) result.award = figures.score;
  }
  return true;
}

// Needs the state the run left behind, so it comes before Reload replaces the scene.
bool SoakRun::CheckAfterRun(int index, const RunResult& result) {
  soak::PoolCheck::Result pools = soak::PoolCheck::Check();
  if (!pools.problems.empty()) return Fail(index, "pool: " + pools.problems.front());
  poolSummary_ = pools.Summary();
  awarded_ += result.award;
  // The sum covers all runs so far, not just this one: 100 at the start and awards of 40 and 25
  // must make 165 after the second run.
  const std::int64_t expected = goldAtStart_ + awarded_;
  const std::int32_t gold = engine_->store().GetInt(kGoldKey, 0);
  if (gold != expected)
    return Fail(index, "the store holds " + std::to_string(gold) + " gold, but " + std::to_string(goldAtStart_) +
                           " at the start and " + std::to_string(awarded_) + " paid in by the runs make " +
                           std::to_string(expected));
  const std::vector<std::string> problems = soak::StoreCheck(saveFolder_).Problems(engine_->store());
  if (!problems.empty()) return Fail(index, "the store does not load as the game left it: " + problems.front());
  return true;
}

bool SoakRun::Reload(int index) {
  // Must be the scene that was loaded first, or the object counts below could not be compared.
  const std::string scene = options_.scene.value_or(catalog_.scenes().front().name);
  auto problems = scenes_->LoadNow(scene);
  // As "Play again" and "Menu" do: a new run starts at full speed, whatever the end slowed.
  engine_->time().SetTimeScale(1);
  if (!problems.empty()) return Fail(index, problems.front().Format());
  // Compared before any step, as the first count was taken; an object surviving from the last run
  // would raise it.
  if (engine_->world().objectCount() != objectsAfterLoad_)
    return Fail(index, "the scene loaded again holds " + std::to_string(engine_->world().objectCount()) +
                           " objects, the first load " + std::to_string(objectsAfterLoad_));
  return true;
}

// A run may raise the memory the engine keeps at its busiest (a longer run holds more objects,
// sequences and contacts at once, and their storage stays for the next); a run no longer than
// one before it must not: memory that grows run after run is held by something that leaks.
bool SoakRun::CheckMemory() const {
  if (!soak::ResidentMemory::Bounded() || !MemoryMeasured()) return true;
  // The first run has nothing before it to be measured against, so it only sets the baseline.
  std::uint64_t most = results_.front().residentBytes;
  std::int64_t longest = results_.front().frames;
  for (std::size_t i = 1; i < results_.size(); ++i) {
    const RunResult& run = results_[i];
    const double growth = static_cast<double>(run.residentBytes) / static_cast<double>(most) - 1;
    // With 100 MB as the most so far, 104 MB is a growth of 0.04 and passes, while 106 MB gives
    // 0.06 and fails, unless this run was longer than all before it.
    if (run.frames <= longest && growth > kMemoryTolerance) {
      std::cerr << "soak: resident memory after run " << i + 1 << " is " << Megabytes(run.residentBytes) << ", "
                << Percent(growth) << " over the most an earlier, longer run left (" << Megabytes(most) << "; at most "
                << Percent(kMemoryTolerance) << ")\n";
      return false;
    }
    // Raised only after the test, so a run is never compared with itself. A longer run that used
    // more lifts the limit for those that follow.
    most = std::max(most, run.residentBytes);
    longest = std::max(longest, run.frames);
  }
  return true;
}

// Where the system tells no resident memory (a web browser), there is nothing to compare.
bool SoakRun::MemoryMeasured() const { return !results_.empty() && results_.front().residentBytes > 0; }

// Shows growth over the first run, not over the highest earlier figure that CheckMemory uses, so
// the first line reads "+0.0 %".
std::string SoakRun::ResidentSummary(const RunResult& run) const {
  if (!MemoryMeasured()) return std::string(kMemoryUnknown);
  const double growth = static_cast<double>(run.residentBytes) / static_cast<double>(results_.front().residentBytes) - 1;
  return "resident " + Megabytes(run.residentBytes) + " (" + Percent(growth) + ")";
}

int SoakRun::Run() {
  const int runs = options_.soakRuns.value_or(kDefaultRuns);
  if (options_.saveDir) {
    saveFolder_ = *options_.saveDir;
  } else {
    // The process id keeps two soaks running at once out of each other's folder.
    saveFolder_ = std::filesystem::temp_directory_path() / ("shardkeep-soak-" + std::to_string(::getpid()));
    ownsSaveFolder_ = true;
  }
  if (!RunSetup::SaveFolderFree(saveFolder_, options_)) return kExitUsage;
  // A copy, because the caller's options are const; it carries the chosen folder to the engine, so
  // the empty default folder passed below is not used.
  RunOptions options = options_;
  options.saveDir = saveFolder_;
  engine_ = std::make_unique<engine::Engine>(RunSetup::EngineOptionsFor(options, {}));
  scenes_ = std::make_unique<engine::SceneManager>(*engine_, registry_, catalog_);
  if (!RunSetup::LoadStartScene(*scenes_, options_, catalog_)) return kExitFailed;
  // Both baselines are taken after the scene has loaded and before the first step; later, play
  // could already have changed them.
  objectsAfterLoad_ = engine_->world().objectCount();
  goldAtStart_ = engine_->store().GetInt(kGoldKey, 0);
  if (options_.autoplay) {
    const auto policy = autoplay::CardChooser::PolicyNamed(*options_.autoplay);
    // An unknown policy name falls back to the default policy.
    driver_ = std::make_unique<soak::BotDriver>(policy.value_or(autoplay::CardChooser::kDefaultPolicy),
                                                options_.character.value_or(std::string()));
  } else {
    driver_ = std::make_unique<soak::SweepingFighter>();
  }
  std::cout << "soak: " << runs << " runs by " << driver_->Name() << ", at most " << RunFrames()
            << " frames each, saves in " << saveFolder_.string() << std::endl;
  if (!soak::ResidentMemory::Bounded())
    std::cout << "soak: resident memory is shown, not bounded, under AddressSanitizer (its quarantine holds freed "
                 "memory); LeakSanitizer checks for leaks"
              << std::endl;

  const auto began = std::chrono::steady_clock::now();
  for (int index = 0; index < runs; ++index) {
    RunResult result;
    // Stops at the first failing step, so a failed check leaves the world and the folder as that
    // run left them.
    if (!PlayRun(index, result) || !CheckAfterRun(index, result) || !Reload(index)) return kExitFailed;
    // Measured after the reload, so every figure is taken with a fresh scene loaded and the runs
    // compare like with like.
    result.residentBytes = soak::ResidentMemory::LiveBytes();
    results_.push_back(result);
    std::cout << "soak: run " << index + 1 << ": " << (result.ended ? "ended" : "cut short") << " at " << Clock(result.survived)
              << " (" << result.frames << " frames), crystal level " << result.level << ", "
              << result.kills << " kills, " << result.award << " gold paid in, "
              << engine_->store().GetInt(kGoldKey, 0) << " in the store; pool " << poolSummary_ << "; " << ResidentSummary(result)
              << std::endl;
  }
  const bool memoryFlat = CheckMemory();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!memoryFlat) {
    // CheckMemory has already named the run that grew; this adds where the folder is, under the
    // number of the last run.
    Fail(runs - 1, "resident memory grew");
    return kExitFailed;
  }
  // With no results both are the end iterator; MemoryMeasured is false then, so they are not
  // dereferenced below.
  const auto [low, high] = std::minmax_element(results_.begin(), results_.end(),
                                               [](const RunResult& a, const RunResult& b) { return a.residentBytes < b.residentBytes; });
  std::cout << "soak: " << runs << " runs in " << std::lround(seconds) << " s; gold " << goldAtStart_ + awarded_ << " = "
            << goldAtStart_ << " + " << awarded_ << " paid in by the runs; every pooled copy accounted for after each run; "
            << "the scene reloads with " << objectsAfterLoad_ << " objects each time; ";
  if (MemoryMeasured())
    std::cout << "resident memory " << Megabytes(low->residentBytes) << " to " << Megabytes(high->residentBytes) << " (first run "
              << Megabytes(results_.front().residentBytes) << ")" << std::endl;
  else
    std::cout << kMemoryUnknown << std::endl;
  // A folder named by --save-dir belongs to the user and stays. With the error code a failed
  // removal does not throw, and the soak still counts as passed.
  if (ownsSaveFolder_) {
    std::error_code error;
    std::filesystem::remove_all(saveFolder_, error);
  }
  return kExitOk;
}

}  // namespace app
