/*
 * Loads small scenes and templates from JSON text and checks the live objects that come out: field
 * values, references, hook order and operation calls. The usual path is to add texts to the
 * catalogue, load a scene by name, then look objects up by their slash-separated path. Probe
 * serves as the witness, since it records its OnEnable calls in a shared log and its operations in
 * a list of its own. The last test also drives the scene manager through a deferred load, an
 * immediate one and one that fails.
 */
#include <gtest/gtest.h>

#include "data_test_fixture.h"
#include "engine/scene/operation_invoker.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace engine::test {
namespace {

using SceneLoader = DataTest;

TEST_F(SceneLoader, BuildsFieldsAndReferencesBeforeAnyOnEnable) {
  AddScene("level", R"({
    "index": 0,
    "objects": [
      {"name": "A", "tag": "home", "layer": 3, "position": [1, 2], "rotation": 90, "scale": [2, 2, 1],
       "components": [{"type": "Probe", "flag": true, "count": 7, "射速": 2.5, "label": "水晶",
                       "size": [3, 4], "offset": [1, 2, 3], "tint": "#ff000080", "mood": "Angry",
                       "target": "B/C", "partner": {"object": "B/C", "component": "Probe"},
                       "waypoints": ["B", "B/C"], "delays": [0.5, 1],
                       "stages": [{"name": "in", "seconds": 1.5, "spot": "B"}, {"name": "out"}]}],
       "children": [{"name": "Hidden", "active": false, "position": [1, 0], "components": [{"type": "Probe"}]}]},
      {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "target": "A", "enabled": false},
                                                              {"type": "Probe", "target": "A"}]}]}
    ]
  })");
  Load("level");

  SceneObject& a = At("A");
  EXPECT_EQ(a.tag(), "home");
  EXPECT_EQ(a.layer(), 3);
  // Local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by A's (1, 2), which gives (1,
  // 4). The turn goes through float arithmetic, hence the tolerance.
  Vec3 hidden = At("A/Hidden").position();  // rotated by 90° and scaled by 2 through A
  EXPECT_NEAR(hidden.x, 1, 1e-5f);
  EXPECT_NEAR(hidden.y, 4, 1e-5f);
  auto& probe = Get<Probe>("A");
  EXPECT_TRUE(probe.flag);
  EXPECT_EQ(probe.count, 7);
  EXPECT_FLOAT_EQ(probe.射速, 2.5f);
  EXPECT_EQ(probe.label, "水晶");
  EXPECT_EQ(probe.size, Vec2(3, 4));
  EXPECT_EQ(probe.offset, Vec3(1, 2, 3));
  // The last two hex digits are the alpha: 0x80 is 128 of 255.
  EXPECT_EQ(probe.tint, Color(1, 0, 0, 128.0f / 255));
  EXPECT_EQ(probe.mood, Mood::Angry);
  EXPECT_EQ(probe.target.get(), &At("B/C"));
  // C carries two Probes, so this also pins that the loaded reference and the lookup by type
  // settle on the same one.
  EXPECT_EQ(probe.partner.get(), &Get<Probe>("B/C"));
  ASSERT_EQ(probe.waypoints.size(), 2u);
  EXPECT_EQ(probe.waypoints[1].get(), &At("B/C"));
  EXPECT_EQ(probe.delays, (std::vector<float>{0.5f, 1}));
  ASSERT_EQ(probe.stages.size(), 2u);
  EXPECT_EQ(probe.stages[0].name, "in");
  EXPECT_FLOAT_EQ(probe.stages[0].seconds, 1.5f);
  EXPECT_EQ(probe.stages[0].spot.get(), &At("B"));
  EXPECT_EQ(probe.stages[1].name, "out");
  // The disabled Probe targets A too, so if its hook ran, the log below would hold a second line
  // for C.
  EXPECT_FALSE(At("B/C").components()[0]->enabled());

  // A's OnEnable already sees C, built after it; hooks run in hierarchy order, none for the
  // inactive child or the disabled probe.
  EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"OnEnable A (target C)", "OnEnable C (target A)"}));
}

TEST_F(SceneLoader, TemplatesNestAndCopyWithTheirInternalReferences) {
  // The target path starts at the template's own root name. It has to keep working when an
  // instance is given another name, as with TurretGun, LeftGun and RightGun below.
  AddTemplate("Gun", R"({"name": "Gun", "components": [{"type": "Probe", "target": "Gun/Muzzle"}],
                         "children": [{"name": "Muzzle", "position": [0, 1]}]})");
  // Orb names Spark before Spark is added, and Spark names Orb back, so neither order of adding
  // could satisfy both references at once.
  AddTemplate("Orb", R"({"name": "Orb", "components": [{"type": "Probe", "spawn": {"template": "Spark"}}]})");
  AddTemplate("Spark", R"({"name": "Spark", "components": [{"type": "Probe", "spawn": {"template": "Orb"}}]})");
  // The Enemy's own references reach into the nested guns by their instance names, which tells the
  // two copies of Gun apart.
  AddTemplate("Enemy", R"({
    "name": "Enemy",
    "components": [{"type": "Probe", "spawn": {"template": "Orb"}, "target": "Enemy/RightGun/Muzzle",
                    "partner": {"object": "Enemy/LeftGun", "component": "Probe"}}],
    "children": [{"template": "Gun", "name": "LeftGun", "position": [-1, 0]},
                 {"template": "Gun", "name": "RightGun", "position": [1, 0]}]
  })");
  AddScene("level", R"({"index": 0, "objects": [
    {"name": "Spawner", "components": [{"type": "Probe", "spawn": {"template": "Enemy"}}]},
    {"template": "Gun", "name": "TurretGun"}
  ]})");
  Load("level");

  SceneObject* enemy = Get<Probe>("Spawner").spawn.get();
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->isTemplate());
  EXPECT_EQ(Get<Probe>("TurretGun").target.get(), &At("TurretGun/Muzzle")) << "a nested instance's own reference";

  SceneObject& copy = engine.world().Instantiate(*enemy, Vec3(5, 0, 0), 0);
  auto& probe = *copy.GetComponent<Probe>();
  SceneObject* leftGun = copy.FindChild("LeftGun");
  ASSERT_NE(leftGun, nullptr);
  // The copy's references must lead to its own children; one still pointing into the template
  // would fail here.
  EXPECT_EQ(probe.partner.get(), leftGun->GetComponent<Probe>());
  EXPECT_EQ(probe.target.get(), copy.FindChild("RightGun/Muzzle"));
  EXPECT_EQ(leftGun->GetComponent<Probe>()->target.get(), leftGun->FindChild("Muzzle"));
  // The copy stands at x 5, LeftGun at -1 and Muzzle at y 1 within it, which gives (4, 1, 0).
  EXPECT_EQ(leftGun->FindChild("Muzzle")->position(), Vec3(4, 1, 0));

  // Templates may refer to each other; they stay shared, never copied along.
  SceneObject* orb = probe.spawn.get();
  ASSERT_NE(orb, nullptr);
  EXPECT_TRUE(orb->isTemplate());
  SceneObject* spark = orb->GetComponent<Probe>()->spawn.get();
  ASSERT_NE(spark, nullptr);
  // Following the references round the circle ends at the very same Orb, so there is one shared
  // object per template here.
  EXPECT_EQ(spark->GetComponent<Probe>()->spawn.get(), orb);
}

TEST_F(SceneLoader, BindingsCallTheDeclaredOperationWithTheirArgument) {
  AddScene("level", R"({"index": 0, "objects": [
    {"name": "Bull", "components": [{"type": "Probe",
       "onHit": {"target": {"object": "Wall", "component": "Probe"}, "call": "Hide"}}]},
    {"name": "Wall", "components": [{"type": "Probe"}]},
    {"name": "Fire", "components": [{"type": "Button", "onClick": [
       {"target": {"object": "Bull", "component": "Probe"}, "call": "DestroyBull", "arg": 0.1},
       {"target": {"object": "Bull", "component": "Probe"}, "call": "Hide"}]}]}
  ]})");
  Load("level");

  Get<Button>("Fire").Click();
  EXPECT_EQ(Get<Probe>("Bull").calls, (std::vector<std::string>{"DestroyBull 0.1", "Hide"}));
  // Loading and clicking leave Bull's onHit alone: it is only stored until something invokes it.
  EXPECT_TRUE(Get<Probe>("Wall").calls.empty());

  // An animation event is the same binding, invoked when its frame comes.
  EXPECT_TRUE(OperationInvoker::Invoke(Get<Probe>("Bull").onHit));
  // The binding sits on Bull but names Wall as its target, so the call lands in Wall's list.
  EXPECT_EQ(Get<Probe>("Wall").calls, (std::vector<std::string>{"Hide"}));
}

TEST_F(SceneLoader, LoadingReplacesTheSceneAtTheFrameEndAndKeepsTimeScaleAndStore) {
  AddScene("menu", R"({"index": 0, "objects": [{"name": "Play", "components": [
    {"type": "SceneSwitch"},
    {"type": "Button", "onClick": [{"target": {"object": "Play", "component": "SceneSwitch"}, "call": "Load", "arg": "game"}]}
  ]}]})");
  AddScene("game", R"({"index": 1, "objects": [{"name": "Arena"}]})");
  Load("menu");
  engine.time().SetTimeScale(0.5f);
  engine.store().SetInt("gold", 3);

  // The reference doubles as a probe of the object's lifetime: it turns false once the old scene's
  // object is destroyed.
  ObjectRef play = &At("Play");
  Get<Button>("Play").Click();
  EXPECT_TRUE(play) << "the load waits for the end of the frame";
  engine.Step();
  EXPECT_FALSE(play);
  EXPECT_NE(engine.world().FindPath("Arena"), nullptr);
  EXPECT_EQ(scenes.scene()->name, "game");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_EQ(engine.store().GetInt("gold"), 3);

  // The number is the scene's index, so 0 is the menu. Unlike the click, LoadNow swaps the scene
  // before it returns, with no Step needed; an empty result means no problems.
  EXPECT_TRUE(scenes.LoadNow(0).empty());
  EXPECT_EQ(engine.world().FindPath("Arena"), nullptr);
  EXPECT_NE(engine.world().FindPath("Play"), nullptr);
  // No scene has index 7. The failure comes back as a list of problems, and afterwards no scene is
  // current, not even the menu loaded just before.
  EXPECT_FALSE(scenes.LoadNow(7).empty());
  EXPECT_EQ(scenes.scene(), nullptr);
  engine.time().SetTimeScale(1);
}

}  // namespace
}  // namespace engine::test
