/*
 * Checks the JSON dump of a running scene from two sides. One test loads a scene, dumps it, feeds
 * the text to a second catalogue and scene manager on the same engine and registry, and expects an
 * equal dump back. The other sets engine state, runs one frame and reads single values out of the
 * dump. The dump is taken by value, so later changes to the engine don't reach it.
 */
#include <gtest/gtest.h>

#include "data_test_fixture.h"
#include "engine/data/dump_sections.h"
#include "engine/time/time.h"

namespace engine::test {
namespace {

using SceneDump = DataTest;

// The Probe spawns its own template, so loading has to cope with a template that refers to itself.
constexpr const char* kOrb = R"({"name": "Orb", "components": [{"type": "Probe", "spawn": {"template": "Orb"}}]})";

TEST_F(SceneDump, LoadingADumpGivesTheSameDump) {
  AddTemplate("Orb", kOrb);
  AddScene("level", R"({"index": 3, "objects": [
    {"name": "A", "tag": "home", "layer": 2, "position": [1, 2, 3], "rotation": 30, "scale": [0.1, 2, 1],
     "components": [{"type": "Probe", "flag": true, "count": 7, "射速": 0.1, "label": "水晶", "size": [3, 4],
                     "tint": "#ff000080", "mood": "Angry", "target": "B/C", "spawn": {"template": "Orb"},
                     "partner": {"object": "B/C", "component": "Probe"}, "waypoints": ["B", null], "delays": [0.5, 1],
                     "stages": [{"name": "in", "seconds": 1.5, "spot": "B"}, {"name": "out"}],
                     "onHit": {"target": {"object": "B/C", "component": "Probe"}, "call": "DestroyBull", "arg": 0.25}},
                    {"type": "TriggerCircle", "enabled": false, "radius": 1.2}],
     "children": [{"name": "Off", "active": false}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe"},
       {"type": "Button", "onClick": [{"target": {"object": "A", "component": "Probe"}, "call": "Hide"}]}]}]}
  ]})");
  Load("level");
  Json first = scenes.Dump();
  std::string text = first.dump(2);
  // The field is a float: 0.1f widened to a double would print as 0.10000000149011612.
  EXPECT_NE(text.find("\"射速\": 0.1,"), std::string::npos) << "floats are written shortest: " << text;

  // The dump names the template Orb without holding its content, so the new catalogue needs it as
  // well.
  DataCatalog again;
  again.AddTemplate("Orb", "templates/Orb.json", kOrb);
  again.AddScene("level", "dump.json", text);
  SceneManager reloaded(engine, registry, again);
  auto problems = reloaded.LoadNow("level");
  for (const DataProblem& problem : problems) ADD_FAILURE() << problem.Format();
  EXPECT_EQ(reloaded.Dump(), first);
}

TEST_F(SceneDump, HoldsTheWorldTransformTheStoreTheTimeScaleAndTheGamesSections) {
  AddScene("level", R"({"index": 0, "objects": [
    {"name": "Parent", "position": [10, 0], "scale": [2, 2, 1], "children": [{"name": "Child", "position": [1, 0]}]}
  ]})");
  Load("level");
  engine.store().SetInt("gold", 12);
  engine.time().SetTimeScale(0.5f);
  engine.dumpSections().Set("pool", [] { return Json{{"Bullet", 4}}; });
  engine.Step();

  Json dump = scenes.Dump();
  // The section and the time scale belong to the engine, so both are put back here; the
  // expectations below read the values already captured.
  engine.dumpSections().Remove("pool");
  engine.time().SetTimeScale(1);

  const Json& state = dump["dump"];
  EXPECT_EQ(state["format"], 1);
  EXPECT_EQ(state["frame"], 1);
  EXPECT_EQ(state["timeScale"], 0.5);
  EXPECT_EQ(state["store"], (Json{{"gold", 12}}));
  EXPECT_EQ(state["sections"]["pool"]["Bullet"], 4);
  const Json& child = dump["objects"][0]["children"][0];
  // The position stays local to the parent, and the z left out of the scene data comes back as 0.
  EXPECT_EQ(child["position"], (Json{1, 0, 0}));
  EXPECT_EQ(child["live"]["path"], "Parent/Child");
  // Parent x 10 plus its scale 2 times the child's local 1 gives 12.
  EXPECT_EQ(child["live"]["worldPosition"], (Json{12, 0, 0}));
  EXPECT_EQ(child["live"]["worldScale"], (Json{2, 2, 1}));
}

}  // namespace
}  // namespace engine::test
