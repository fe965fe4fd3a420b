/*
 * Adds pictures to a FrameLog, writes it into a temporary folder and compares the whole text of
 * the file, then points a second log at a folder that does not exist and expects Write to fail
 * with the path in its error.
 */
#include "frontend/sdl/frame_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/temp_folder.h"

namespace frontend {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FrameLog, WritesAHeaderAndOneLineAPictureInMilliseconds) {
  test_support::TempFolder folder("frame_log");
  FrameLog log(folder.path() / "frames.csv");
  // Times go in as seconds. The first stays in seconds with four decimals, and the three after the
  // step count are multiplied, so 0.0021 is written as 2.100.
  log.Add({0.016, 1, 0.0021, 0.0042, 0.0105, 812});
  log.Add({0.0335, 2, 0.004, 0.0039, 0.011, 815});
  std::string error;
  ASSERT_TRUE(log.Write(error)) << error;
  EXPECT_EQ(Read(folder.path() / "frames.csv"),
            "seconds,steps,step_ms,draw_ms,present_ms,crowd\n"
            "0.0160,1,2.100,4.200,10.500,812\n"
            "0.0335,2,4.000,3.900,11.000,815\n");
}

TEST(FrameLog, AFileThatCannotBeWrittenIsNamed) {
  test_support::TempFolder folder("frame_log_refused");
  const std::filesystem::path file = folder.path() / "no such folder" / "frames.csv";
  FrameLog log(file);
  log.Add({});
  std::string error;
  EXPECT_FALSE(log.Write(error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace frontend
