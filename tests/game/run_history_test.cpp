/*
 * Each test gets an empty folder of its own and a captured log, then drives RunHistory from
 * outside: it adds runs, builds a second RunHistory on the same folder and compares what comes
 * back. Broken, old, unreadable or borrowed files are planted as history.json to pin down what is
 * dropped, restored, set aside or left alone. Log lines are counted too, so a silent path and a
 * repeated message both fail. HistoryPanel is checked on top, as text built from the same Runs and
 * Best.
 */
#include "game/stats/run_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/stats/history_panel.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class RunHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart test runs of several build folders on one machine.
    folder = fs::temp_directory_path() / ("shardkeep-history-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "." + std::to_string(::getpid()));
    // Process ids are reused, so an aborted run may have left this very folder; its files would
    // load as runs or be counted by Aside().
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed, or the next log line would be written through a dangling pointer.
    previous = engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(std::move(previous));
    fs::remove_all(folder);
  }
  // The values are date, character, seconds, level, score and cause; heat and endless are not
  // given and keep their defaults.
  static RunRecord Run(const std::string& character, int score, float seconds = 60) {
    return {"2026-12-24", character, seconds, 3, score, "crystal destroyed"};
  }
  // Directory order is unspecified, so callers count or delete what this returns, and index it
  // only after asserting that there is exactly one.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("history.json.damaged-")) found.push_back(entry.path());
    return found;
  }

  fs::path folder;
  std::vector<std::string> log;
  engine::Log::Sink previous;
};

// 51 runs: the first is dropped, the order is kept, and a character's best outlives its run.
TEST_F(RunHistoryTest, KeepsTheLastFiftyRunsAndEachCharactersBestAcrossLoads) {
  {
    RunHistory history(folder);
    history.Add(Run("Pyro", 900));
    for (int i = 1; i <= 50; ++i) history.Add(Run("Ranger", i));
  }
  RunHistory reloaded(folder);
  ASSERT_EQ(reloaded.Runs().size(), RunHistory::kKept);
  EXPECT_EQ(reloaded.Runs().front().score, 1) << "the oldest went";
  EXPECT_EQ(reloaded.Runs().back().score, 50);
  // Pyro's single run was the one dropped, so this best must be stored apart from the runs; the 50
  // that remain could not yield it.
  EXPECT_EQ(reloaded.Best().at("Pyro").score, 900);
  EXPECT_EQ(reloaded.Best().at("Ranger").score, 50);
  // The standing best is 50 points in 60 seconds.
  reloaded.Add(Run("Ranger", 50, 90));
  EXPECT_FLOAT_EQ(reloaded.Best().at("Ranger").seconds, 90) << "a tie in score goes to the longer run";
  EXPECT_TRUE(fs::exists(folder / "history.json.bak")) << "the previous file is the backup";
  EXPECT_TRUE(log.empty());
}

// A run's Heat and endless go into its record; each character's longest endless run is its own
// record beside the best (by score); a file from before them reads as Heat 0, not endless.
TEST_F(RunHistoryTest, EndlessRunsKeepTheirOwnLongestRecordAndOldFilesReadAsHeatZero) {
  {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // RunHistory reads it.
    std::ofstream(folder / "history.json") << R"({"format": 1, "runs": [{"date": "2026-12-20", "character": "Pyro",
      "seconds": 300, "level": 9, "score": 400, "cause": "crystal destroyed"}], "best": {}})";
    RunHistory history(folder);
    ASSERT_EQ(history.Runs().size(), 1u);
    EXPECT_EQ(history.Runs().front().heat, 0);
    EXPECT_FALSE(history.Runs().front().endless);
    // Three Ranger runs tell the two records apart. By length among endless runs, 1500 s beats 700
    // s although its score is 100 against 9000; the 2000 s run would win if endless were ignored,
    // and takes the best with 50000.
    RunRecord long_ = Run("Ranger", 100, 1500);
    long_.heat = 3;
    long_.endless = true;
    RunRecord rich = Run("Ranger", 9000, 700);
    rich.endless = true;
    history.Add(long_);
    history.Add(rich);
    history.Add(Run("Ranger", 50000, 2000));  // longer, but not endless
  }
  RunHistory reloaded(folder);
  ASSERT_EQ(reloaded.LongestEndless().count("Ranger"), 1u);
  EXPECT_FLOAT_EQ(reloaded.LongestEndless().at("Ranger").seconds, 1500);
  EXPECT_EQ(reloaded.LongestEndless().at("Ranger").heat, 3);
  EXPECT_EQ(reloaded.Best().at("Ranger").score, 50000);
  EXPECT_EQ(reloaded.LongestEndless().count("Pyro"), 0u);
  // Index 0 is the Pyro run from the old file, so the first added run is at 1.
  EXPECT_EQ(reloaded.Runs()[1].heat, 3);
  EXPECT_TRUE(reloaded.Runs()[1].endless);
  EXPECT_NE(HistoryPanel::BestText(reloaded).find("Longest endless: Ranger   25:00"), std::string::npos)
      << HistoryPanel::BestText(reloaded);
}

TEST_F(RunHistoryTest, ADamagedFileIsKeptAsideWithOneLineAndTheHistoryStartsOver) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // The cases run from text that does not parse to JSON of the wrong shape. In "bad best" the run
  // list is valid, so a bad best alone condemns the file. The 100000 brackets are also never
  // closed, yet the depth limit has to be what is reported.
  const std::vector<Case> cases{
      {"cut short", "{\"format\": 1, \"runs\": [{\"date\": ", "not valid JSON"},
      {"no runs", "[1, 2]", "no list of runs"},
      {"bad run", R"({"runs": [{"date": "2026-12-24", "character": "Pyro"}]})", "run 1 is not a run record"},
      {"bad best", R"({"runs": [], "best": {"Pyro": 3}})", "the best run of \"Pyro\""},
      {"deep", std::string(100000, '['), "nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, and a copy set aside by an earlier case would spoil the count
    // below.
    for (const fs::path& old : Aside()) fs::remove(old);
    log.clear();
    std::ofstream(folder / "history.json") << c.text;
    RunHistory history(folder);
    EXPECT_TRUE(history.Runs().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.problem), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("the history starts over"), std::string::npos) << log[0];
    const std::vector<fs::path> aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << "kept as it was";
    // Add is called once per case: a second call would leave a history.json.bak, and the next case
    // would be restored from it instead of starting over.
    history.Add(Run("Pyro", 7));
    EXPECT_EQ(RunHistory(folder).Runs().size(), 1u) << "the game goes on and saves again";
    fs::remove(folder / "history.json");
  }
}

// A number out of its bounds marks the run damaged (the file then is), instead of reaching the
// panel as "Lv -2147483648" or standing as a best no run can beat.
TEST_F(RunHistoryTest, NumbersOutOfBoundsMakeARunDamaged) {
  struct Case {
    const char* name;
    const char* field;
    const char* value;
  };
  // 4294967296 is 2^32 and would wrap to a harmless-looking 0 if cut to 32 bits. 3e38 still fits a
  // float, so only a limit on a run's length stops it, while 1e300 fits only a double.
  const Case cases[] = {
      {"negative level", "level", "-2147483648"},
      {"level beyond int32", "level", "4294967296"},
      {"fractional score", "score", "1.5"},
      {"negative score", "score", "-1"},
      {"score beyond int32", "score", "2147483648"},
      {"seconds too large for a run", "seconds", "3e38"},
      {"seconds beyond float", "seconds", "1e300"},
      {"negative seconds", "seconds", "-1"},
      {"seconds not a number", "seconds", "\"long\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from a valid record leaves the replaced field as the only reason for a refusal.
    engine::Json run = Run("Pyro", 7).ToJson();
    run[c.field] = engine::Json::parse(c.value);
    EXPECT_FALSE(RunRecord::FromJson(run));
    for (const fs::path& old : Aside()) fs::remove(old);
    log.clear();
    std::ofstream(folder / "history.json") << engine::Json{{"format", 1}, {"runs", {run}}}.dump();
    EXPECT_TRUE(RunHistory(folder).Runs().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("run 1 is not a run record"), std::string::npos) << log[0];
    fs::remove(folder / "history.json");
  }
  // Both limits are inclusive: 2147483647 for the score and 1000000 for the seconds.
  EXPECT_TRUE(RunRecord::FromJson(Run("Pyro", 2147483647, 1e6f).ToJson())) << "the bounds themselves are fine";
}

// The backup written beside the history is read when the history is damaged: its runs come
// back, the damaged file is kept aside, and the backup stays as it was.
TEST_F(RunHistoryTest, ADamagedHistoryIsRestoredFromAWholeBackup) {
  {
    RunHistory history(folder);
    history.Add(Run("Pyro", 900));
    // This second save turns the file holding only the 900 run into the backup, so a restore loses
    // just the 40.
    history.Add(Run("Ranger", 40));
  }
  std::ifstream backupFile(folder / "history.json.bak");
  const std::string backup(std::istreambuf_iterator<char>(backupFile), {});
  std::ofstream(folder / "history.json") << "{\"runs\": [";
  RunHistory history(folder);
  ASSERT_EQ(history.Runs().size(), 1u) << "the backup holds the history before the last run";
  EXPECT_EQ(history.Runs().front().score, 900);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("is damaged (not valid JSON)"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("restored " + (folder / "history.json.bak").string()), std::string::npos) << log[0];
  ASSERT_EQ(Aside().size(), 1u);
  // Loading alone must already have put the backup's bytes back into history.json; no run has been
  // added since.
  std::ifstream restored(folder / "history.json"), keptBackup(folder / "history.json.bak");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(restored), {}), backup);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptBackup), {}), backup);
  history.Add(Run("Ranger", 41));
  EXPECT_EQ(RunHistory(folder).Runs().size(), 2u);
  EXPECT_EQ(log.size(), 1u);
}

// A history the system cannot read is left as it is; a history beside a store that does not
// hold the folder is read and never written.
TEST_F(RunHistoryTest, AnUnreadableOrBorrowedHistoryIsNeverWritten) {
  // The target is relative to the link's own folder, so the link points at itself. Opening it
  // fails even for root, which removed read permissions would not achieve.
  fs::create_symlink("history.json", folder / "history.json");  // a link that loops
  {
    RunHistory history(folder);
    history.Add(Run("Pyro", 5));
    EXPECT_EQ(history.Runs().size(), 1u) << "the session's runs are kept in memory";
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Too many levels of symbolic links"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("left as it is"), std::string::npos) << log[0];
  // is_symlink looks at the link without following it, so this shows that Add did not replace it
  // with a real file.
  EXPECT_TRUE(fs::is_symlink(folder / "history.json"));
  EXPECT_TRUE(Aside().empty());

  fs::remove(folder / "history.json");
  RunHistory(folder).Add(Run("Pyro", 5));
  RunHistory borrowed(folder, false);
  borrowed.Add(Run("Pyro", 6));
  EXPECT_EQ(RunHistory(folder).Runs().size(), 1u);
}

TEST_F(RunHistoryTest, WithoutAFolderTheHistoryLivesInMemory) {
  // Braces are needed: with parentheses this line would declare a function.
  RunHistory history{fs::path()};
  history.Add(Run("Pyro", 3));
  EXPECT_EQ(history.Runs().size(), 1u);
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RunHistoryTest, ThePanelListsEachCharactersBestAndTheLatestRunsNewestFirst) {
  RunHistory history{fs::path()};
  EXPECT_EQ(HistoryPanel::RecentText(history), "No runs yet");
  // Odd runs are Pyro's and end at 110 points, even ones Ranger's and end at 120; 61 seconds print
  // as 1:01.
  for (int i = 1; i <= 12; ++i) history.Add(Run(i % 2 ? "Pyro" : "Ranger", i * 10, 61));
  EXPECT_EQ(HistoryPanel::BestText(history),
            "Pyro   1:01   Lv 3   Score 110   2026-12-24\nRanger   1:01   Lv 3   Score 120   2026-12-24");
  const std::string recent = HistoryPanel::RecentText(history);
  EXPECT_EQ(recent.substr(0, recent.find('\n')), "2026-12-24   Ranger   1:01   Lv 3   Score 120   crystal destroyed");
  // The last line has no newline, hence the + 1. The loop's 12 runs must not be fewer than
  // kRecentShown, so raising that constant past 12 needs more runs here.
  EXPECT_EQ(std::count(recent.begin(), recent.end(), '\n') + 1, static_cast<long>(HistoryPanel::kRecentShown));
}

}  // namespace
}  // namespace game
