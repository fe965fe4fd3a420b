#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "tests/engine/hook_recorder.h"

namespace engine {
namespace {

using testing::HookRecorder;
using Log = std::vector<std::string>;

// The hooks a class overrides, directly or through a class between it and Behaviour.
class Deaf : public Behaviour {
  ENGINE_COMPONENT(Deaf)
};
class EnterOnly : public Behaviour {
  ENGINE_COMPONENT(EnterOnly)
 public:
  void OnTriggerEnter(TriggerCollider&) override {}
};
class EnterAndExit : public EnterOnly {
  ENGINE_COMPONENT(EnterAndExit)
 public:
  void OnTriggerExit(TriggerCollider&) override {}
};
class StaysPrivately : public Behaviour {
  ENGINE_COMPONENT(StaysPrivately)
 private:
  void OnTriggerStay(TriggerCollider&) override {}
};
static_assert(TriggerHooksOf<Deaf>() == 0);
static_assert(TriggerHooksOf<EnterOnly>() == 1);
static_assert(TriggerHooksOf<EnterAndExit>() == 5, "the entry is inherited");
static_assert(TriggerHooksOf<HookRecorder>() == 7);
static_assert(TriggerHooksOf<StaysPrivately>() == 2, "a hook out of reach is counted as heard");
static_assert(TriggerHooksOf<RigidBody>() == 0);

// Looks for one partner through an on-demand range, and wants no stays while it holds one.
class Seeker : public Behaviour {
  ENGINE_COMPONENT(Seeker)
 public:
  explicit Seeker(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnTriggerStay(TriggerCollider& other) override {
    log_->push_back(object().name() + ":stay " + other.object().name());
    if (held.empty()) held = other.object().name();
  }
  bool WantsStays() const override { return held.empty(); }
  std::string held;

 private:
  std::vector<std::string>* log_;
};

class Triggers : public ::testing::Test {
 protected:

  // The radius is 0.5 at scale 1, so two of these touch when their centres are less than 1 apart.
  // Without a body the object is only a collider, and two such objects do not form a pair.
  SceneObject& Circle(const std::string& name, Vec3 at, bool body, SceneObject* parent = nullptr) {
    SceneObject& o = world.CreateObject(name, parent);
    o.SetPosition(at);
    o.AddComponent<TriggerCircle>().radius = 0.5f;
    if (body) o.AddComponent<RigidBody>();
    o.AddComponent<HookRecorder>(&log);
    return o;
  }
  // Clears the log first, so the result covers this frame alone and drops what was logged between
  // steps. Other hooks the recorder logs are filtered out by looking for the three contact words.
  Log Step() {
    log.clear();
    engine.Step();
    Log contacts;
    for (const auto& line : log)
      if (line.find("enter") != std::string::npos || line.find("stay") != std::string::npos ||
          line.find("exit") != std::string::npos)
        contacts.push_back(line);
    return contacts;
  }

  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  // Bound to the engine's own world, so engine has to be declared before it.
  World& world = engine.world();
};

TEST_F(Triggers, EnterStayExitOnBothSidesInAStableOrder) {
  SceneObject& bullet = Circle("Bullet", {0, 0, 0}, true);
  Circle("Enemy", {0.8f, 0, 0}, false);
  EXPECT_EQ(Step(), (Log{"Bullet:enter Enemy", "Enemy:enter Bullet"}));
  EXPECT_EQ(Step(), (Log{"Bullet:stay Enemy", "Enemy:stay Bullet"}));
  bullet.SetPosition({5, 0, 0});
  EXPECT_EQ(Step(), (Log{"Bullet:exit Enemy", "Enemy:exit Bullet"}));
  EXPECT_EQ(Step(), Log{});
}

TEST_F(Triggers, NoPairWithoutARigidBodyAndNothingWhilePaused) {
  Circle("Wall", {0, 0, 0}, false);
  Circle("Post", {0.5f, 0, 0}, false);
  EXPECT_EQ(Step(), Log{});

  SceneObject& mover = Circle("Mover", {0.2f, 0, 0}, true);
  mover.GetComponent<RigidBody>()->velocity = {60, 0};
  engine.time().SetTimeScale(0);
  EXPECT_EQ(Step(), Log{}) << "no physics step at time scale 0";
  EXPECT_FLOAT_EQ(mover.position().x, 0.2f) << "bodies do not move either";
  engine.time().SetTimeScale(1);
  Step();
  EXPECT_NEAR(mover.position().x, 1.2f, 1e-4f);
}

TEST_F(Triggers, DisablingDeactivatingAndRescalingEndContacts) {
  SceneObject& halo = Circle("Halo", {0, 0, 0}, true);
  SceneObject& enemy = Circle("Enemy", {0.9f, 0, 0}, false);
  Step();

  // Collider disabled: exit for the other side, enter again when re-enabled.
  halo.GetComponent<TriggerCircle>()->SetEnabled(false);
  EXPECT_EQ(Step(), (Log{"Halo:exit Enemy", "Enemy:exit Halo"}));
  halo.GetComponent<TriggerCircle>()->SetEnabled(true);
  EXPECT_EQ(Step(), (Log{"Halo:enter Enemy", "Enemy:enter Halo"}));

  // Deactivated and reactivated between two steps (a pooled object reused): a fresh contact.
  enemy.SetActive(false);
  enemy.SetActive(true);
  // Both exits come before both enters, so a behaviour closes the old contact before it hears of
  // the new one.
  EXPECT_EQ(Step(), (Log{"Halo:exit Enemy", "Enemy:exit Halo", "Halo:enter Enemy", "Enemy:enter Halo"}));

  // Deactivated: only the side still active hears the exit.
  enemy.SetActive(false);
  EXPECT_EQ(Step(), (Log{"Halo:exit Enemy"}));
  enemy.SetActive(true);
  Step();

  // Shrinking the object shrinks its collider.
  halo.SetLocalScale({0.5f, 0.5f, 1});
  // At half scale the halo's radius is 0.25, and 0.25 + 0.5 = 0.75 no longer spans the 0.9 between
  // the centres. At 1.2 it is 0.6, and 1.1 does.
  EXPECT_EQ(Step(), (Log{"Halo:exit Enemy", "Enemy:exit Halo"}));
  halo.SetLocalScale({1.2f, 1.2f, 1});
  EXPECT_EQ(Step(), (Log{"Halo:enter Enemy", "Enemy:enter Halo"}));

  // A destroyed side: nothing is reported with it.
  world.Destroy(enemy);
  // This frame's contacts are left unchecked; the claim is about the frame after the enemy has
  // gone.
  Step();
  EXPECT_EQ(Step(), Log{});
}

TEST_F(Triggers, ChildrenFollowAMovingParentBody) {
  SceneObject& boss = world.CreateObject("Boss");
  boss.AddComponent<RigidBody>().velocity = {60, 0};  // one unit per frame
  boss.AddComponent<HookRecorder>(&log);  // the body's object hears its children's contacts
  SceneObject& claw = Circle("Claw", {0, 0, 0}, false, &boss);
  claw.SetLocalPosition({0, 1, 0});
  Circle("Target", {2.9f, 1, 0}, false);

  // The claw is at x = 1 after this frame, 1.9 from the target and so out of reach.
  EXPECT_EQ(Step(), Log{});
  // The boss has no collider of its own and hears the contact through its child, right after the
  // claw. The target is told of the claw, not of the boss.
  EXPECT_EQ(Step(), (Log{"Claw:enter Target", "Boss:enter Target", "Target:enter Claw"}))
      << "claw at x = 2, 0.9 from the target";
  EXPECT_NEAR(claw.position().x, 2, 1e-4f);
}

TEST_F(Triggers, ContactsReachTheBehavioursEachObjectHasNow) {
  Circle("Bullet", {0, 0, 0}, true);
  SceneObject& enemy = Circle("Enemy", {0.8f, 0, 0}, false);
  Step();
  world.CreateObject("Elsewhere").AddComponent<HookRecorder>(&log);
  EXPECT_EQ(Step(), (Log{"Bullet:stay Enemy", "Enemy:stay Bullet"})) << "a behaviour joining another object changes nothing here";
  enemy.AddComponent<HookRecorder>(&log);
  EXPECT_EQ(Step(), (Log{"Bullet:stay Enemy", "Enemy:stay Bullet", "Enemy:stay Bullet"})) << "one joining the object hears at once";
  world.Instantiate(enemy);
  // The clone carries both recorders and so reports twice. It lies on top of the enemy, yet the
  // two form no pair because neither has a body.
  EXPECT_EQ(Step(), (Log{"Bullet:stay Enemy", "Enemy:stay Bullet", "Enemy:stay Bullet", "Bullet:enter Enemy(Clone)",
                         "Enemy(Clone):enter Bullet", "Enemy(Clone):enter Bullet"}))
      << "a copy of an object in contact reports to its own behaviours";
}

// A collider's body is the nearest on its parent chain as it is now: after a body joins an
// ancestor, and after the collider or an ancestor of it moves under another parent.
TEST_F(Triggers, ContactsReachTheBodyAboveAsTheHierarchyIsNow) {
  Circle("Target", {0, 0, 0}, true);
  SceneObject& arm = world.CreateObject("Arm");
  arm.AddComponent<HookRecorder>(&log);
  SceneObject& other = world.CreateObject("Other");
  other.AddComponent<HookRecorder>(&log);
  other.AddComponent<RigidBody>();
  SceneObject& holder = world.CreateObject("Holder", &arm);
  SceneObject& claw = Circle("Claw", {0.8f, 0, 0}, false, &holder);
  EXPECT_EQ(Step(), (Log{"Target:enter Claw", "Claw:enter Target"})) << "no body above the claw";
  arm.AddComponent<RigidBody>();
  EXPECT_EQ(Step(), (Log{"Target:stay Claw", "Claw:stay Target", "Arm:stay Target"})) << "a body joined the grandparent";
  holder.SetParent(&other);
  EXPECT_EQ(Step(), (Log{"Target:stay Claw", "Claw:stay Target", "Other:stay Target"})) << "the parent moved";
  claw.SetParent(&arm);
  EXPECT_EQ(Step(), (Log{"Target:stay Claw", "Claw:stay Target", "Arm:stay Target"})) << "the claw moved";
  claw.SetParent(nullptr);
  EXPECT_EQ(Step(), (Log{"Target:stay Claw", "Claw:stay Target"}));
}

// Bodies move while enabled on an active object, whatever came and went before them.
TEST_F(Triggers, OnlyLiveBodiesMove) {
  std::vector<SceneObject*> movers;
  for (int i = 0; i < 4; ++i) {
    SceneObject& o = world.CreateObject("Mover" + std::to_string(i));
    o.AddComponent<RigidBody>().velocity = {60, 0};  // one unit per frame
    movers.push_back(&o);
  }
  SceneObject& holder = world.CreateObject("Holder");
  movers[3]->SetParent(&holder);
  movers[1]->GetComponent<RigidBody>()->SetEnabled(false);
  holder.SetActive(false);
  world.Destroy(*movers[0]);  // the last body takes its place in the system
  engine.Step();
  EXPECT_EQ(movers[1]->position().x, 0) << "disabled";
  EXPECT_NEAR(movers[2]->position().x, 1, 1e-4f);
  EXPECT_EQ(movers[3]->position().x, 0) << "under an inactive parent";
  movers[1]->GetComponent<RigidBody>()->SetEnabled(true);
  holder.SetActive(true);
  movers[2]->SetActive(false);
  engine.Step();
  EXPECT_NEAR(movers[1]->position().x, 1, 1e-4f);
  EXPECT_NEAR(movers[2]->position().x, 1, 1e-4f) << "deactivated";
  EXPECT_NEAR(movers[3]->position().x, 1, 1e-4f);
  world.Instantiate(*movers[3], &holder).GetComponent<RigidBody>()->velocity = {-60, 0};
  engine.Step();
  EXPECT_NEAR(holder.child(1)->position().x, 0, 1e-4f) << "a copy moves (back from 1) from its first step";
  EXPECT_NEAR(movers[3]->position().x, 2, 1e-4f);
}

TEST_F(Triggers, LayerMatrixKeepsPairsOut) {
  SceneObject& a = Circle("BulletA", {0, 0, 0}, true);
  SceneObject& b = Circle("BulletB", {0.1f, 0, 0}, true);
  a.SetLayer(8);
  b.SetLayer(8);
  // Turns off layer 8 against itself; the two circles are 0.1 apart and both have bodies, so
  // nothing else keeps them from pairing.
  engine.physics().matrix().Set(8, 8, false);
  EXPECT_EQ(Step(), Log{});
}

// A range asked for its stays hears them from the second step of a contact (never an enter or
// exit, on either side), both sides in the usual order, and only at the steps it wants them.
TEST_F(Triggers, OnDemandRangeHearsStaysOnlyWhileItSeeks) {
  SceneObject& range = world.CreateObject("Range");
  auto& circle = range.AddComponent<TriggerCircle>();
  circle.radius = 3;
  circle.SetOnDemand(true);
  auto& seeker = range.AddComponent<Seeker>(&log);
  SceneObject& near = Circle("Near", {1, 0, 0}, true);
  SceneObject& far = Circle("Far", {8, 0, 0}, true);
  EXPECT_EQ(Step(), Log{});
  far.SetPosition({2, 0, 0});
  EXPECT_EQ(Step(), (Log{"Range:stay Near", "Near:stay Range"}));
  EXPECT_EQ(seeker.held, "Near");
  EXPECT_EQ(Step(), Log{}) << "a range that holds a partner is not searched";
  seeker.held.clear();
  near.SetPosition({9, 0, 0});
  EXPECT_EQ(Step(), (Log{"Range:stay Far", "Far:stay Range"})) << "no exit for Near";
  seeker.held.clear();
  far.GetComponent<TriggerCircle>()->SetEnabled(false);
  far.GetComponent<TriggerCircle>()->SetEnabled(true);
  EXPECT_EQ(Step(), Log{}) << "a collider switched off and on begins a new contact";
  EXPECT_EQ(Step(), (Log{"Range:stay Far", "Far:stay Range"}));
}

}  // namespace
}  // namespace engine
