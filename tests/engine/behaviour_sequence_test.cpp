/*
 * Checks when the engine ends or holds the coroutine sequences a behaviour has started: on
 * deactivating, destroying or disabling, and under a time scale of zero. The behaviours record
 * their progress in a log or in tick counters, and the fixture steps the engine a set number of
 * frames between a change and its check.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sequence/sequence_waits.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// An orb-like behaviour: flies, then gives itself back (deactivates its own object) in the
// middle of a pass and keeps going until its next wait.
class SelfReturning : public Behaviour {
  ENGINE_COMPONENT(SelfReturning)
 public:
  // Must be set before Fly is started, because its first pass writes through the pointer at once.
  Log* log = nullptr;
  Sequence Fly() {
    log->push_back("fly");
    co_await WaitSeconds(0.1f);
    log->push_back("arrive");
    object().SetActive(false);
    log->push_back("after deactivate");
    // The object is inactive by now, so the sequence is dropped at this wait and the line after it
    // is not reached.
    co_await NextFrame();
    log->push_back("never");
  }
};

class Ticker : public Behaviour {
  ENGINE_COMPONENT(Ticker)
 public:
  int scaledTicks = 0, realTicks = 0;
  Sequence Scaled() {
    for (;;) {
      co_await WaitSeconds(0.1f);
      ++scaledTicks;
    }
  }
  Sequence Real() {
    for (;;) {
      co_await WaitRealSeconds(0.1f);
      ++realTicks;
    }
  }
};

class Sequences : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  Engine engine;
  // Declared after engine, since members are initialized in that order and this reference is taken
  // from it.
  World& world = engine.world();
};

TEST_F(Sequences, SequenceThatDeactivatesItsOwnObjectFinishesThePassAndStops) {
  Log log;
  SceneObject& orb = world.CreateObject("Orb");
  auto& behaviour = orb.AddComponent<SelfReturning>();
  behaviour.log = &log;
  behaviour.StartSequence(behaviour.Fly());
  EXPECT_EQ(log, (Log{"fly"})) << "the first pass runs inside StartSequence";

  Run(30);
  EXPECT_EQ(log, (Log{"fly", "arrive", "after deactivate"}));
  EXPECT_EQ(engine.sequences().ActiveCount(), 0u);

  // Reactivated (taken from the pool again): the old sequence does not come back.
  orb.SetActive(true);
  Run(5);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Sequences, StopOnDeactivateAndOnDestroyButNotOnDisable) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& b = world.CreateObject("B");
  SceneObject& c = world.CreateObject("C");
  auto& ta = a.AddComponent<Ticker>();
  auto& tb = b.AddComponent<Ticker>();
  auto& tc = c.AddComponent<Ticker>();
  for (Ticker* t : {&ta, &tb, &tc}) t->StartSequence(t->Scaled());

  Run(7);  // one tick each (a tick every 6 frames)
  a.SetActive(false);
  world.Destroy(b);
  tc.SetEnabled(false);  // a disabled behaviour keeps its sequences
  Run(30);

  EXPECT_EQ(ta.scaledTicks, 1);
  // Disabling did not interrupt the count: 7 + 30 = 37 frames at 6 a tick, rounded down, give 6.
  EXPECT_EQ(tc.scaledTicks, 6);
  EXPECT_EQ(engine.sequences().ActiveCount(), 1u);
  a.SetActive(true);
  // An empty handle is how StartSequence reports a refusal, so a start that worked must differ
  // from it.
  EXPECT_FALSE(ta.StartSequence(ta.Scaled()) == SequenceHandle{}) << "a live object can start again";
  a.SetActive(false);
  EXPECT_TRUE(ta.StartSequence(ta.Scaled()) == SequenceHandle{}) << "an inactive object cannot";
}

TEST_F(Sequences, UnderTimeScaleZeroScaledWaitsHoldAndRealWaitsRun) {
  SceneObject& panel = world.CreateObject("Panel");
  auto& ticker = panel.AddComponent<Ticker>();
  ticker.StartSequence(ticker.Scaled());
  ticker.StartSequence(ticker.Real());

  engine.time().SetTimeScale(0);
  Run(60);
  EXPECT_EQ(ticker.scaledTicks, 0);
  // 60 frames at 6 a tick would be 10; the bound of 9 leaves room for one late tick.
  EXPECT_GE(ticker.realTicks, 9);

  engine.time().SetTimeScale(1);
  Run(60);
  EXPECT_GE(ticker.scaledTicks, 9);
}

}  // namespace
}  // namespace engine
