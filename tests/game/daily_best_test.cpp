#include "game/stats/daily_best.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/stats/daily_panel.h"
#include "tests/temp_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kToday = "2026-12-24";

class DailyBestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.path();
    fs::create_directories(folder / DailyBest::kFolder);
    previous = engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(std::move(previous));
  }
  // Each attempt's recording names it, so the kept one can be told apart.
  static DailyAttempt Attempt(float seconds, int score, const std::string& name = "attempt") {
    engine::Json recording{{"dataVersion", "v"}, {"start", {{"scene", "game"}}}, {"events", engine::Json::array({{{"at", 0.5}, {"key", "D"}, {"down", true}}})}};
    recording["name"] = name;
    return {kToday, seconds, score, 3, recording};
  }
  fs::path DayFile(const std::string& date) const { return folder / DailyBest::kFolder / (date + ".json"); }
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder / DailyBest::kFolder))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    return found;
  }

  test_support::TempFolder temp{"shardkeep-daily"};
  fs::path folder;
  std::vector<std::string> log;
  engine::Log::Sink previous;
};

// The day's best is the longest survival, then the higher score; anything else leaves the kept
// attempt (and its file) alone.
TEST_F(DailyBestTest, KeepsOnlyAnAttemptThatBeatsTheDaysBest) {
  struct Case {
    float seconds;
    int score;
    bool kept;
    const char* why;
  };
  const Case cases[] = {
      {100, 50, true, "the first attempt of the day"},
      {90, 900, false, "a shorter run, whatever its score"},
      {100, 50, false, "a tie is no better"},
      {100, 49, false, "as long, a lower score"},
      {100, 51, true, "as long, a higher score"},
      {140, 1, true, "a longer run, whatever its score"},
  };
  // The rows build on each other, as the folder is not emptied between them: after row four the
  // best is still 100 s with 50 points, row five makes it 51, and row six replaces it with 140 s
  // and 1 point.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DailyBest best(folder, kToday);
    // Copied before the offer. The first row is kept, so this empty value is never dereferenced
    // below.
    const std::optional<DailyAttempt> before = best.best();
    EXPECT_EQ(best.Offer(Attempt(c.seconds, c.score, c.why)), c.kept);
    DailyBest reloaded(folder, kToday);
    ASSERT_TRUE(reloaded.best());
    // Either branch yields a temporary, which the const reference keeps alive until the end of
    // this pass.
    const DailyAttempt& expected = c.kept ? Attempt(c.seconds, c.score, c.why) : *before;
    EXPECT_FLOAT_EQ(reloaded.best()->seconds, expected.seconds);
    EXPECT_EQ(reloaded.best()->score, expected.score);
    EXPECT_EQ(reloaded.best()->recording, expected.recording) << "the kept recording comes back as it was";
  }
  EXPECT_TRUE(log.empty());
}

// A day file that cannot be ours is moved aside with one line; the day starts without a best and
// the next attempt is kept as usual.
TEST_F(DailyBestTest, ADamagedDayFileIsKeptAsideAndTheDayStartsOver) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"{\"events\": [", "not valid JSON"},
      {"[1, 2]", "not a daily attempt"},
      {"{\"events\": [], \"about\": {\"date\": \"2026-12-24\", \"seconds\": 5, \"score\": 1, \"level\": 1}}",
       "not a daily attempt"},
      {"{\"dataVersion\": \"v\", \"start\": {}, \"events\": [], \"about\": {\"date\": \"2026-12-24\", \"seconds\": \"long\", \"score\": 1, \"level\": 1}}",
       "not a daily attempt"},
      {"{\"dataVersion\": \"v\", \"start\": {}, \"events\": [], \"about\": {\"date\": \"2026-12-01\", \"seconds\": 5, \"score\": 1, \"level\": 1}}",
       "an attempt of 2026-12-01, not of 2026-12-24"},
      // A best no run could ever beat, and numbers that would reach the panel as garbage.
      {"{\"dataVersion\": \"v\", \"start\": {}, \"events\": [], \"about\": {\"date\": \"2026-12-24\", \"seconds\": 3e38, \"score\": 1, \"level\": 1}}",
       "not a daily attempt"},
      {"{\"dataVersion\": \"v\", \"start\": {}, \"events\": [], \"about\": {\"date\": \"2026-12-24\", \"seconds\": 5, \"score\": -1, \"level\": 1}}",
       "not a daily attempt"},
      {"{\"dataVersion\": \"v\", \"start\": {}, \"events\": [], \"about\": {\"date\": \"2026-12-24\", \"seconds\": 5, \"score\": 1, \"level\": 1e300}}",
       "not a daily attempt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.clear();
    for (const fs::path& aside : Aside()) fs::remove(aside);
    std::ofstream(DayFile(kToday)) << c.text;
    DailyBest best(folder, kToday);
    EXPECT_FALSE(best.best());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(std::string("is damaged (") + c.problem + ")"), std::string::npos) << log[0];
    ASSERT_EQ(Aside().size(), 1u);
    std::ifstream aside(Aside().front());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text) << "the damaged file is kept whole";
    EXPECT_TRUE(best.Offer(Attempt(10, 1)));
    EXPECT_TRUE(DailyBest(folder, kToday).best());
    fs::remove(DayFile(kToday));
  }
}

// 100,000 nested brackets (200 KB) used to overflow the stack in the reader's copy of the file,
// each time the panel opened; now they are refused before anything is parsed or copied.
TEST_F(DailyBestTest, ADeeplyNestedDayFileIsRefusedBeforeItIsCopied) {
  const std::string deep = "{\"dataVersion\": \"v\", \"start\": {}, \"about\": {\"date\": \"2026-12-24\", \"seconds\": 5, "
                           "\"score\": 1, \"level\": 1}, \"events\": [" +
                           std::string(100000, '[') + std::string(100000, ']') + "]}";
  std::ofstream(DayFile(kToday)) << deep;
  DailyBest best(folder, kToday);
  EXPECT_FALSE(best.best());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("nested deeper than 128 levels"), std::string::npos) << log[0];

  // A parsed document as deep is refused by the reader itself.
  engine::Json file = Attempt(5, 1).ToJson();
  engine::Json* inner = &file["events"];
  for (int level = 0; level < 200; ++level) {
    inner->push_back(engine::Json::array());
    inner = &inner->back();
  }
  EXPECT_FALSE(DailyAttempt::FromJson(file));
}

// The day's backup is read when its file is damaged, as the store's and the history's are.
TEST_F(DailyBestTest, ADamagedDayFileIsRestoredFromAWholeBackup) {
  {
    DailyBest best(folder, kToday);
    best.Offer(Attempt(50, 1, "first"));
    best.Offer(Attempt(60, 1, "second"));
  }
  std::ofstream(DayFile(kToday)) << "{\"events\": [";
  DailyBest best(folder, kToday);
  ASSERT_TRUE(best.best());
  EXPECT_EQ(best.best()->recording["name"], "first");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("restored"), std::string::npos) << log[0];
  EXPECT_EQ(Aside().size(), 1u);
  EXPECT_EQ(DailyBest(folder, kToday).best()->recording["name"], "first") << "the repair is on disk";
}

// A `daily` that is a link to another folder is not the game's: nothing is written through it,
// and the other folder's dated files are never pruned.
TEST_F(DailyBestTest, ALinkedDailyFolderIsNeitherWrittenNorPruned) {
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(elsewhere);
  for (int day = 10; day <= 20; ++day) std::ofstream(elsewhere / ("2026-12-" + std::to_string(day) + ".json")) << "{}";
  fs::remove_all(folder / DailyBest::kFolder);
  fs::create_directory_symlink(elsewhere, folder / DailyBest::kFolder);
  DailyBest best(folder, "2026-12-21");
  EXPECT_TRUE(best.Offer(Attempt(10, 1)));
  EXPECT_TRUE(best.best()) << "kept in memory";
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 11);
  EXPECT_FALSE(fs::exists(elsewhere / "2026-12-21.json"));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("not a folder of its own"), std::string::npos) << log[0];
}

// Saving a day keeps the latest seven days; older days go, with their backups.
TEST_F(DailyBestTest, SavingPrunesTheOlderDays) {
  for (int day = 10; day <= 20; ++day) std::ofstream(DayFile("2026-12-" + std::to_string(day))) << "{}";
  std::ofstream(DayFile("2026-12-10").string() + ".bak") << "{}";
  std::ofstream(folder / DailyBest::kFolder / "notes.txt") << "mine";
  // An old day's name on a link to the player's own file: the link is not a day to prune.
  std::ofstream(folder / "mine.json") << "keep";
  fs::create_symlink(folder / "mine.json", DayFile("2026-12-01"));
  DailyBest(folder, "2026-12-21").Offer(Attempt(10, 1));
  EXPECT_TRUE(fs::exists(folder / "mine.json"));
  fs::remove(DayFile("2026-12-01"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder / DailyBest::kFolder)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  const std::vector<std::string> expected = {"2026-12-15.json", "2026-12-16.json", "2026-12-17.json", "2026-12-18.json",
                                             "2026-12-19.json", "2026-12-20.json", "2026-12-21.json", "notes.txt"};
  EXPECT_EQ(left, expected);
}

TEST(DailyPanelText, SaysTheBestOrThatThereIsNone) {
  EXPECT_EQ(DailyPanel::BestText(std::nullopt), "No attempt yet today");
  // 252.5 s is 4 minutes and 12.5 s; the half second is dropped, not rounded up.
  EXPECT_EQ(DailyPanel::BestText(DailyAttempt{kToday, 252.5f, 1234, 8, {}}), "Best today: 4:12   Score 1234   Level 8");
}

}  // namespace
}  // namespace game
