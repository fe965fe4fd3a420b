/*
 * Checks the scheduler that runs coroutines as sequences over many frames, and the allocator
 * behind their coroutine frames. Start runs a sequence up to its first wait; after that the
 * fixture advances a hand-made clock and asks the scheduler to resume what is due, so no real time
 * passes. The sequences write to a shared log, and its order is what most checks compare. The
 * others cover lifetime: a frame must be destroyed exactly once, whether its sequence ends, is
 * stopped, or loses its owner or scheduler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/frame_allocator.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_owner.h"
#include "engine/sequence/sequence_scheduler.h"
#include "engine/sequence/sequence_waits.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Counts its own destructions: shows that a frame's locals are destroyed exactly once.
struct Tracker {
  // Points outside the coroutine frame, so the count can still be read after the frame is gone.
  int* destroyed;
  ~Tracker() { ++*destroyed; }
};

class SequenceTest : public ::testing::Test {
 protected:
  // Begins the next frame of `dt` real seconds and resumes what is due.
  void RunFrame(double dt = 0.25, double timeScale = 1) {
    ++frame_;
    unscaled_ += dt;
    // A time scale of 0 holds this clock still while the unscaled one goes on.
    scaled_ += dt * timeScale;
    // The clock must move before the resume, because waits are judged against the time and frame
    // number set here.
    scheduler_.SetClock(scaled_, unscaled_, frame_);
    scheduler_.ResumeDue();
  }

  // Members are destroyed in reverse order, so the log goes before the owner and the scheduler.
  // Sequences still waiting at that point keep a pointer to it, which is harmless as long as
  // destroying their frames writes nothing to the log.
  SequenceScheduler scheduler_;
  SequenceOwner owner_;
  Log log_;

 private:
  std::uint64_t frame_ = 0;
  double scaled_ = 0;
  double unscaled_ = 0;
};

// The name and the wait are taken by value, so they are kept in the coroutine frame. References to
// the caller's temporaries would dangle after the first wait.
Sequence WaitThenLog(Log* log, std::string name, SequenceWait wait) {
  log->push_back(name + " start");
  co_await wait;
  log->push_back(name + " end");
}

// Never ends by itself; only a stop, or the end of its owner or scheduler, removes it.
Sequence LogEveryFrame(Log* log, std::string name) {
  for (;;) {
    log->push_back(name);
    co_await NextFrame();
  }
}

TEST_F(SequenceTest, FirstPassRunsInsideStartUpToTheFirstWait) {
  SequenceHandle waiting = scheduler_.Start(owner_, WaitThenLog(&log_, "a", NextFrame()));
  EXPECT_EQ(log_, Log{"a start"});
  EXPECT_TRUE(scheduler_.IsRunning(waiting));

  // The log is a parameter, not a capture: captures live in the lambda object and not in the
  // coroutine frame.
  auto noWait = [](Log* log) -> Sequence {
    log->push_back("instant");
    co_return;
  };
  SequenceHandle instant = scheduler_.Start(owner_, noWait(&log_));
  EXPECT_EQ(log_.back(), "instant");
  // It ran to its end inside Start, so the handle that Start returned is already finished.
  EXPECT_FALSE(scheduler_.IsRunning(instant));
  EXPECT_EQ(scheduler_.ActiveCount(), 1u);
}

TEST_F(SequenceTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
  scheduler_.Start(owner_, WaitThenLog(&log_, "scaled", WaitSeconds(0.5)));
  scheduler_.Start(owner_, WaitThenLog(&log_, "real", WaitRealSeconds(0.5)));
  // Steps of 0.25 are exact in binary, so two of them make exactly 0.5. The real wait therefore
  // ends in the second frame, and the scaled one only after two frames at scale 1.
  RunFrame(0.25, 0);
  EXPECT_EQ(log_.size(), 2u);
  RunFrame(0.25, 0);
  EXPECT_EQ(log_.back(), "real end");
  for (int i = 0; i < 10; ++i) RunFrame(0.25, 0);
  EXPECT_EQ(log_.size(), 3u);
  RunFrame(0.25, 1);
  EXPECT_EQ(log_.size(), 3u);
  RunFrame(0.25, 1);
  EXPECT_EQ(log_.back(), "scaled end");
  EXPECT_EQ(scheduler_.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ShortWaitsResumeAtTheNextFrameNeverTheSame) {
  const SequenceWait waits[] = {WaitSeconds(0), WaitRealSeconds(0), NextFrame(),
                                WaitSeconds(-1)};
  for (const SequenceWait& wait : waits) {
    log_.clear();
    RunFrame();
    scheduler_.Start(owner_, WaitThenLog(&log_, "w", wait));
    scheduler_.ResumeDue();  // still the frame in which it suspended
    EXPECT_EQ(log_, Log{"w start"});
    RunFrame();
    EXPECT_EQ(log_, (Log{"w start", "w end"}));
  }
}

TEST_F(SequenceTest, ResumesOncePerFrameInStartOrderEvenInReusedSlots) {
  SequenceHandle a = scheduler_.Start(owner_, LogEveryFrame(&log_, "a"));
  scheduler_.Start(owner_, LogEveryFrame(&log_, "b"));
  scheduler_.Stop(a);
  scheduler_.Start(owner_, LogEveryFrame(&log_, "c"));  // takes a's slot, started after b
  scheduler_.Start(owner_, LogEveryFrame(&log_, "d"));
  log_.clear();
  RunFrame();
  RunFrame();
  // Slot order would give c, b, d, since c sits in a's old slot.
  EXPECT_EQ(log_, (Log{"b", "c", "d", "b", "c", "d"}));
}

// Takes a pointer to the handle because the victim is started later. The handle is read only after
// the first wait, when it has been filled in.
Sequence StopOther(Log* log, SequenceScheduler* scheduler, const SequenceHandle* victim) {
  co_await NextFrame();
  log->push_back("stopper");
  scheduler->Stop(*victim);
}

TEST_F(SequenceTest, WaitsFallingDueTogetherResumeInStartOrderWhateverTheirLengthOrClock) {
  scheduler_.Start(owner_, WaitThenLog(&log_, "a", WaitSeconds(0.6)));
  scheduler_.Start(owner_, WaitThenLog(&log_, "b", WaitRealSeconds(0.1)));
  scheduler_.Start(owner_, WaitThenLog(&log_, "c", NextFrame()));
  scheduler_.Start(owner_, WaitThenLog(&log_, "d", WaitSeconds(0.2)));
  log_.clear();
  // One long frame passes all four deadlines at once. Sorting by deadline would put b or c before
  // a.
  RunFrame(1.0);
  EXPECT_EQ(log_, (Log{"a end", "b end", "c end", "d end"}));
}

TEST_F(SequenceTest, StoppedWaitsNeverResumeTheSequencesThatTakeTheirSlots) {
  // Many stopped long waits pile up behind the living ones; none of them may wake anything.
  std::vector<SequenceHandle> stopped;
  for (int i = 0; i < 500; ++i) stopped.push_back(scheduler_.Start(owner_, WaitThenLog(&log_, "old", WaitSeconds(0.5))));
  for (SequenceHandle handle : stopped) scheduler_.Stop(handle);
  for (int i = 0; i < 500; ++i) scheduler_.Start(owner_, WaitThenLog(&log_, "new", WaitSeconds(2.0)));
  log_.clear();
  // The clock reaches 1.0: past the old deadlines at 0.5, short of the new ones at 2.0. An old
  // wait matched by slot alone would wake a new sequence here.
  RunFrame(1.0);
  EXPECT_TRUE(log_.empty()) << "the old waits are due, but their sequences are gone";
  RunFrame(1.0);
  EXPECT_EQ(log_.size(), 500u);
  EXPECT_EQ(scheduler_.ActiveCount(), 0u);
}

TEST_F(SequenceTest, SequenceStoppedByAnEarlierOneInTheSameFrameIsNotResumed) {
  SequenceHandle victim;
  scheduler_.Start(owner_, StopOther(&log_, &scheduler_, &victim));
  victim = scheduler_.Start(owner_, WaitThenLog(&log_, "victim", NextFrame()));
  RunFrame();
  // A second frame shows that the victim was really removed and not just passed over once.
  RunFrame();
  EXPECT_EQ(log_, (Log{"victim start", "stopper"}));
  EXPECT_FALSE(scheduler_.IsRunning(victim));
}

// An orb that gives itself back to the pool: its owner goes away in the middle of its own pass.
Sequence ReturnToPool(Log* log, SequenceScheduler* scheduler,
                      std::unique_ptr<SequenceOwner>* owner, int* destroyed) {
  // Lives in the coroutine frame, so its destructor tells when the frame itself is destroyed.
  Tracker tracker{destroyed};
  co_await NextFrame();
  log->push_back("collected");
  // This stops the very sequence that is running. Its frame cannot be destroyed while its code
  // still executes, so that has to wait for the next co_await.
  scheduler->StopAll(**owner);
  owner->reset();
  log->push_back("pass goes on");
  co_await NextFrame();
  log->push_back("resumed after stop");
}

TEST_F(SequenceTest, SequenceStoppingItselfFinishesItsPassAndIsDestroyedAtItsNextWait) {
  auto orb = std::make_unique<SequenceOwner>();
  int destroyed = 0;
  SequenceHandle handle =
      scheduler_.Start(*orb, ReturnToPool(&log_, &scheduler_, &orb, &destroyed));
  RunFrame();
  EXPECT_EQ(log_, (Log{"collected", "pass goes on"}));
  // Already 1 in the same frame: destruction happens as the pass suspends, not at a later resume.
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(scheduler_.IsRunning(handle));
  EXPECT_EQ(scheduler_.ActiveCount(), 0u);
  RunFrame();
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(SequenceTest, StopAllStopsOnlyThatOwnersSequences) {
  SequenceOwner other;
  scheduler_.Start(owner_, LogEveryFrame(&log_, "mine 1"));
  scheduler_.Start(other, LogEveryFrame(&log_, "other"));
  scheduler_.Start(owner_, LogEveryFrame(&log_, "mine 2"));
  scheduler_.StopAll(owner_);
  EXPECT_TRUE(owner_.empty());
  EXPECT_EQ(scheduler_.ActiveCount(), 1u);
  log_.clear();
  RunFrame();
  EXPECT_EQ(log_, Log{"other"});
  scheduler_.StopAll(owner_);  // again: nothing left to stop
  EXPECT_EQ(scheduler_.ActiveCount(), 1u);
}

TEST_F(SequenceTest, StaleHandlesAndRepeatedStopsAreHarmless) {
  SequenceHandle old = scheduler_.Start(owner_, LogEveryFrame(&log_, "old"));
  scheduler_.Stop(old);
  scheduler_.Stop(old);
  SequenceHandle fresh = scheduler_.Start(owner_, LogEveryFrame(&log_, "new"));
  // Without slot reuse the checks below would prove nothing. Both handles have the same index, so
  // the index alone cannot tell the old sequence from the new one.
  ASSERT_EQ(fresh.index, old.index);  // the slot is reused
  scheduler_.Stop(old);
  scheduler_.Stop(SequenceHandle{});
  EXPECT_TRUE(scheduler_.IsRunning(fresh));
  EXPECT_FALSE(scheduler_.IsRunning(old));
  EXPECT_EQ(scheduler_.ActiveCount(), 1u);
}

Sequence Spawner(Log* log, SequenceScheduler* scheduler, SequenceOwner* owner) {
  co_await NextFrame();
  // The child's first pass runs inside this call, so its start is logged before the spawner's
  // line. The call also adds a sequence while the scheduler is in the middle of resuming others.
  scheduler->Start(*owner, WaitThenLog(log, "child", NextFrame()));
  log->push_back("spawner");
}

TEST_F(SequenceTest, SequenceStartedFromAPassRunsItsFirstPassAtOnceAndWaitsForTheNextFrame) {
  scheduler_.Start(owner_, Spawner(&log_, &scheduler_, &owner_));
  RunFrame();
  EXPECT_EQ(log_, (Log{"child start", "spawner"}));
  RunFrame();
  EXPECT_EQ(log_.back(), "child end");
  EXPECT_EQ(scheduler_.ActiveCount(), 0u);
}

// Each live frame holds a copy of the token, so its use count tells how many frames are left.
Sequence HoldToken(std::shared_ptr<int> token) {
  // No test runs the clock this far, so these frames go only by being destroyed.
  co_await WaitSeconds(1000);
  ++*token;
}

TEST_F(SequenceTest, EveryFrameIsDestroyedWhoeverGoesFirst) {
  auto token = std::make_shared<int>(0);
  { Sequence neverStarted = HoldToken(token); }
  EXPECT_EQ(token.use_count(), 1);

  {
    SequenceOwner dying;
    scheduler_.Start(dying, HoldToken(token));
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(scheduler_.ActiveCount(), 0u);

  SequenceOwner survivor;
  {
    SequenceScheduler scheduler;
    scheduler.Start(survivor, HoldToken(token));
    scheduler.Start(survivor, HoldToken(token));
  }
  // The scheduler is gone but its owner lives on. The owner's list must be empty by now, or its
  // destructor would later try to stop sequences of a scheduler that no longer exists.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_TRUE(survivor.empty());
}

TEST_F(SequenceTest, FramesAreRecycledAfterWarmUp) {
  auto churn = [this] {
    for (int i = 0; i < 200; ++i) scheduler_.Start(owner_, WaitThenLog(&log_, "x", NextFrame()));
    RunFrame();
    log_.clear();
  };
  churn();
  // The shared allocator also serves the other tests, so the count is compared with its value
  // after one warm-up round, not with a fixed number.
  const std::uint64_t warm = FrameAllocator::Shared().systemAllocations();
  for (int i = 0; i < 5; ++i) churn();
  EXPECT_EQ(FrameAllocator::Shared().systemAllocations(), warm);
}

TEST(FrameAllocatorTest, ReusesBlocksOfTheSameSizeClassOnly) {
  FrameAllocator allocator;
  void* small = allocator.Allocate(100);
  allocator.Deallocate(small, 100);
  EXPECT_EQ(allocator.Allocate(65), small);  // 65..128 bytes share a class
  void* bigger = allocator.Allocate(129);
  EXPECT_NE(bigger, small);
  // The requests for 100 and 129 bytes went to the system; the one for 65 took the returned block.
  EXPECT_EQ(allocator.systemAllocations(), 2u);
  allocator.Deallocate(bigger, 129);

  const std::size_t large = FrameAllocator::kLargestPooled + 1;
  allocator.Deallocate(allocator.Allocate(large), large);
  allocator.Deallocate(allocator.Allocate(large), large);
  EXPECT_EQ(allocator.systemAllocations(), 4u);  // never pooled
  // The size given back is that of the latest request, 65, which falls in the same class as the
  // original 100.
  allocator.Deallocate(small, 65);
}

}  // namespace
}  // namespace engine
