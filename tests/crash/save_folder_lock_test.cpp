// Two games on one save folder: the one that came second reads the progress and saves nothing,
// the first loses nothing, and a holder that is killed frees the folder at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"

namespace crash {
namespace {
namespace fs = std::filesystem;

class SaveFolderLockTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shardkeep-lock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "save";
    ASSERT_EQ(::pipe(ready_), 0);
    ASSERT_EQ(::pipe(go_), 0);
    previousSink_ = engine::Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(std::move(previousSink_));
    for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) ::close(fd);
    fs::remove_all(root_);
  }

  // The first game: opens the store, pays 100 gold, says so, and on the word pays 50 more and
  // ends (or is killed before).
  pid_t StartFirstGame() {
    const pid_t child = ::fork();
    if (child != 0) return child;
    engine::KeyValueStore store(folder_);
    store.SetInt("Gold", 100);
    char byte = 1;
    if (::write(ready_[1], &byte, 1) != 1 || ::read(go_[0], &byte, 1) != 1) ::_exit(3);
    store.SetInt("Gold", 150);
    ::_exit(store.GetInt("Gold") == 150 ? 0 : 4);
  }
  bool AwaitReady() {
    char byte = 0;
    return ::read(ready_[0], &byte, 1) == 1;
  }
  void Go() {
    char byte = 1;
    ASSERT_EQ(::write(go_[1], &byte, 1), 1);
  }

  fs::path root_, folder_;
  int ready_[2] = {-1, -1}, go_[2] = {-1, -1};
  std::vector<std::string> log_;
  engine::Log::Sink previousSink_;
};

TEST_F(SaveFolderLockTest, TheSecondGameSavesNothingAndTheFirstLosesNothing) {
  const pid_t first = StartFirstGame();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(AwaitReady());
  {
    engine::KeyValueStore second(folder_);
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_FALSE(second.writesToDisk());
    EXPECT_EQ(second.GetInt("Gold"), 100) << "the second game reads the saved progress";
    second.SetInt("Gold", 2403);  // its own run's pay, and a purchase
    second.SetInt("风暴", 1);
    EXPECT_EQ(second.GetInt("Gold"), 2403) << "and plays on with its own in memory";
    ASSERT_EQ(log_.size(), 1u) << "one line, at the start";
    EXPECT_NE(log_[0].find("is in use by process " + std::to_string(first)), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("saves nothing"), std::string::npos) << log_[0];
    Go();
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const engine::KeyValueStore::EntryMap expected = {{"Gold", 150}};
  EXPECT_EQ(engine::KeyValueStore(folder_).Entries(), expected) << "the first game's last save stands";
}

TEST_F(SaveFolderLockTest, AKilledHolderFreesTheFolder) {
  const pid_t first = StartFirstGame();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(AwaitReady());
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  engine::KeyValueStore next(folder_);
  EXPECT_FALSE(next.heldElsewhere());
  EXPECT_EQ(next.GetInt("Gold"), 100);
  next.SetInt("Gold", 101);
  EXPECT_TRUE(log_.empty()) << log_.front();
  const engine::KeyValueStore::EntryMap expected = {{"Gold", 101}};
  EXPECT_EQ(next.Entries(), expected);
}

}  // namespace
}  // namespace crash
