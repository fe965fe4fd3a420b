/*
 * Checks how JsonFile::Write fails: on a document over the size limit passed in, on a path in a
 * folder that does not exist and on a path that is itself a directory. The tests look at the
 * returned flag and at the error text, and the size test also reads the file back.
 */
#include "app/json_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A recording larger than the game reads back is not written, and what the file held stays.
TEST(JsonFile, RefusesToWriteMoreThanTheGameReadsBackAndKeepsTheOldFile) {
  // The process id in the name keeps test runs side by side from writing to the same file.
  const fs::path file = fs::temp_directory_path() / ("json_file_test_" + std::to_string(::getpid()) + ".json");
  std::string error;
  ASSERT_TRUE(JsonFile::Write(file, engine::Json{{"events", engine::Json::array()}}, error, 1024)) << error;
  const std::string before = Read(file);
  engine::Json large = {{"events", engine::Json::array()}};
  // Even without spaces an event takes at least 30 characters, so 100 of them come to about 3000,
  // well over the limit of 1024.
  for (int i = 0; i < 100; ++i) large["events"].push_back({{"at", i}, {"key", "D"}, {"down", true}});
  EXPECT_FALSE(JsonFile::Write(file, large, error, 1024));
  EXPECT_NE(error.find("not writing " + file.string() + ": it would hold"), std::string::npos) << error;
  EXPECT_EQ(Read(file), before);
  fs::remove(file);
}

TEST(JsonFile, SaysWhyItCannotWrite) {
  std::string error;
  EXPECT_FALSE(JsonFile::Write("/nonexistent/d.json", engine::Json::object(), error));
  EXPECT_EQ(error, "cannot write /nonexistent/d.json: No such file or directory");
  EXPECT_FALSE(JsonFile::Write(fs::temp_directory_path(), engine::Json::object(), error));
  EXPECT_EQ(error, "cannot write " + fs::temp_directory_path().string() + ": Is a directory");
}

}  // namespace
}  // namespace app
