/*
 * Checks the overlay's two duties: keeping its on/off state in a KeyValueStore that later overlays
 * read, and turning counted steps and pictures into a text of averages every half second.
 */
#include "frontend/sdl/frame_overlay.h"

#include <gtest/gtest.h>

#include <string>

namespace frontend {
namespace {

TEST(FrameOverlay, OffAtFirstAndTheToggleIsKept) {
  engine::KeyValueStore store{std::filesystem::path{}};
  FrameOverlay first(store);
  EXPECT_FALSE(first.visible());
  first.Toggle();
  EXPECT_TRUE(first.visible());
  // A second overlay on the same store stands for the next window; it can only know the state if
  // Toggle() wrote it there.
  EXPECT_TRUE(FrameOverlay(store).visible()) << "the next window starts with it shown";
  first.Toggle();
  EXPECT_FALSE(FrameOverlay(store).visible());
}

TEST(FrameOverlay, ShowsTheAveragesOfEachHalfSecond) {
  engine::KeyValueStore store{std::filesystem::path{}};
  FrameOverlay overlay(store);
  engine::StepTimings step;
  step.Begin();
  for (engine::StepPhase phase : {engine::StepPhase::Input, engine::StepPhase::Physics, engine::StepPhase::Starts, engine::StepPhase::Updates,
                                  engine::StepPhase::Sequences, engine::StepPhase::Tweens, engine::StepPhase::Destruction})
    step.End(phase);
  // 30 pictures of 2 steps and 4 ms each over half a second: 60 fps.
  for (int i = 0; i <= 30; ++i) {
    overlay.CountStep(step);
    overlay.CountStep(step);
    overlay.CountPicture({0.004, 3, 1200, 450}, i / 60.0);
    if (i < 30) {
      EXPECT_TRUE(overlay.text().empty()) << "nothing before the first half second";
    }
  }
  std::string text(overlay.text());
  EXPECT_NE(text.find("60 fps"), std::string::npos) << text;
  EXPECT_NE(text.find("drawing 4.00 ms"), std::string::npos) << text;
  // The step phases were timed for real, so only their labels are predictable; the counts are the
  // ones handed to CountPicture.
  for (const char* part : {"input ", "physics ", "updates ", "destruction ", "objects 1200", "colliders 450", "draw calls 3"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

}  // namespace
}  // namespace frontend
