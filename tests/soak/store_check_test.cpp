/*
 * Checks that a saved key-value store loads again with the values the running game holds. The
 * tests write through a live store, sometimes overwrite its files on disk, then pass that
 * still-open store to the checker and compare the problems reported. They work on real files in a
 * folder set up anew for each test.
 */
#include "soak/store_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/key_value_store.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name plus process id keeps tests running in parallel processes apart; clearing first
    // removes leftovers if an id is reused.
    folder = fs::temp_directory_path() /
             ("soak-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  void Overwrite(const std::string& file, const std::string& text) {
    std::ofstream(folder / file, std::ios::binary | std::ios::trunc) << text;
  }

  fs::path folder;
};

TEST_F(Store, AStoreThatLoadsAsTheGameLeftItPasses) {
  engine::KeyValueStore live(folder);
  live.SetInt("Gold", 120);
  live.SetInt("Ranger", 1);
  EXPECT_TRUE(StoreCheck(folder).Problems(live).empty());
  EXPECT_TRUE(StoreCheck(fs::path()).Problems(engine::KeyValueStore(fs::path())).empty()) << "memory only";
}

TEST_F(Store, ACorruptedStoreFailsNamingTheFileAndWhatWasLost) {
  StoreCheck check(folder);
  engine::KeyValueStore live(folder);
  live.SetInt("Gold", 120);
  // The second write leaves 120 in the backup and 150 in memory, so the fallback shows up as a
  // lost value.
  live.SetInt("Gold", 150);
  Overwrite("prefs.json", "{\"Gold\": 1");  // cut short behind the game's back

  std::vector<std::string> problems = check.Problems(live);
  // Asserts rather than expects, because the indexing below needs both entries.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], (folder / "prefs.json").string() + ": \"Gold\" is 120 when loaded again, 150 in the game")
      << "the backup is what loads";
  EXPECT_NE(problems[1].find("found damaged when loaded again"), std::string::npos) << problems[1];
  EXPECT_NE(problems[1].find((folder / "prefs.json").string() + " is damaged"), std::string::npos) << problems[1];
}

TEST_F(Store, DamageFoundBeforeTheCheckBeganIsNotCountedButADamagedHistoryIs) {
  // Must exist before the checker is constructed, since only later damage counts; hence one
  // problem below, not two.
  Overwrite("prefs.json.damaged-1", "old");
  StoreCheck check(folder);
  engine::KeyValueStore live(folder);
  live.SetInt("Gold", 5);
  Overwrite("history.json", "not a history");

  std::vector<std::string> problems = check.Problems(live);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find((folder / "history.json").string() + " is damaged"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace soak
