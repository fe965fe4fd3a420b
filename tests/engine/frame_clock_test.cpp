/*
 * Feeds FrameClock made-up times and counts the fixed game steps that it says are due for each
 * picture. No real time passes, so the results don't depend on the machine. The cases cover
 * different display rates, uneven picture times, a long stall, a reset and an hour of running.
 */
#include "engine/time/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// A monotonic clock reading far from zero, as after the machine has been up for a while.
constexpr double kBoot = 86'400.125;

TEST(FrameClockTest, DisplayRatesGiveTheSameGameSpeed) {
  struct Case {
    int hz;
    int minPerPicture, maxPerPicture;
  };
  // With 60 steps a second, 144 Hz shows 2.4 pictures per step, so a picture gets 0 or 1; 30 Hz
  // needs 2 each time; 50 Hz needs 1.2 on average, so 1 or 2.
  const Case cases[] = {{60, 1, 1}, {144, 0, 1}, {30, 2, 2}, {50, 1, 2}};
  for (const Case& c : cases) {
    FrameClock clock;
    // The first reading gives one step whatever the clock shows and sets the starting point. It is
    // left out of the sum below.
    ASSERT_EQ(clock.StepsDue(kBoot), 1) << c.hz;
    int steps = 0;
    for (int picture = 1; picture <= 2 * c.hz; ++picture) {
      int due = clock.StepsDue(kBoot + static_cast<double>(picture) / c.hz);
      EXPECT_GE(due, c.minPerPicture) << c.hz << " Hz picture " << picture;
      EXPECT_LE(due, c.maxPerPicture) << c.hz << " Hz picture " << picture;
      steps += due;
    }
    EXPECT_EQ(steps, 2 * FrameClock::kStepsPerSecond) << c.hz;
  }
}

TEST(FrameClockTest, JitteredSixtyHertzStillRunsOneStepPerPicture) {
  FrameClock clock;
  clock.StepsDue(kBoot);
  // Offsets in seconds from the ideal time, which is worked out from the picture's number, so they
  // don't add up. Neighbouring pictures end up between about 8.7 and 22.7 ms apart instead of
  // 16.7, and each must still get one step.
  const double jitter[] = {0.003, -0.004, 0.0, 0.006, -0.002};
  for (int picture = 1; picture <= 600; ++picture) {
    double now = kBoot + picture * FrameClock::kStep + jitter[picture % 5];
    ASSERT_EQ(clock.StepsDue(now), 1) << picture;
  }
}

TEST(FrameClockTest, StallRunsAtMostFourStepsAndDropsTheSurplus) {
  FrameClock clock;
  clock.StepsDue(kBoot);
  EXPECT_EQ(clock.StepsDue(kBoot + FrameClock::kStep), 1);
  // One second of stall is worth 60 steps. The clock hands out its maximum and forgets the rest,
  // so the next picture is back to one.
  double afterStall = kBoot + FrameClock::kStep + 1.0;
  EXPECT_EQ(clock.StepsDue(afterStall), FrameClock::kMaxStepsPerPicture);
  EXPECT_EQ(clock.StepsDue(afterStall + FrameClock::kStep), 1);
}

TEST(FrameClockTest, ResetStartsAfreshWithoutCatchingUp) {
  FrameClock clock;
  clock.StepsDue(kBoot);
  clock.Reset();
  // Without the reset these 30 seconds would count as a stall and give the maximum; after it the
  // reading is treated as a first one.
  EXPECT_EQ(clock.StepsDue(kBoot + 30.0), 1);
  EXPECT_EQ(clock.StepsDue(kBoot + 30.0 + FrameClock::kStep), 1);
}

TEST(FrameClockTest, AnHourAt144HertzDoesNotDrift) {
  FrameClock clock;
  std::int64_t steps = clock.StepsDue(kBoot);
  constexpr int kPictures = 3600 * 144;
  for (int picture = 1; picture <= kPictures; ++picture) {
    steps += clock.StepsDue(kBoot + static_cast<double>(picture) / 144);
  }
  // An hour is 518,400 pictures and 216,000 steps. The tolerance of one covers the extra step from
  // the first reading; a rounding error repeated on every picture would soon exceed it.
  EXPECT_NEAR(static_cast<double>(steps), 3600.0 * FrameClock::kStepsPerSecond, 1.0);
}

}  // namespace
}  // namespace engine
