// The monkey's run is determined by its seed: the same seed plays the same input into the same
// game, so a failure it reports can be played again.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the executable through the shell and gathers its exit code, its text and its dump into an
// Outcome. The test does this twice with seed 5 and once with seed 6, each in a folder of its own,
// then compares the runs by the fingerprint they log and, for the equal seeds, by the whole dump
// as well.
struct Outcome {
  int code = -1;
  std::string output;  // standard output and error
  std::string dump;
};

Outcome Monkey(const std::string& arguments, const fs::path& folder) {
  // The folder is emptied first, so a run cannot start from progress that an earlier one saved.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path outputFile = folder / "output.txt", dumpFile = folder / "dump.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' " + arguments + " --save-dir '" +
                              (folder / "save").string() + "' --dump '" + dumpFile.string() + "' >'" +
                              outputFile.string() + "' 2>&1";
  Outcome outcome;
  outcome.code = WEXITSTATUS(std::system(command.c_str()));
  std::ifstream output(outputFile), dump(dumpFile);
  outcome.output.assign(std::istreambuf_iterator<char>(output), {});
  outcome.dump.assign(std::istreambuf_iterator<char>(dump), {});
  return outcome;
}

// Gives the 16 hex digits after the label, or an empty string when the output has none. Two empty
// strings would compare equal, so the test asserts that the first run's is not empty before
// comparing.
std::string Fingerprint(const std::string& output) {
  std::smatch match;
  return std::regex_search(output, match, std::regex("input fingerprint ([0-9a-f]{16})")) ? match[1].str() : "";
}

TEST(MonkeyRun, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
  const fs::path folder = e2e::TestFolder();
  const Outcome first = Monkey("--monkey=5 --frames 1500", folder / "first");
  const Outcome again = Monkey("--monkey=5 --frames 1500", folder / "again");
  const Outcome other = Monkey("--monkey=6 --frames 1500", folder / "other");
  ASSERT_EQ(first.code, 0) << first.output;
  ASSERT_EQ(again.code, 0) << again.output;
  ASSERT_EQ(other.code, 0) << other.output;
  EXPECT_NE(first.output.find("monkey: seed 5, 1500 frames"), std::string::npos) << first.output;
  ASSERT_FALSE(Fingerprint(first.output).empty()) << first.output;
  EXPECT_EQ(Fingerprint(again.output), Fingerprint(first.output));
  // Comparing to a plain bool keeps both whole dumps out of the failure message, where EXPECT_EQ
  // would print them.
  EXPECT_TRUE(first.dump == again.dump) << "the same seed dumped different states";
  EXPECT_NE(Fingerprint(other.output), Fingerprint(first.output));
}

}  // namespace
