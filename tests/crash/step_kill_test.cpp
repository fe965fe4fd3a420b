// Writers killed at every step of the writes that the store's neighbours and the store's own
// load-time repair make: the repair of a damaged or missing prefs.json from its backup, a run
// added to the history, a better attempt kept as the day's best. After every kill the folder
// holds exactly the state before the write or the state after it, and the next start finds it
// whole, without a word in the log.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/stats/daily_best.h"
#include "game/stats/run_history.h"

namespace crash {
namespace {
namespace fs = std::filesystem;
using Step = engine::DurableFile::WriteStep;
using Clock = std::chrono::steady_clock;

constexpr auto kParkTimeout = std::chrono::seconds(20);
constexpr int kRandomKills = 30;
constexpr std::uint64_t kSeed = 20270102;
constexpr const char* kDate = "2026-12-24";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One kind of write, in a folder of its own.
struct WriteCase {
  const char* name;
  // Makes the state before the write.
  std::function<void(const fs::path& folder)> prepare;
  // Makes the write, telling `observer` of each step (the child runs this and is killed in it).
  std::function<void(const fs::path& folder, const engine::DurableFile::StepHook& observer)> write;
  // Empty when the folder, as the next start finds it, holds the state before or after.
  std::function<std::string(const fs::path& folder)> check;
  // The steps this write goes through (a repair keeps the backup, so it has no backup steps).
  std::vector<Step> steps;
};

struct Shared {
  std::atomic<bool> parked{false};
};

// Forks a writer, kills it parked after `step` (or at a random moment when `step` is null),
// then checks the folder; empty when all was well.
std::string KillOnce(const WriteCase& c, const fs::path& folder, const Step* step, int microseconds, Shared& shared) {
  fs::remove_all(folder);
  c.prepare(folder);
  shared.parked = false;
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    engine::Log::SetSink([](std::string_view) {});
    c.write(folder, [&](Step done) {
      if (step && done == *step) {
        shared.parked = true;
        for (;;) ::pause();
      }
    });
    for (;;) ::pause();  // the write is done: wait for the kill like a game playing on
  }
  if (step) {
    const Clock::time_point started = Clock::now();
    while (!shared.parked && Clock::now() - started < kParkTimeout) std::this_thread::sleep_for(std::chrono::microseconds(50));
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  if (step && !shared.parked) return "the writer never reached step " + std::to_string(static_cast<int>(*step));
  return c.check(folder);
}

// The next start's log while `load` runs; empty when it said nothing.
std::vector<std::string> LogOf(const std::function<void()>& load) {
  std::vector<std::string> lines;
  engine::Log::Sink previous = engine::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  load();
  engine::Log::SetSink(std::move(previous));
  return lines;
}

std::string Leftovers(const fs::path& folder) {
  std::string found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) found += " " + entry.path().filename().string();
  return found.empty() ? "" : "temporaries left after loading:" + found;
}

// The store of a player with 5 and then 6 gold, whose prefs.json is then `damage`d.
WriteCase StoreRepair(const char* name, std::function<void(const fs::path&)> damage, bool damagedKeptAside) {
  return {name,
          [damage](const fs::path& folder) {
            {
              engine::KeyValueStore store(folder);
              store.SetInt("Gold", 5);
              store.SetInt("Gold", 6);
            }
            damage(folder / "prefs.json");
          },
          [](const fs::path& folder, const engine::DurableFile::StepHook& observer) { engine::KeyValueStore store(folder, observer); },
          [damagedKeptAside](const fs::path& folder) -> std::string {
            const std::string backup = ReadFile(folder / "prefs.json.bak");
            if (backup.find("\"Gold\": 5") == std::string::npos) return "the backup changed: " + backup;
            const bool repaired = fs::exists(folder / "prefs.json") && ReadFile(folder / "prefs.json") == backup;
            std::size_t aside = 0;
            for (const auto& entry : fs::directory_iterator(folder)) aside += entry.path().string().find(".damaged-") != std::string::npos;
            if (repaired && damagedKeptAside && aside == 0) return "repaired, but the damaged file was not kept";
            int gold = -1;
            const std::vector<std::string> log = LogOf([&] { gold = engine::KeyValueStore(folder).GetInt("Gold"); });
            if (gold != 5) return "the next start has " + std::to_string(gold) + " gold, not the backup's 5";
            if (repaired && !log.empty()) return "a repaired store logged at the next start: " + log.front();
            if (std::string left = Leftovers(folder); !left.empty()) return left;
            return {};
          },
          {Step::kTemporaryCreated, Step::kTemporaryWritten, Step::kTemporarySynced, Step::kStoreRenamed, Step::kFolderSynced}};
}

game::RunRecord Run(int score) { return {kDate, "Pyro", 60, 3, score, "gave up"}; }

WriteCase HistoryWrite() {
  return {"a run added to the history",
          [](const fs::path& folder) {
            game::RunHistory history(folder);
            history.Add(Run(1));
            history.Add(Run(2));
          },
          [](const fs::path& folder, const engine::DurableFile::StepHook& observer) {
            game::RunHistory history(folder);
            history.SetWriteObserver(observer);
            history.Add(Run(3));
          },
          [](const fs::path& folder) -> std::string {
            std::size_t runs = 0;
            const std::vector<std::string> log = LogOf([&] { runs = game::RunHistory(folder).Runs().size(); });
            if (!log.empty()) return "the next start logged: " + log.front();
            if (runs != 2 && runs != 3) return "the history holds " + std::to_string(runs) + " runs, not 2 or 3";
            if (game::RunHistory(folder, false).Runs().size() != runs) return "the history changed on a second read";
            if (std::string left = Leftovers(folder); !left.empty()) return left;
            return {};
          },
          {Step::kTemporaryCreated, Step::kTemporaryWritten, Step::kTemporarySynced, Step::kBackupLinked, Step::kBackupRenamed,
           Step::kStoreRenamed, Step::kFolderSynced}};
}

game::DailyAttempt Attempt(float seconds) {
  return {kDate, seconds, 1, 1, engine::Json{{"dataVersion", "v"}, {"start", {{"scene", "game"}}}, {"events", engine::Json::array()}}};
}

WriteCase DailyWrite() {
  return {"a better attempt kept as the day's best",
          [](const fs::path& folder) {
            game::DailyBest best(folder, kDate);
            best.Offer(Attempt(10));
            best.Offer(Attempt(20));
          },
          [](const fs::path& folder, const engine::DurableFile::StepHook& observer) {
            game::DailyBest best(folder, kDate);
            best.SetWriteObserver(observer);
            best.Offer(Attempt(30));
          },
          [](const fs::path& folder) -> std::string {
            float seconds = -1;
            const std::vector<std::string> log = LogOf([&] {
              const game::DailyBest best(folder, kDate);
              if (best.best()) seconds = best.best()->seconds;
            });
            if (!log.empty()) return "the next start logged: " + log.front();
            if (seconds != 20 && seconds != 30) return "the day's best lasted " + std::to_string(seconds) + " s, not 20 or 30";
            if (std::string left = Leftovers(folder); !left.empty()) return left;
            return {};
          },
          {Step::kTemporaryCreated, Step::kTemporaryWritten, Step::kTemporarySynced, Step::kBackupLinked, Step::kBackupRenamed,
           Step::kStoreRenamed, Step::kFolderSynced}};
}

TEST(StepKillTest, EveryKillLeavesTheStateBeforeOrAfter) {
  std::string pattern = (fs::temp_directory_path() / "shardkeep-steps-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  Shared* shared = new (memory) Shared;

  const std::vector<WriteCase> cases = {
      StoreRepair(
          "the repair of a damaged store", [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "{\"Gold\": "; }, true),
      StoreRepair("the restore of a missing store", [](const fs::path& file) { fs::remove(file); }, false),
      HistoryWrite(),
      DailyWrite(),
  };
  engine::Random random(kSeed);
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root / "save";
    for (const Step& step : c.steps) {
      const std::string problem = KillOnce(c, folder, &step, 0, *shared);
      EXPECT_TRUE(problem.empty()) << "killed after step " << static_cast<int>(step) << ": " << problem;
    }
    for (int kill = 0; kill < kRandomKills; ++kill) {
      const int microseconds = random.Range(0, 3000);
      const std::string problem = KillOnce(c, folder, nullptr, microseconds, *shared);
      EXPECT_TRUE(problem.empty()) << "killed after " << microseconds << " µs: " << problem;
    }
  }
  shared->~Shared();
  ::munmap(memory, sizeof(Shared));
  fs::remove_all(root);
}

}  // namespace
}  // namespace crash
