/*
 * Exercises how a world finds its answer for a component class, and checks that two engines side
 * by side share no state. The lookup tests build small hierarchies, ask for a class, then switch
 * off, destroy or add objects and ask again, comparing addresses with the components they made.
 * Each Destroy is followed by a Step before the next question, so the expectations hold once that
 * frame has run. The last test changes one engine and reads the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"

namespace engine {
namespace {

class Service : public Behaviour {
  ENGINE_COMPONENT(Service)
};

// Derived from Service so that one object can answer a question for either class.
class SpecialService : public Service {
  ENGINE_COMPONENT(SpecialService)
};

class ComponentIndexTest : public ::testing::Test {
 protected:
  Engine engine;
  // Bound to the engine above, so it must stay declared after it: members are initialised in
  // declaration order.
  World& world = engine.world();
};

TEST_F(ComponentIndexTest, AnswersInHierarchyOrderAndKeepsTheAnswerWhileItsObjectLives) {
  SceneObject& asleep = world.CreateObject("Asleep");
  Service& asleepService = asleep.AddComponent<Service>();
  asleep.SetActive(false);
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& nested = world.CreateObject("Nested", &holder);
  SpecialService& special = nested.AddComponent<SpecialService>();
  SceneObject& last = world.CreateObject("Last");
  Service& first = last.AddComponent<Service>();
  // A second Service on the same object, so that the later answer shows which of the two is
  // chosen.
  last.AddComponent<Service>();

  EXPECT_EQ(world.Instance<Service>(), &special) << "a derived class counts; the inactive root is passed over";
  EXPECT_EQ(world.Instance<SpecialService>(), &special);
  EXPECT_EQ(Instance<Service>(), &special) << "the free accessor asks the running world";

  holder.SetActive(false);
  EXPECT_EQ(world.Instance<Service>(), &special) << "kept while its object lives, active or not";
  world.Destroy(holder);
  engine.Step();
  // Asleep is still switched off here, so with Nested gone along with its parent, the next Service
  // in line is on Last.
  EXPECT_EQ(world.Instance<SpecialService>(), nullptr) << "none left, and none made";
  EXPECT_EQ(world.Instance<Service>(), &first) << "then the first on its object, in component order";

  asleep.SetActive(true);
  EXPECT_EQ(world.Instance<Service>(), &first) << "an earlier one waking does not replace the answer";
  world.Destroy(last);
  engine.Step();
  EXPECT_EQ(world.Instance<Service>(), &asleepService);
}

TEST_F(ComponentIndexTest, AQuestionAskedBeforeTheClassJoinsIsAnsweredWhenItDoes) {
  EXPECT_EQ(world.Instance<SpecialService>(), nullptr);
  SceneObject& later = world.CreateObject("Later");
  SpecialService& special = later.AddComponent<SpecialService>();
  EXPECT_EQ(world.Instance<SpecialService>(), &special);

  // A class whose members have all gone before the base class is first asked for.
  world.Destroy(later);
  engine.Step();
  EXPECT_EQ(world.Instance<Service>(), nullptr);
  // The null just returned for Service must not stick: a derived component added afterwards has to
  // answer for its base too.
  SpecialService& again = world.CreateObject("Again").AddComponent<SpecialService>();
  EXPECT_EQ(world.Instance<Service>(), &again);

  SceneObject& prefab = world.CreateTemplate("Prefab");
  prefab.AddComponent<Service>();
  world.Destroy(again.object());
  engine.Step();
  EXPECT_EQ(world.Instance<Service>(), nullptr) << "a template is not in the scene";
  Service* copy = world.Instantiate(prefab).GetComponent<Service>();
  EXPECT_EQ(world.Instance<Service>(), copy);
}

struct Tally {
  int count = 0;
};

TEST(WorldContext, EachEngineKeepsItsOwnClockCamerasSectionsAndValues) {
  Engine one;
  Engine two;
  Camera& oneCamera = one.world().CreateObject("Main Camera").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(one.world()), &oneCamera);
  EXPECT_EQ(Camera::main(two.world()), nullptr) << "a camera belongs to its own world";

  one.time().SetTimeScale(0);
  one.Step();
  two.Step();
  EXPECT_EQ(one.time().time(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(two.time().time()), Engine::kFrameSeconds) << "pausing one pauses only it";

  one.dumpSections().Set("pool", [] { return Json{{"Bullet", 1}}; });
  EXPECT_EQ(one.dumpSections().Collect(), (Json{{"pool", {{"Bullet", 1}}}}));
  EXPECT_EQ(two.dumpSections().Collect(), Json::object());

  EXPECT_EQ(one.world().context().Find<Tally>(), nullptr) << "made on first use only";
  ++one.world().context().Get<Tally>().count;
  ++one.context().Get<Tally>().count;
  // The world's context and the engine's were each raised once, so 1 rather than 2 shows that they
  // hold separate tallies.
  EXPECT_EQ(one.world().context().Get<Tally>().count, 1);
  EXPECT_EQ(two.world().context().Get<Tally>().count, 0);
  EXPECT_EQ(oneCamera.enginePtr(), &one);
}

}  // namespace
}  // namespace engine
