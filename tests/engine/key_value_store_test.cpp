#include "engine/core/key_value_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the bytes as they are, which matters for the cases with zero bytes and
  // invalid UTF-8. A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before a store opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// Every test gets a fresh folder and captures the diagnostic log.
class KeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shardkeep-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previousSink_ = Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so the previous one goes back before log_ is destroyed.
    Log::SetSink(std::move(previousSink_));
    fs::remove_all(root_);
  }

  // A store folder holding {"Gold": 6} with {"Gold": 5} as its backup.
  fs::path FolderWithTwoSaves(std::string_view name) {
    const fs::path folder = root_ / name;
    // The second write is what turns 5 into the backup. The store is gone on return, so a caller
    // can change the files without a live instance in the way.
    KeyValueStore store(folder);
    store.SetInt("Gold", 5);
    store.SetInt("Gold", 6);
    return folder;
  }

  static std::vector<fs::path> DamagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // The marker may stand anywhere in the name, so set-aside copies of the store and of its
      // backup are both found.
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  fs::path root_;
  std::vector<std::string> log_;
  Log::Sink previousSink_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveIntoTheNextInstanceInAStableFile) {
  const fs::path folder = root_ / "not" / "yet" / "there";
  {
    KeyValueStore store(folder);
    // The folder is made at once, for its lock; the store's file comes with the first write.
    EXPECT_TRUE(fs::exists(folder / "prefs.lock"));
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));
    store.SetInt("Gold", 120);
    store.SetInt("游侠", 1);
    store.SetInt("Debt", INT_MIN);
    store.SetInt("Cap", INT_MAX);
    store.SetInt("Spent", 3);
    store.DeleteKey("Spent");
  }
  const KeyValueStore reloaded(folder);
  const KeyValueStore::EntryMap expected = {
      {"Cap", INT_MAX}, {"Debt", INT_MIN}, {"Gold", 120}, {"游侠", 1}};
  EXPECT_EQ(reloaded.Entries(), expected);
  EXPECT_FALSE(reloaded.HasKey("Spent"));
  EXPECT_EQ(reloaded.GetInt("Spent", 7), 7);
  EXPECT_EQ(ReadFile(folder / "prefs.json"),
            "{\n  \"Cap\": 2147483647,\n  \"Debt\": -2147483648,\n  \"Gold\": 120,\n"
            "  \"游侠\": 1\n}\n");
  EXPECT_TRUE(log_.empty());
}

// A purchase changes its price and what it bought together: one write, never one without the
// other; a batch that changes nothing writes nothing.
TEST_F(KeyValueStoreTest, SeveralValuesGoInOneWrite) {
  const fs::path folder = root_ / "batch";
  int writes = 0;
  {
    KeyValueStore store(folder);
    store.SetInt("Gold", 900);
    store.SetWriteObserver([&](KeyValueStore::WriteStep step) { writes += step == KeyValueStore::WriteStep::kStoreRenamed; });
    store.SetInts({{"Gold", 400}, {"Pyro", 1}, {"Forge.Damage.paid", 500}});
    EXPECT_EQ(writes, 1);
    store.SetInts({{"Gold", 400}, {"Pyro", 1}});
    EXPECT_EQ(writes, 1);
  }
  const KeyValueStore reloaded(folder);
  const KeyValueStore::EntryMap expected = {{"Forge.Damage.paid", 500}, {"Gold", 400}, {"Pyro", 1}};
  EXPECT_EQ(reloaded.Entries(), expected);
}

// A watched replay pays gold and may touch settings: nothing of it reaches the files, and every
// entry is back as it was when the watch ends; writes after it are saved again.
TEST_F(KeyValueStoreTest, AScratchSessionWritesNothingAndIsUndoneAtItsEnd) {
  const fs::path folder = FolderWithTwoSaves("scratch");
  KeyValueStore store(folder);
  store.SetInt("Ranger", 1);
  const KeyValueStore::EntryMap before = store.Entries();
  store.BeginScratch();
  EXPECT_TRUE(store.inScratch());
  // One changed, one added and one removed key: the end of the session has to undo all three kinds
  // of write.
  store.SetInt("Gold", 999);
  store.SetInt("Pyro", 1);
  store.DeleteKey("Ranger");
  EXPECT_EQ(store.GetInt("Gold"), 999) << "the watched run reads its own writes";
  // Read while the session is still open; a file that was written and then put back at the end
  // would otherwise pass unnoticed.
  const std::string during = ReadFile(folder / "prefs.json");
  store.EndScratch();
  EXPECT_FALSE(store.inScratch());
  EXPECT_EQ(store.Entries(), before);
  EXPECT_EQ(KeyValueStore(folder).Entries(), before) << "the file never saw the scratch writes";
  EXPECT_NE(during.find("\"Ranger\": 1"), std::string::npos);
  EXPECT_EQ(during.find("999"), std::string::npos);
  store.SetInt("Gold", 7);
  EXPECT_EQ(KeyValueStore(folder).GetInt("Gold"), 7);
  EXPECT_TRUE(log_.empty());
}

// The best run watched from within a --replay: the inner watch ends, the outer replay is still
// scratch, and only its own end lets writes through again.
TEST_F(KeyValueStoreTest, ScratchSessionsNestAndWritesResumeAfterTheOutermost) {
  const fs::path folder = FolderWithTwoSaves("nested scratch");
  KeyValueStore store(folder);
  store.BeginScratch();
  store.SetInt("Gold", 100);
  store.BeginScratch();
  store.SetInt("Gold", 200);
  store.EndScratch();
  EXPECT_EQ(store.GetInt("Gold"), 100) << "the inner watch is undone back to the replay's state";
  EXPECT_TRUE(store.inScratch());
  EXPECT_FALSE(store.writesToDisk());
  store.SetInt("Gold", 300);
  EXPECT_EQ(KeyValueStore(folder).GetInt("Gold"), 6);
  store.EndScratch();
  EXPECT_EQ(store.GetInt("Gold"), 6);
  EXPECT_TRUE(store.writesToDisk());
}

TEST_F(KeyValueStoreTest, EmptyFolderKeepsValuesInMemoryOnly) {
  // An empty folder switches saving off. It must not be taken as the working directory, where a
  // relative prefs.json would then appear.
  KeyValueStore store({});
  store.SetInt("Gold", 9);
  EXPECT_EQ(store.GetInt("Gold"), 9);
  EXPECT_TRUE(store.Folder().empty());
  EXPECT_FALSE(fs::exists("prefs.json"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(KeyValueStoreTest, CrashInTheMiddleOfAWriteLosesNoCompleteSave) {
  struct Case {
    const char* name;
    const char* damagedFile;
    int expectedGold;
    std::size_t expectedLogLines;
  };
  const Case cases[] = {
      {"half-written temporary", "prefs.json.tmp", 6, 0},
      {"half-made backup", "prefs.json.bak.tmp", 6, 0},
      {"another process's temporary", "prefs.json.tmp-4242", 6, 0},
      {"another process's backup temporary", "prefs.json.bak.tmp-4242", 6, 0},
      {"truncated store", "prefs.json", 5, 1},  // the backup holds the save before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    const fs::path folder = FolderWithTwoSaves(c.name);
    const std::string complete = ReadFile(folder / "prefs.json");
    WriteFile(folder / c.damagedFile, complete.substr(0, complete.size() / 2));

    const KeyValueStore store(folder);
    EXPECT_EQ(store.GetInt("Gold"), c.expectedGold);
    EXPECT_EQ(log_.size(), c.expectedLogLines);
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left over: " << entry.path();
  }
}

TEST_F(KeyValueStoreTest, DamagedStoreIsSetAsideAndTheBackupRestored) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"not json", "Gold=6", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"trailing bytes", R"({"Gold": 6} x)", "not valid JSON"},
      {"binary", std::string("\0\xff\xfe{", 4), "not valid JSON"},
      {"invalid utf-8 key", "{\"\xff\": 6}", "not valid JSON"},
      {"deep nesting", std::string(100000, '['), "nested deeper than 128 levels"},
      {"deep but whole", std::string(129, '[') + std::string(129, ']'), "nested deeper than 128 levels"},
      {"array", "[6]", "not a JSON object"},
      {"fraction", R"({"Gold": 6.5})", "not an integer"},
      {"string", R"({"Gold": "6"})", "not an integer"},
      {"beyond 64 bits", R"({"Gold": 18446744073709551616})", "not an integer"},
      {"oversized", std::string(KeyValueStore::kMaxFileBytes + 1, ' '), "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    const fs::path folder = FolderWithTwoSaves(c.name);
    WriteFile(folder / "prefs.json", c.bytes);

    EXPECT_EQ(KeyValueStore(folder).GetInt("Gold"), 5);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find((folder / "prefs.json").string() + " is damaged"), std::string::npos)
        << log_[0];
    EXPECT_NE(log_[0].find(c.problem), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("prefs.json.bak"), std::string::npos) << log_[0];
    const std::vector<fs::path> damaged = DamagedFiles(folder);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadFile(damaged[0]), c.bytes);

    // The restored store is whole again: the next start is quiet.
    EXPECT_EQ(KeyValueStore(folder).GetInt("Gold"), 5);
    EXPECT_EQ(log_.size(), 1u);
  }
}

// A value past the int range is a balance that grew too large, not a damaged file: it is read
// as the nearest int, in one log line, and the rest of the store stays.
TEST_F(KeyValueStoreTest, ValuesBeyondTheIntRangeAreReadAsTheNearestInt) {
  struct Case {
    const char* name;
    const char* bytes;
    int gold;
  };
  const Case cases[] = {
      {"above int", R"({"Gold": 2147483648, "Ranger": 1})", INT_MAX},
      {"far above int", R"({"Gold": 9223372036854775807, "Ranger": 1})", INT_MAX},
      {"unsigned 64 bits", R"({"Gold": 18446744073709551615, "Ranger": 1})", INT_MAX},
      {"below int", R"({"Gold": -2147483649, "Ranger": 1})", INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    const fs::path folder = FolderWithTwoSaves(c.name);
    WriteFile(folder / "prefs.json", c.bytes);
    const KeyValueStore store(folder);
    EXPECT_EQ(store.GetInt("Gold"), c.gold);
    EXPECT_EQ(store.GetInt("Ranger"), 1);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("\"Gold\""), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("nearest int"), std::string::npos) << log_[0];
    EXPECT_TRUE(DamagedFiles(folder).empty());
  }
}

// Loading repairs only forwards: whatever moment a repair is stopped at, the next start finds
// the damaged file or the repaired one, and the whole backup beside it.
TEST_F(KeyValueStoreTest, AMissingStoreBesideItsBackupIsRestoredAndSaidSo) {
  const fs::path folder = FolderWithTwoSaves("missing");
  const std::string backup = ReadFile(folder / "prefs.json.bak");
  fs::remove(folder / "prefs.json");
  EXPECT_EQ(KeyValueStore(folder).GetInt("Gold"), 5);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("prefs.json is missing; restoring the values of"), std::string::npos) << log_[0];
  EXPECT_EQ(ReadFile(folder / "prefs.json"), backup);
  EXPECT_EQ(ReadFile(folder / "prefs.json.bak"), backup) << "the restore leaves the backup as it was";
  EXPECT_EQ(KeyValueStore(folder).GetInt("Gold"), 5);
  EXPECT_EQ(log_.size(), 1u) << "the restored store loads quietly";
}

TEST_F(KeyValueStoreTest, TheRepairWritesTheBackupBackBeforeAnythingIsMoved) {
  const fs::path folder = FolderWithTwoSaves("repair order");
  const std::string backup = ReadFile(folder / "prefs.json.bak");
  WriteFile(folder / "prefs.json", "{\"Gold\": ");
  std::vector<std::string> seen;
  KeyValueStore store(folder, [&](KeyValueStore::WriteStep step) {
    // At every step of the repair the store's name holds the damaged file or the repaired one,
    // and the backup is the good one.
    if (step == KeyValueStore::WriteStep::kBackupLinked || step == KeyValueStore::WriteStep::kBackupRenamed)
      seen.push_back("the repair replaced the backup");
    if (!fs::exists(folder / "prefs.json")) seen.push_back("prefs.json missing");
    if (ReadFile(folder / "prefs.json.bak") != backup) seen.push_back("the backup changed");
  });
  EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_EQ(store.GetInt("Gold"), 5);
  EXPECT_EQ(ReadFile(folder / "prefs.json"), backup);
  ASSERT_EQ(DamagedFiles(folder).size(), 1u);
  EXPECT_EQ(ReadFile(DamagedFiles(folder)[0]), "{\"Gold\": ");
}

// A file the system refuses to read may be whole: it is never called damaged, moved or written
// over; the game plays on in memory and the log says why.
TEST_F(KeyValueStoreTest, AnUnreadableStoreIsLeftAsItIsAndTheGamePlaysInMemory) {
  struct Case {
    const char* name;
    const char* reason;
    bool (*makeUnreadable)(const fs::path& file);
  };
  const Case cases[] = {
      {"a link that loops", "Too many levels of symbolic links",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_symlink(file.filename(), file);
         return true;
       }},
      {"permission denied", "Permission denied",
       [](const fs::path& file) {
         fs::permissions(file, fs::perms::none);
         return ::access(file.c_str(), R_OK) != 0;  // root reads anything: not this case then
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    const fs::path folder = FolderWithTwoSaves(c.name);
    if (!c.makeUnreadable(folder / "prefs.json")) continue;
    const std::string backup = ReadFile(folder / "prefs.json.bak");
    {
      KeyValueStore store(folder);
      EXPECT_EQ(store.GetInt("Gold"), 5) << "the backup's values are played";
      EXPECT_FALSE(store.writesToDisk());
      store.SetInt("Gold", 99);
      EXPECT_EQ(store.GetInt("Gold"), 99);
    }
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(c.reason), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("left as it is"), std::string::npos) << log_[0];
    EXPECT_EQ(log_[0].find("damaged"), std::string::npos) << log_[0];
    EXPECT_TRUE(DamagedFiles(folder).empty());
    EXPECT_EQ(ReadFile(folder / "prefs.json.bak"), backup);
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "prefs.json")));
    std::error_code ignored;  // so that the folder can be removed; a looping link has no permissions to give
    fs::permissions(folder / "prefs.json", fs::perms::owner_read | fs::perms::owner_write, ignored);
  }
}

// A save folder whose name the system refuses says so, instead of calling the store damaged.
TEST_F(KeyValueStoreTest, AFolderNameTooLongIsReportedAsSuch) {
  const fs::path folder = root_ / std::string(300, 'd');
  KeyValueStore store(folder);
  store.SetInt("Gold", 1);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("could not save"), std::string::npos) << log_[0];
  EXPECT_NE(log_[0].find("File name too long"), std::string::npos) << log_[0];
  EXPECT_EQ(log_[0].find("damaged"), std::string::npos) << log_[0];
}

// One writer per folder, in one process as across processes (tests/crash has the latter): the
// second store reads what is saved and writes nothing, once said.
TEST_F(KeyValueStoreTest, ASecondStoreOnTheFolderReadsButSavesNothing) {
  const fs::path folder = FolderWithTwoSaves("two stores");
  KeyValueStore first(folder);
  {
    KeyValueStore second(folder);
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_FALSE(second.writesToDisk());
    EXPECT_EQ(second.GetInt("Gold"), 6);
    second.SetInt("Gold", 1000);
    second.SetInt("Gold", 1001);
    EXPECT_EQ(second.GetInt("Gold"), 1001);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("another store of this process"), std::string::npos) << log_[0];
  }
  first.SetInt("Gold", 7);
  EXPECT_FALSE(first.heldElsewhere());
  const KeyValueStore::EntryMap expected = {{"Gold", 7}};
  EXPECT_EQ(first.Entries(), expected);
  EXPECT_NE(ReadFile(folder / "prefs.json").find("\"Gold\": 7"), std::string::npos);
}

TEST_F(KeyValueStoreTest, DamagedStoreAndBackupStartEmptyAndKeepEveryDamagedFile) {
  const fs::path folder = root_ / "save";
  fs::create_directories(folder);
  WriteFile(folder / "prefs.json", "{\"Gold\": ");
  // This is valid JSON but not an object, so the backup is refused too and nothing is left to
  // restore.
  WriteFile(folder / "prefs.json.bak", "[]");
  {
    KeyValueStore store(folder);
    EXPECT_TRUE(store.Entries().empty());
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].find("prefs.json is damaged"), std::string::npos) << log_[0];
    EXPECT_NE(log_[1].find("prefs.json.bak is damaged"), std::string::npos) << log_[1];
    // Makes a new prefs.json. No good save came before it, so after the next damage there is again
    // no backup to use, and that start adds just one line.
    store.SetInt("Gold", 3);
  }
  // Damaged again within the same second: the earlier damaged copy must not be overwritten.
  WriteFile(folder / "prefs.json", "{\"Gold\": 3");
  EXPECT_TRUE(KeyValueStore(folder).Entries().empty());
  EXPECT_EQ(log_.size(), 3u);

  std::vector<std::string> contents;
  for (const fs::path& path : DamagedFiles(folder)) contents.push_back(ReadFile(path));
  // Directory order is not specified, so the contents are sorted: '[' comes before '{', and the
  // shorter text before the longer one that begins with it.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"[]", "{\"Gold\": ", "{\"Gold\": 3"}));
}

TEST_F(KeyValueStoreTest, FailedWritesKeepValuesInMemoryAndReportOnce) {
  // A regular file where a folder should be: no write can succeed, even as root.
  const fs::path blocker = root_ / "blocker";
  WriteFile(blocker, "");
  const fs::path folder = blocker / "save";
  KeyValueStore store(folder);
  store.SetInt("Gold", 10);
  // This write fails like the one before it, but only the first failure is logged.
  store.SetInt("Ranger", 1);
  EXPECT_EQ(store.GetInt("Gold"), 10);
  EXPECT_EQ(store.GetInt("Ranger"), 1);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("could not save " + (folder / "prefs.json").string()), std::string::npos)
      << log_[0];
  EXPECT_NE(log_[0].find("Not a directory"), std::string::npos) << log_[0];

  // Once the folder can be made, the next write saves everything held in memory.
  fs::remove(blocker);
  // The value is the same as the one in memory, yet the write must not be skipped. It saves the
  // whole map, so Ranger, whose own write failed, reaches the file as well.
  store.SetInt("Gold", 10);
  const KeyValueStore::EntryMap expected = {{"Gold", 10}, {"Ranger", 1}};
  EXPECT_EQ(KeyValueStore(folder).Entries(), expected);
  EXPECT_EQ(log_.size(), 1u);
}

TEST(KeyValueStoreFolderTest, DefaultFolderFollowsTheDataHomeConvention) {
  struct Case {
    std::optional<std::string> dataHome, home;
    fs::path expected;
  };
  // A relative or empty XDG_DATA_HOME counts as unset and gives way to .local/share under HOME.
  // With neither variable the result is an empty path, which a store takes as memory only.
  const Case cases[] = {
      {"/data", "/home/ada", "/data/shardkeep"},
      {"relative/data", "/home/ada", "/home/ada/.local/share/shardkeep"},
      {"", "/home/ada", "/home/ada/.local/share/shardkeep"},
      {std::nullopt, "/home/ada", "/home/ada/.local/share/shardkeep"},
      {std::nullopt, std::nullopt, ""},
  };
  // Copies the value at once, because a later setenv may change the storage that getenv points to.
  // nullopt keeps an unset variable apart from an empty one, so that assign can restore either.
  const auto current = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto assign = [](const char* name, const std::optional<std::string>& value) {
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  };
  const std::optional<std::string> savedDataHome = current("XDG_DATA_HOME");
  const std::optional<std::string> savedHome = current("HOME");
  for (const Case& c : cases) {
    assign("XDG_DATA_HOME", c.dataHome);
    assign("HOME", c.home);
    EXPECT_EQ(KeyValueStore::DefaultFolder("shardkeep"), c.expected)
        << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)")
        << " HOME=" << c.home.value_or("(unset)");
  }
  // The environment belongs to the whole process, so tests that run later would otherwise see the
  // last row's values.
  assign("XDG_DATA_HOME", savedDataHome);
  assign("HOME", savedHome);
}

}  // namespace
}  // namespace engine
