/*
 * Adds more events than a MonkeyTrail keeps, then checks the kept lines and the report made from
 * them.
 */
#include "soak/monkey_trail.h"

#include <gtest/gtest.h>

#include <string>

namespace soak {
namespace {

TEST(MonkeyTrail, KeepsTheLatestEventsOldestFirstAndTheCommandToPlayUpToTheFrame) {
  MonkeyTrail trail;
  trail.Begin(42, "shardkeep --monkey=42", " --touch");
  for (int frame = 1; frame <= 100; ++frame) {
    trail.SetFrame(frame);
    trail.Add("key " + std::to_string(frame));
  }
  trail.Add(std::string(500, 'x'));  // cut to the line's length

  const auto lines = trail.Lines();
  ASSERT_EQ(lines.size(), MonkeyTrail::kLines);
  // The 'x' line takes one place and frames 62 to 100 the other 39.
  EXPECT_EQ(lines.front(), "frame 62: key 62");
  EXPECT_EQ(lines[lines.size() - 2], "frame 100: key 100");
  // The length includes the frame prefix.
  EXPECT_EQ(lines.back().size(), MonkeyTrail::kLineBytes - 1);

  const std::string report = trail.Report();
  EXPECT_EQ(report.rfind("monkey: seed 42, frame 100; the last input events:\n  frame 62: key 62\n", 0), 0u) << report;
  // The frame count goes between the command and its trailing options.
  EXPECT_NE(report.find("\nmonkey: play it again with: shardkeep --monkey=42 --frames 100 --touch\n"), std::string::npos)
      << report;
}

}  // namespace
}  // namespace soak
