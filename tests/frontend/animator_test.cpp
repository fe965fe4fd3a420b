/*
 * Drives an Animator through fixed frames and checks the sprite name it writes to the
 * SpriteRenderer and the operations its clip events call. The fixture builds one object with a
 * looping clip, a one-shot clip with two events and a trigger leading to it, while EventReceiver
 * records the arguments it is called with. Time passes only through Step, so the expectations come
 * down to counting steps, six to a clip frame. Firing a trigger, or enabling an object whose clips
 * are set, takes effect at once without a step.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/operation_invoker.h"
#include "engine/time/time.h"

namespace {

using engine::Animator;

// Stands in for a game behaviour whose operations animation events call.
class EventReceiver : public engine::Component {
  ENGINE_COMPONENT(EventReceiver)
 public:
  std::vector<float> destroyTimes;
  std::vector<int> counts;
  bool switchesOff = false;
  bool addsReceiver = false;  // adds one more receiver at its next DestroyBull

  void Describe(engine::FieldVisitor& v) override {
    v.Operation("DestroyBull", engine::ArgKind::Float, [&](const engine::OperationArgument& a) {
      destroyTimes.push_back(a.number);
      if (switchesOff) object().SetActive(false);
      if (addsReceiver) {
        // Cleared before the component is added, so one request yields one receiver. The object's
        // component list grows here while the animator is still delivering the event.
        addsReceiver = false;
        object().AddComponent<EventReceiver>();
      }
    });
    v.Operation("Count", engine::ArgKind::Int, [&](const engine::OperationArgument& a) { counts.push_back(a.integer()); });
  }
};

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    // Configured while inactive, as a template or pooled object is; enabled below.
    engine::SceneObject& object = engine.world().CreateObject("bullet");
    object.SetActive(false);
    sprite = &object.AddComponent<engine::SpriteRenderer>();
    receiver = &object.AddComponent<EventReceiver>();
    animator = &object.AddComponent<Animator>();
    // Order matters: the first clip is the one that plays on enabling, and tests reach "hit" as
    // clips[1].
    animator->clips = {
        {.name = "fly", .frames = {"f0", "f1", "f2"}, .frameRate = 10, .loop = true, .next = "", .events = {}},
        {.name = "hit", .frames = {"h0", "h1", "h2"}, .frameRate = 10, .loop = false, .next = "",
         .events = {{.frame = 1, .operation = "DestroyBull", .number = 0.1f, .text = ""}, {.frame = 2, .operation = "Count", .number = 3.7f, .text = ""}}},
    };
    animator->transitions = {{.trigger = "trigger", .clip = "hit"}};
    object.SetActive(true);
  }
  // Frames of 1/60 s: a frame of a 10-per-second clip lasts 6 of them.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }

  engine::Engine engine;
  // Borrowed pointers: the object in the engine's world owns these components.
  engine::SpriteRenderer* sprite;
  EventReceiver* receiver;
  Animator* animator;
};

TEST_F(AnimatorTest, PlaysTheFirstClipAtItsFrameRateAndLoops) {
  EXPECT_EQ(animator->currentClip(), "fly");
  Run(1);
  EXPECT_EQ(sprite->sprite, "f0");
  // Steps 1 to 5 show f0, step 6 brings f1, step 12 f2, and step 18 wraps round to f0.
  Run(5);
  EXPECT_EQ(sprite->sprite, "f1");
  Run(6);
  EXPECT_EQ(sprite->sprite, "f2");
  Run(6);
  EXPECT_EQ(sprite->sprite, "f0");
}

TEST_F(AnimatorTest, TriggerSwitchesClipAndEventsCallOperationsWithTheirArgument) {
  Run(3);
  animator->SetTrigger("no such trigger");
  EXPECT_EQ(animator->currentClip(), "fly");
  EXPECT_TRUE(engine::OperationInvoker::Invoke(*animator, "SetTrigger", {engine::ArgKind::String, 0, "trigger"}));
  EXPECT_EQ(sprite->sprite, "h0");
  Run(6);
  EXPECT_EQ(sprite->sprite, "h1");
  EXPECT_EQ(receiver->destroyTimes, std::vector<float>{0.1f});
  Run(6);
  EXPECT_EQ(receiver->counts, std::vector<int>{3}) << "an int operation gets the number as an integer";
  // Five more clip frames' worth of steps, enough to show that the picture stays put and the event
  // on frame 1 does not fire again.
  Run(30);
  EXPECT_EQ(sprite->sprite, "h2") << "a clip that does not loop stays on its last frame";
  EXPECT_EQ(receiver->destroyTimes.size(), 1u);
}

TEST_F(AnimatorTest, ClipsGivenAfterEnablingStartAtTheFirstUpdate) {
  engine::SceneObject& late = engine.world().CreateObject("late");
  auto& renderer = late.AddComponent<engine::SpriteRenderer>();
  auto& lateAnimator = late.AddComponent<Animator>();
  lateAnimator.clips = animator->clips;
  // The animator was enabled while its list was still empty, so it has no current clip until a
  // step finds the clips.
  EXPECT_EQ(lateAnimator.currentClip(), "");
  Run(1);
  EXPECT_EQ(renderer.sprite, "f0");
}

TEST_F(AnimatorTest, ClipThatEndsPlaysItsNext) {
  animator->clips[1].next = "fly";
  animator->Play("hit");
  // Three frames of six steps make 18, so step 17 is the last of "hit", and the next one both
  // switches the clip and shows its first frame.
  Run(17);
  EXPECT_EQ(animator->currentClip(), "hit");
  Run(1);
  EXPECT_EQ(animator->currentClip(), "fly");
  EXPECT_EQ(sprite->sprite, "f0");
}

TEST_F(AnimatorTest, EventThatSwitchesTheObjectOffEndsTheClipAndEnablingStartsAfresh) {
  receiver->switchesOff = true;
  Run(1);
  animator->SetTrigger("trigger");
  // The event fires on step 6 and switches the object off, so the Count event, due on step 12, is
  // not reached in the remaining steps.
  Run(20);
  EXPECT_FALSE(animator->object().activeSelf());
  EXPECT_EQ(sprite->sprite, "h1");
  EXPECT_TRUE(receiver->counts.empty()) << "nothing after the event that ended it";
  animator->object().SetActive(true);
  EXPECT_EQ(animator->currentClip(), "fly");
  EXPECT_EQ(sprite->sprite, "f0");
}

TEST_F(AnimatorTest, FollowsScaledTimeUnlessUnscaled) {
  Run(1);
  engine.time().SetTimeScale(0);
  // Twelve steps would be two clip frames at normal speed; at scale 0 none of them counts.
  Run(12);
  EXPECT_EQ(sprite->sprite, "f0");
  animator->unscaledTime = true;
  Run(6);
  EXPECT_EQ(sprite->sprite, "f1");
  engine.time().SetTimeScale(1);
}

// The components an event calls are found once, so they must follow what the object has when the
// event fires: components added since, one added by the call itself, an event given another
// operation.
TEST_F(AnimatorTest, EventsReachTheComponentsAndOperationsTheObjectHasWhenTheyFire) {
  animator->Play("hit");
  Run(6);
  ASSERT_EQ(receiver->destroyTimes.size(), 1u);
  auto& second = animator->object().AddComponent<EventReceiver>();
  second.addsReceiver = true;
  animator->Play("hit");
  // The first receiver gets its second call, the second its first, and the one added during that
  // call is reached by the same event.
  Run(6);
  EXPECT_EQ(receiver->destroyTimes.size(), 2u);
  EXPECT_EQ(second.destroyTimes.size(), 1u);
  auto* third = dynamic_cast<EventReceiver*>(animator->object().components().back().get());
  ASSERT_NE(third, &second);
  EXPECT_EQ(third->destroyTimes.size(), 1u) << "added by the call, after it in the list";
  animator->clips[1].events[0].operation = "Count";
  animator->Play("hit");
  Run(6);
  EXPECT_EQ(receiver->destroyTimes.size(), 2u);
  // The event's number is still 0.1, which reaches an int operation as 0.
  EXPECT_EQ(receiver->counts, std::vector<int>{0});
  EXPECT_EQ(third->counts, std::vector<int>{0});
}

}  // namespace
