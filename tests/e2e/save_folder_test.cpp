// The save folder through the real executable: a --replay pays nothing and writes nothing, however
// often it is played, and a headless run refuses a folder another Shardkeep is writing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dump_reading.h"
#include "test_folder.h"

namespace {

using e2e::Json;
namespace fs = std::filesystem;

constexpr const char* kPlayersSave = "{\n  \"Gold\": 587,\n  \"Ranger\": 1\n}\n";

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file below `folder` with its bytes, the lock file aside.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != "prefs.lock")
      files[fs::relative(entry.path(), folder).string()] = Text(entry.path());
  return files;
}

class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = e2e::TestFolder() / "save_folder";
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The exit code; standard error lands in `errors`.
  int RunGame(const std::string& arguments, std::string& errors) const {
    const fs::path errorFile = folder / "stderr.txt";
    const std::string command =
        std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless " + arguments + " 2>'" + errorFile.string() + "'";
    const int status = std::system(command.c_str());
    errors = Text(errorFile);
    return WEXITSTATUS(status);
  }
  fs::path PlayersFolder(const std::string& name) const {
    const fs::path save = folder / name;
    fs::create_directories(save);
    std::ofstream(save / "prefs.json") << kPlayersSave;
    return save;
  }
  std::string In(const fs::path& path) const { return "'" + path.string() + "'"; }

  fs::path folder;
};

// A recorded bot run paid its score into its own folder; replayed into the player's
// folder it paid the same again each time (587 -> 1,174 -> 1,761); twice show it pays nothing now.
TEST_F(SaveFolder, AReplayPaysNothingAndWritesNothing) {
  const fs::path recordedIn = PlayersFolder("recorded");
  std::string errors;
  ASSERT_EQ(RunGame("--seed 3 --scene game --autoplay --save-dir " + In(recordedIn) + " --record " + In(folder / "run.json") +
                        " --report " + In(folder / "report.json"),
                    errors),
            0)
      << errors;
  std::ifstream reportFile(folder / "report.json");
  const Json report = Json::parse(reportFile);
  std::ifstream recordedFile(recordedIn / "prefs.json");
  ASSERT_GT(Json::parse(recordedFile)["Gold"].get<int>(), 587) << "the recorded run paid gold into its own folder";

  const fs::path player = PlayersFolder("player");
  const auto before = Contents(player);
  const std::string frames = std::to_string(report["frames"].get<int>() + 60);
  for (int replay = 1; replay <= 2; ++replay) {
    SCOPED_TRACE("replay " + std::to_string(replay));
    ASSERT_EQ(RunGame("--seed 3 --scene game --frames " + frames + " --save-dir " + In(player) + " --replay " + In(folder / "run.json"), errors), 0)
        << errors;
    EXPECT_EQ(Contents(player), before) << "no gold, no history, no settings, no backup";
  }
}

// Another game holds the folder (here: this test, as a running game does): a headless run that
// would write it refuses with exit 2, and writes nothing; a replay may share it.
TEST_F(SaveFolder, AHeadlessRunRefusesAFolderAnotherGameHolds) {
  const fs::path save = PlayersFolder("held");
  const int lock = ::open((save / "prefs.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  std::ofstream(save / "prefs.lock") << ::getpid() << "\n";
  const auto before = Contents(save);

  std::string errors;
  EXPECT_EQ(RunGame("--autoplay --seed 1 --scene game --seconds 5 --save-dir " + In(save), errors), 2);
  EXPECT_EQ(errors, "shardkeep: the save folder " + save.string() + " is in use by process " + std::to_string(::getpid()) +
                        " (another Shardkeep is running on it); give --save-dir another folder\n");
  EXPECT_EQ(Contents(save), before);

  EXPECT_EQ(RunGame("--scene sandbox --frames 5 --save-dir " + In(save) + " --replay '" + E2E_DIR + "/sandbox_walk_and_fire.json'",
                    errors),
            0)
      << errors;
  EXPECT_EQ(Contents(save), before);
  ::close(lock);

  EXPECT_EQ(RunGame("--autoplay --seed 1 --scene game --seconds 5 --save-dir " + In(save), errors), 0) << errors;
}

}  // namespace
