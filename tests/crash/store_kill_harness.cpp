/*
 * Kills a store's writer process again and again on one folder and checks what each kill left
 * behind. Run forks a writer, kills it parked at a chosen step or after a random sleep, then
 * passes its count of finished writes to Round::Check. Check loads the folder, compares it with
 * the write plan and returns the step the next writer goes on from, so the store's state carries
 * over between rounds. The writer reports through memory shared with the parent, as its own is
 * lost with it. Findings gather in a KillTally, which Summary turns into text.
 */
#include "tests/crash/store_kill_harness.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/crash/store_write_plan.h"

namespace crash {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Step = engine::KeyValueStore::WriteStep;
using Entries = engine::KeyValueStore::EntryMap;

constexpr int kLoading = 0;
constexpr int kBetweenWrites = 1;
// Steps follow the two positions above, so WriteStep's values must run from 0 in the order
// kPositionNames has from index 2 on.
constexpr int AfterStep(Step step) { return 2 + static_cast<int>(step); }
constexpr std::size_t kFailuresKept = 5;
constexpr auto kParkTimeout = std::chrono::seconds(20);
// How many states back the backup may be: a write that changed nothing leaves it older.
constexpr std::uint64_t kBackupLag = 6;

const char* const kPositionNames[] = {"loading",          "between writes",     "temporary created",
                                      "temporary written", "temporary synced",   "backup linked",
                                      "backup renamed",    "store renamed",      "folder synced"};

// What the child tells the parent, in memory both share. The child dies at any instruction, so
// every field is written before the step it describes is taken.
struct Shared {
  std::atomic<int> position{kLoading};
  std::atomic<std::uint64_t> finished{0};  // the plan's last step that SetInt/DeleteKey returned from
  // Once true, the writer sleeps inside the observer and makes no further progress until it is
  // killed.
  std::atomic<bool> parked{false};
};

// When `chosen` is false the step and write are still drawn, but nothing in the writer looks at
// them.
struct Target {
  bool chosen = false;
  Step step = Step::kTemporaryCreated;
  int write = 0;  // park in this write of the child's life, or the first later one that writes
};

// The child's whole life: it must never return into the parent's code, so it writes until killed,
// or exits with 3 on an exception, which the parent sees as an end without SIGKILL.
[[noreturn]] void RunWriter(const fs::path& folder, std::uint64_t from, Target target, Shared& shared) {
  try {
    engine::KeyValueStore store(folder);
    int write = 0;
    // Set only after the store is built, so steps taken while loading are not reported and the
    // position stays at kLoading.
    store.SetWriteObserver([&](Step step) {
      shared.position = AfterStep(step);
      if (target.chosen && write >= target.write && step == target.step) {
        shared.parked = true;
        for (;;) ::pause();
      }
    });
    shared.position = kBetweenWrites;
    // `step` numbers the whole plan while `write` counts this child's own writes: with `from` 7,
    // plan steps 8 and 9 are writes 0 and 1.
    for (std::uint64_t step = from + 1;; ++step, ++write) {
      StoreWritePlan::Apply(step, store);
      // A kill between Apply's return and this line leaves the count one behind the disk; Check
      // allows for that by also accepting the state after finished + 1.
      shared.finished = step;
      shared.position = kBetweenWrites;
    }
  } catch (...) {
    ::_exit(3);
  }
}

std::string Describe(const Entries& entries) { return nlohmann::json(entries).dump(); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The backup parsed as the store's format; false when it is torn or not one.
bool ReadBackup(const fs::path& path, Entries& entries) {
  // With exceptions off, torn or empty text gives a discarded value, which the object test below
  // turns into false.
  const nlohmann::json document = nlohmann::json::parse(ReadFile(path), nullptr, false);
  if (!document.is_object()) return false;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_number_integer()) return false;
    entries.emplace(key, value.get<int>());
  }
  return true;
}

class Round {
 public:
  Round(const fs::path& folder, StoreWritePlan& plan, KillTally& tally) : folder_(folder), plan_(plan), tally_(tally) {}

  // Checks the folder as the next start finds it, after the child died with `finished` writes
  // done; returns the step the store is at, to go on from.
  std::uint64_t Check(std::uint64_t finished) {
    std::vector<std::string> log;
    engine::Log::Sink previous = engine::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    // The store is a temporary, gone at the end of this statement, so it no longer has the folder
    // open when the next writer starts.
    Entries loaded = engine::KeyValueStore(folder_).Entries();
    engine::Log::SetSink(std::move(previous));

    for (const std::string& line : log) Damaged("loading logged: " + line);
    std::uint64_t at = finished;
    // With 7 finished, the state after 7 means write 8 did not land, and the state after 8 means
    // it did. If write 8 changes nothing both match, this branch wins, and the next writer applies
    // 8 again.
    if (loaded == plan_.EntriesAfter(finished)) {
      ++tally_.inFlightNotDone;
    } else if (loaded == plan_.EntriesAfter(finished + 1)) {
      ++tally_.inFlightFinished;
      at = finished + 1;
    } else {
      ++tally_.lost;
      Fail("after " + std::to_string(finished) + " finished writes the store holds " + Describe(loaded) +
           ", expected " + Describe(plan_.EntriesAfter(finished)) + " or " +
           Describe(plan_.EntriesAfter(finished + 1)));
      return Restart();
    }
    CheckBackup(at);
    CheckLeftovers();
    return at;
  }

 private:
  void CheckBackup(std::uint64_t at) {
    const fs::path backup = folder_ / "prefs.json.bak";
    if (!fs::exists(backup)) {
      // At 0 or 1 writes there may have been no earlier store to back up, so a missing backup is
      // accepted.
      if (at > 1) Damaged("no backup after " + std::to_string(at) + " writes");
      return;
    }
    Entries entries;
    if (!ReadBackup(backup, entries)) return Damaged("the backup is torn: " + ReadFile(backup));
    // The second condition keeps the unsigned subtraction from wrapping: at 3 this tries states 3
    // to 0, at 10 states 10 to 4.
    for (std::uint64_t back = 0; back <= kBackupLag && back <= at; ++back)
      if (entries == plan_.EntriesAfter(at - back)) return;
    Damaged("the backup holds " + Describe(entries) + ", no state shortly before write " + std::to_string(at));
  }

  // Runs after Check has loaded the store, so only files that loading did not clear away are
  // counted.
  void CheckLeftovers() {
    if (!fs::exists(folder_)) return;  // killed before its first write made the folder
    for (const auto& file : fs::directory_iterator(folder_)) {
      const std::string name = file.path().filename().string();
      if (name != "prefs.json" && name != "prefs.json.bak" && name != engine::SaveFolderLock::kFileName)
        Damaged("left in the folder after loading: " + name);
    }
  }

  // Counts each finding, so one kill can add several, even once Fail has stopped keeping messages.
  void Damaged(const std::string& what) {
    ++tally_.damaged;
    Fail(what);
  }

  void Fail(const std::string& what) {
    if (tally_.failures.size() < kFailuresKept) tally_.failures.push_back("kill " + std::to_string(tally_.kills) + ": " + what);
  }

  // After a loss nothing more can be compared: start over with an empty folder.
  std::uint64_t Restart() {
    // Step 0 matches the emptied folder, so the next writer starts the plan again at step 1.
    fs::remove_all(folder_);
    return 0;
  }

  const fs::path& folder_;
  StoreWritePlan& plan_;
  KillTally& tally_;
};

}  // namespace

std::string KillTally::Summary() const {
  std::ostringstream text;
  text << kills << " kills (" << chosenStepKills << " at a chosen step of a write, " << randomKills
       << " at random moments), " << writesFinished << " writes finished; the write in flight was found complete "
       << inFlightFinished << " times and not done " << inFlightNotDone << " times; stores lost: " << lost
       << ", damaged: " << damaged << "\n  chosen steps:";
  for (int step = 0; step < engine::KeyValueStore::kWriteStepCount; ++step)
    text << ' ' << kPositionNames[2 + step] << ' ' << byChosenStep[step] << ',';
  text << "\n  random kills landed:";
  for (std::size_t position = 0; position < randomByPosition.size(); ++position)
    text << ' ' << kPositionNames[position] << ' ' << randomByPosition[position] << ',';
  return text.str();
}

KillTally StoreKillHarness::Run(int kills) {
  KillTally tally;
  StoreWritePlan plan;
  engine::Random random(seed_);
  // MAP_SHARED lets the parent see the child's stores after the fork; ordinary memory would become
  // a separate copy.
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    tally.failures.push_back("cannot map memory shared with the writer");
    return tally;
  }
  Shared* shared = new (memory) Shared;
  Round round(folder_, plan, tally);
  std::uint64_t at = 0;
  double microsecondsPerWrite = 1000;  // learnt as the rounds go

  for (; tally.kills < kills; ++tally.kills) {
    Target target;
    target.chosen = random.Range(0, 2) == 0;
    target.step = static_cast<Step>(random.Range(0, engine::KeyValueStore::kWriteStepCount));
    target.write = random.Range(0, 3);
    // Reset before the fork, so a child killed before it does anything reads as loading, with no
    // writes finished.
    shared->position = kLoading;
    shared->finished = at;
    shared->parked = false;

    const Clock::time_point started = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
      tally.failures.push_back("fork failed");
      break;
    }
    if (child == 0) RunWriter(folder_, at, target, *shared);

    int status = 0;
    bool reaped = false;
    if (target.chosen) {
      // Ends when the writer parks, dies or runs out of time. Polling with WNOHANG notices an
      // early death, and `reaped` then prevents a kill and a second wait on a pid that is no
      // longer ours.
      while (!shared->parked && !reaped && Clock::now() - started < kParkTimeout) {
        reaped = ::waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
      if (!shared->parked)
        tally.failures.push_back(std::string("the writer ") + (reaped ? "died" : "did not arrive within 20 s") +
                                 " before its chosen step, " + kPositionNames[2 + static_cast<int>(target.step)]);
      ++tally.chosenStepKills;
      ++tally.byChosenStep[static_cast<std::size_t>(target.step)];
    } else {
      // The sleep spans about four writes at the learnt pace: 1000 µs per write gives a range of
      // 4000. The floor of 1 keeps the range from being empty.
      const int range = std::max(1, static_cast<int>(4 * microsecondsPerWrite));
      std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, range)));
      ++tally.randomKills;
    }
    if (!reaped) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    // Read only after the child has been waited for, so neither the position nor the count can
    // still change.
    const int position = shared->position;
    if (!target.chosen) ++tally.randomByPosition[static_cast<std::size_t>(position)];
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) tally.failures.push_back("the writer ended on its own");

    const std::uint64_t finished = shared->finished;
    const std::uint64_t writes = finished - at;
    tally.writesFinished += writes;
    // Parked rounds would count waiting as writing, and rounds without a finished write would
    // divide by zero, so neither teaches the pace.
    if (!target.chosen && writes > 0) {
      const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
      // A moving average: from 1000, a round of 2 writes in 3000 µs gives 0.8 * 1000 + 0.2 * 1500
      // = 1100.
      microsecondsPerWrite = 0.8 * microsecondsPerWrite + 0.2 * (elapsed / static_cast<double>(writes));
    }
    at = round.Check(finished);
  }
  // Placement new built the object in mapped memory, so it is destroyed by hand before the mapping
  // goes.
  shared->~Shared();
  ::munmap(memory, sizeof(Shared));
  return tally;
}

}  // namespace crash
