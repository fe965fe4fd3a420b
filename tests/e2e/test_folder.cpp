/*
 * Gives a running test a temporary folder and deletes it when the test ends. The path is worked
 * out afresh from suite, test name and process id, so the code that creates the folder and the
 * listener that removes it agree without sharing any state.
 */
#include "test_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace e2e {
namespace {

std::filesystem::path FolderOf(const testing::TestInfo& test) {
  return std::filesystem::temp_directory_path() / ("shardkeep_e2e_" + std::string(test.test_suite_name()) + "." +
                                                   test.name() + "." + std::to_string(::getpid()));
}

class FolderCleaner final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    // Taking an error code keeps a failed clean-up from throwing out of the listener.
    std::error_code ignored;
    std::filesystem::remove_all(FolderOf(test), ignored);
  }
};

// Initialising this constant installs the listener before main runs; googletest's listener list
// then owns it.
const bool kCleanerInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FolderCleaner);
  return true;
}();

}  // namespace

std::filesystem::path TestFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, so the folder has a fixed name, and the listener
  // doesn't remove it.
  std::filesystem::path folder = test ? FolderOf(*test) : std::filesystem::temp_directory_path() / "shardkeep_e2e";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace e2e
