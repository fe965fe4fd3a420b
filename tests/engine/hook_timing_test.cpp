/*
 * Pins down when enable, start, update and disable run, relative to the call that causes them and
 * to the frame. HookRecorder adds a line of the form "name:hook" to a shared log, and the tests
 * step the engine and compare that log. Spawner, Switcher and Cascade change other objects from
 * inside a hook, the case where order matters most. Unless a test clears the log, its expected
 * lists grow from one check to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "tests/engine/hook_recorder.h"

namespace engine {
namespace {

using testing::HookRecorder;
using Log = std::vector<std::string>;

class HookTiming : public ::testing::Test {
 protected:
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  // Bound from the engine, so it has to be declared after it.
  World& world = engine.world();
};

TEST_F(HookTiming, InstantiateEnablesAtOnceAndStartsOnTheNextFrameBeforeUpdate) {
  SceneObject& prefab = world.CreateTemplate("Orb");
  prefab.AddComponent<HookRecorder>(&log);
  EXPECT_TRUE(log.empty()) << "a template never runs hooks";

  SceneObject& copy = world.Instantiate(prefab);
  EXPECT_EQ(copy.name(), "Orb(Clone)");
  EXPECT_EQ(log, (Log{"Orb(Clone):enable"}));

  // Start and the first Update fall in the same step, in that order.
  engine.Step();
  EXPECT_EQ(log, (Log{"Orb(Clone):enable", "Orb(Clone):start", "Orb(Clone):update"}));
}

// A pooled hand-out: made, deactivated and activated in one call, then set up by the caller.
// Start must come after all of that, once, before the first Update.
TEST_F(HookTiming, PoolStyleHandOutEnablesTwiceAndStartsOnce) {
  SceneObject& prefab = world.CreateTemplate("Bullet");
  prefab.AddComponent<HookRecorder>(&log);

  SceneObject& copy = world.Instantiate(prefab);
  copy.SetActive(false);
  copy.SetActive(true);
  EXPECT_EQ(log, (Log{"Bullet(Clone):enable", "Bullet(Clone):disable", "Bullet(Clone):enable"}));
  log.clear();

  // Two steps give one start and two updates, so the second enable did not queue a second start.
  engine.Step();
  engine.Step();
  EXPECT_EQ(log, (Log{"Bullet(Clone):start", "Bullet(Clone):update", "Bullet(Clone):update"}));
  log.clear();

  // Given back and taken again later: enable/disable each time, no second Start.
  copy.SetActive(false);
  // This step runs while the copy is inactive and must leave no line between the disable and the
  // enable.
  engine.Step();
  copy.SetActive(true);
  engine.Step();
  EXPECT_EQ(log, (Log{"Bullet(Clone):disable", "Bullet(Clone):enable", "Bullet(Clone):update"}));
}

class Spawner : public Behaviour {
  ENGINE_COMPONENT(Spawner)
 public:
  SceneObject* prefab = nullptr;
  Log* log = nullptr;
  void Update() override {
    if (prefab) world().Instantiate(*prefab);
    // Cleared after use, so later steps do not spawn another copy.
    prefab = nullptr;
  }
  World& world() { return object().world(); }
};

TEST_F(HookTiming, ObjectMadeDuringUpdateStartsNextFrameNotInTheSameStep) {
  SceneObject& prefab = world.CreateTemplate("Child");
  prefab.AddComponent<HookRecorder>(&log);
  SceneObject& spawner = world.CreateObject("Spawner");
  spawner.AddComponent<Spawner>().prefab = &prefab;

  // The copy is made in the middle of the update pass: it is enabled at once, but its start and
  // first update wait for the next step.
  engine.Step();
  EXPECT_EQ(log, (Log{"Child(Clone):enable"}));
  engine.Step();
  EXPECT_EQ(log, (Log{"Child(Clone):enable", "Child(Clone):start", "Child(Clone):update"}));
}

// An update that switches objects on and off: those later in creation order follow at once
// (switched off: no update; switched back on: updated in the same pass), across many slots.
class Switcher : public Behaviour {
  ENGINE_COMPONENT(Switcher)
 public:
  std::vector<SceneObject*> off, on;
  // Runs on every step, but with empty lists it does nothing, so a test can step once to start its
  // objects and fill the lists afterwards.
  void Update() override {
    for (SceneObject* o : off) o->SetActive(false);
    for (SceneObject* o : on) o->SetActive(true);
  }
};

TEST_F(HookTiming, UpdatesFollowSwitchesMadeEarlierInTheSamePass) {
  // Creation order decides the update order: A comes before all the O objects and Z after them, so
  // a switch by A affects this pass and one by Z comes too late.
  auto& early = world.CreateObject("A").AddComponent<Switcher>();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 150; ++i) {
    SceneObject& o = world.CreateObject("O" + std::to_string(i));
    o.AddComponent<HookRecorder>(&log);
    objects.push_back(&o);
  }
  auto& late = world.CreateObject("Z").AddComponent<Switcher>();
  engine.Step();  // all started
  // Switched off between steps, so these three would miss the next pass if A did not switch them
  // back on in time.
  for (int i : {5, 70, 149}) objects[static_cast<std::size_t>(i)]->SetActive(false);
  early.off = {objects[1], objects[127]};
  early.on = {objects[5], objects[70], objects[149]};
  late.off = {objects[3]};
  log.clear();
  engine.Step();
  // The switches also log enable and disable lines, so only updates are kept, cut down to the
  // name: "O12:update" becomes "O12".
  Log updated;
  for (const std::string& line : log)
    if (line.ends_with(":update")) updated.push_back(line.substr(0, line.find(':')));
  Log expected;
  // O1 and O127 are missing because A switched them off before their turn, which leaves 148 names.
  for (int i = 0; i < 150; ++i)
    if (i != 1 && i != 127) expected.push_back("O" + std::to_string(i));
  EXPECT_EQ(updated, expected) << "switched on before their turn: run; switched off before it: passed over; "
                                  "switched off after it (O3): ran; all in creation order";
}

TEST_F(HookTiming, InactiveTemplateCopyWaitsForActivationAndHierarchyRules) {
  SceneObject& prefab = world.CreateTemplate("Panel");
  prefab.SetActive(false);
  SceneObject& child = world.CreateObject("Row", &prefab);
  child.AddComponent<HookRecorder>(&log);

  // The copy takes over the template's inactive state. Row is not switched off itself, but an
  // inactive parent is enough to keep its hooks from running.
  SceneObject& copy = world.Instantiate(prefab);
  engine.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(copy.child(0)->activeInHierarchy());

  copy.SetActive(true);
  // The copied child keeps its plain name; only the root of a copy gets "(Clone)".
  EXPECT_EQ(log, (Log{"Row:enable"}));
  engine.Step();
  EXPECT_EQ(log, (Log{"Row:enable", "Row:start", "Row:update"}));

  // A disabled behaviour on an active object gets no Update; enabling it calls OnEnable.
  log.clear();
  auto* recorder = copy.child(0)->GetComponent<HookRecorder>();
  // The object stays active here; the switch on the behaviour alone brings the disable line and
  // keeps the following step silent.
  recorder->SetEnabled(false);
  engine.Step();
  recorder->SetEnabled(true);
  EXPECT_EQ(log, (Log{"Row:disable", "Row:enable"}));
}

TEST_F(HookTiming, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& object = world.CreateObject("Enemy");
  object.AddComponent<HookRecorder>(&log);
  ObjectRef ref(&object);
  engine.Step();
  log.clear();

  world.Destroy(object);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  // The object still gets its update in this frame and is disabled and removed at the end of it.
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log, (Log{"Enemy:update", "Enemy:disable"}));
}

TEST_F(HookTiming, DelayedDestroyCountsScaledSeconds) {
  SceneObject& object = world.CreateObject("Effect");
  ObjectRef ref(&object);
  world.Destroy(object, 0.5f);
  // Twenty-nine steps do not use up the half second, a hundred at time scale 0 add nothing, and
  // two more at normal speed finish it.
  for (int i = 0; i < 29; ++i) engine.Step();
  EXPECT_TRUE(ref);
  engine.time().SetTimeScale(0);
  for (int i = 0; i < 100; ++i) engine.Step();
  EXPECT_TRUE(ref) << "paused time does not count";
  engine.time().SetTimeScale(1);
  engine.Step();
  engine.Step();
  EXPECT_FALSE(ref);
}

// Has no behaviour of its own; it only gives Instance a type to look for.
class Pool : public Behaviour {
  ENGINE_COMPONENT(Pool)
};

TEST_F(HookTiming, SingletonFindsTheNewBehaviourAfterItsObjectIsDestroyed) {
  SceneObject& first = world.CreateObject("PoolA");
  Pool& a = first.AddComponent<Pool>();
  a.SetEnabled(false);  // a disabled behaviour still counts
  EXPECT_EQ(Instance<Pool>(), &a);

  SceneObject& second = world.CreateObject("PoolB");
  Pool& b = second.AddComponent<Pool>();
  EXPECT_EQ(Instance<Pool>(), &a) << "cached until its object is gone";

  world.Destroy(first);
  // Destroy only marks the object, so the step is needed before the lookup can move on to the
  // second pool.
  engine.Step();
  EXPECT_EQ(Instance<Pool>(), &b);

  second.SetActive(false);
  world.Destroy(second);
  engine.Step();
  EXPECT_EQ(Instance<Pool>(), nullptr) << "never creates one";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// OnEnable that switches other objects, nested deeper than any activation before it.
class Cascade : public Behaviour {
  ENGINE_COMPONENT(Cascade)
 public:
  ObjectRef next;
  int* enables = nullptr;
  void Describe(FieldVisitor& v) override { v.Field("next", next); }
  // Flips the next object from inside this hook, so its OnEnable runs before this one returns. An
  // empty reference ends the chain. The counter is used without a check and must be set before the
  // object is activated.
  void OnEnable() override {
    ++*enables;
    if (SceneObject* o = next.get()) o->SetActive(!o->activeSelf());
  }
};

TEST(HookNesting, HooksThatActivateObjectsNestSafely) {
  Engine engine;
  World& world = engine.world();
  int enables = 0;
  std::vector<SceneObject*> chain;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = world.CreateObject("Link" + std::to_string(i));
    // Switched off before a Cascade is added, so adding the component does not run OnEnable while
    // its counter is still null.
    o.SetActive(false);
    chain.push_back(&o);
    world.CreateObject("Sibling", &o);  // more than one object per activation list
  }
  for (int i = 0; i < 12; ++i) {
    auto& cascade = chain[i]->AddComponent<Cascade>();
    cascade.enables = &enables;
    if (i + 1 < 12) cascade.next = ObjectRef(chain[i + 1]);
  }
  // This one call sets off the whole chain: Link0 enables Link1, and so on down to Link11, which
  // has no next. A count of 12 means each hook ran exactly once.
  chain[0]->SetActive(true);
  EXPECT_EQ(enables, 12);
  for (SceneObject* o : chain) EXPECT_TRUE(o->activeInHierarchy());
}

}  // namespace
}  // namespace engine
