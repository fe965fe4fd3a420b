/*
 * Puts one small behaviour at a time on an object of a RunScene, steps the engine by whole frames
 * at 60 to the second, and reads back position, active state or existence. Methods that are called
 * by name go through OperationInvoker, whose result says only that the call was made, so the
 * effect is checked separately.
 */
#include <vector>

#include "engine/scene/operation_invoker.h"
#include "game/core/auto_destroy.h"
#include "game/core/edge.h"
#include "game/core/follow.h"
#include "game/core/hide.h"
#include "game/core/mouse_cursor.h"
#include "game/core/mouse_show.h"
#include "game/ui/character_select.h"
#include "run_scene.h"
#include "tests/broken_contracts.h"

namespace game {
namespace {

class SmallBehaviours : public RunScene {
 protected:
  engine::SceneObject& target = world.CreateObject("Target");
  engine::SceneObject& mover = world.CreateObject("Mover");
};

TEST_F(SmallBehaviours, FollowTracksItsTargetAndStaysPutOnceTheTargetIsGone) {
  mover.AddComponent<Follow>().FollowObj(target, {0, 0.5f, 0});
  target.SetPosition({2, 3, 0});
  engine.Step();
  EXPECT_EQ(mover.position(), (engine::Vec3{2, 3.5f, 0}));

  // With the target gone the mover must keep its last place, not jump to the bare offset.
  world.Destroy(target);
  Run(2);
  EXPECT_EQ(mover.position(), (engine::Vec3{2, 3.5f, 0}));
}

TEST_F(SmallBehaviours, EdgeGlidesToWhereItsTargetWasAtTheCall) {
  auto& glide = mover.AddComponent<edge>();
  target.SetPosition({4, 0, 0});
  ASSERT_TRUE(engine::OperationInvoker::Invoke(glide, "Follow", {engine::ArgKind::String, 0, "Target"}));
  // Moving the target after the call tells a glide to a fixed point from a pursuit, which would
  // head for -8.
  target.SetPosition({-8, 0, 0});
  RunSeconds(0.4f);
  EXPECT_EQ(mover.position(), (engine::Vec3{4, 0, 0}));
}

TEST_F(SmallBehaviours, AutoDestroyRemovesItsObjectThreeSecondsAfterCreation) {
  // An ObjectRef turns false once its object is destroyed, where a plain reference would dangle.
  // The checks fall at frames 174 and 186, on either side of 180.
  const engine::ObjectRef effect = world.CreateObject("Effect").ref();
  effect->AddComponent<自动销毁>();
  RunSeconds(2.9f);
  EXPECT_TRUE(effect);
  RunSeconds(0.2f);
  EXPECT_FALSE(effect);
}

TEST_F(SmallBehaviours, HideGivesItsObjectBackToThePool) {
  ObjectPool& pool = AddPool();
  engine::SceneObject& strike = world.CreateTemplate("Strike");
  strike.AddComponent<Hide>();
  engine::SceneObject& copy = pool.GetObject(strike);
  ASSERT_TRUE(engine::OperationInvoker::Invoke(*copy.GetComponent<Hide>(), "hide", {}));
  EXPECT_FALSE(copy.activeSelf());
  // Getting the same object again proves that it went back to the pool and was not merely switched
  // off.
  EXPECT_EQ(&pool.GetObject(strike), &copy);
}

// The data check refuses a scene without the pool; should one run anyway, the miss names the
// behaviour and its object, and the object stays as it is.
TEST_F(SmallBehaviours, WithoutThePoolHideSaysWhoNeedsItAndLeavesItsObjectShown) {
  engine::SceneObject& flame = world.CreateObject("Flame", &target);
  flame.AddComponent<Hide>();
  test_support::BrokenContracts broken;
  // Invoke still returns true here, although nothing gets hidden.
  ASSERT_TRUE(engine::OperationInvoker::Invoke(*flame.GetComponent<Hide>(), "hide", {}));
  EXPECT_TRUE(flame.activeSelf());
  EXPECT_EQ(broken.messages, std::vector<std::string>{"Hide on Target/Flame needs the scene's ObjectPool; there is none"});
}

TEST_F(SmallBehaviours, MouseCursorFollowsTheMouseOrLeavesForGoodInTouchMode) {
  AddTimer();
  auto& selection = world.CreateObject("选择").AddComponent<选择人物>();
  mover.AddComponent<Mouse>();
  engine::InputState& input = engine.input();
  input.PushMouseScreen({0, 0});
  engine.Step();
  EXPECT_FALSE(input.cursorVisible);
  const engine::Vec3 corner = engine.MouseWorld();
  EXPECT_EQ(mover.position(), (engine::Vec3{corner.x, corner.y, 0}));

  // Touch mode lasts a single frame; the object has to stay inactive after the flag is cleared, so
  // the switch is one-way.
  selection.isMobile = true;
  engine.Step();
  selection.isMobile = false;
  Run(2);
  EXPECT_FALSE(mover.activeSelf());

  world.CreateObject("Menu").AddComponent<MouseShow>();
  engine.Step();
  EXPECT_TRUE(input.cursorVisible);
}

}  // namespace
}  // namespace game
