/*
 * Puts mistakes into scene and template texts and compares the validator's complete output,
 * including file, line, wording and order. The DataTest fixture holds the catalog that the texts
 * go into and formats the problems. The last test turns from checking to loading, and shows that a
 * scene with a problem leaves the world empty.
 */
#include <gtest/gtest.h>

#include "data_test_fixture.h"

namespace engine::test {
namespace {

using DataProblems = DataTest;

TEST_F(DataProblems, EveryProblemIsReportedAtOnceWithItsLocation) {
  AddScene("bad", R"({
  "index": 0,
  "objects": [
    {"name": "A", "components": [
      {"type": "Probee"},
      {"type": "Probe", "cont": 1, "flag": "yes", "count": 11,
       "mood": "Happy", "delays": [0.5, "x"], "stages": [{"name": "in", "secnds": 1}, 3, {"seconds": 99}],
       "target": "A/Missing", "spawn": {"template": "Nope"},
       "onHit": {"target": {"object": "A", "component": "Probe"}, "call": "Jump"}},
      {"type": "Button", "onClick": [{"target": {"object": "A", "component": "Probe"}, "call": "DestroyBull", "arg": "x"}]},
      {"type": "Probe", "target": "A/B", "tint": [1, 0], "partner": {"object": "A", "component": "Button"}}
    ],
    "children": [{"name": "B"}, {"name": "B"}, {"position": [0, 0]}]},
    {"name": "Bad/Name", "rotation": "left", "posiiton": [0, 0], "speed": 1}
  ]
})");
  // X and Y contain each other, so the cycle is found from both ends. Starting at X it closes
  // inside Y, which is why "X → Y → X" is reported at Y.json, and the other way round.
  AddTemplate("X", R"({"name": "X", "children": [{"template": "Y"}]})");
  AddTemplate("Y", R"({"name": "Y", "children": [{"template": "X"}]})");
  AddTemplate("Misnamed", R"({"name": "Other"})");
  AddTemplate("Broken", "{\"name\": \"Broken\",\n \"children\": [}");

  std::vector<std::string> expected = {
      "templates/Broken.json:2: JSON syntax error: unexpected '}'; expected '[', '{', or a literal",
      "scenes/bad.json:5: A: Probee: unknown component type; did you mean \"Probe\"?",
      "scenes/bad.json:6: A: Probe.flag: expected true or false, got \"yes\"",
      "scenes/bad.json:6: A: Probe.count: 11 is out of range: from 0 to 10",
      "scenes/bad.json:7: A: Probe.mood: unknown value \"Happy\"; expected one of: Calm, Angry",
      "scenes/bad.json:7: A: Probe.delays[1]: expected a number, got \"x\"",
      "scenes/bad.json:7: A: Probe.stages[0].secnds: unknown field; did you mean \"seconds\"?",
      "scenes/bad.json:7: A: Probe.stages[1]: expected an object with the fields name, seconds, spot, got 3",
      "scenes/bad.json:7: A: Probe.stages[2].seconds: 99 is out of range: from 0 to 60",
      "scenes/bad.json:6: A: Probe.cont: unknown field; did you mean \"count\"?",
      "scenes/bad.json:11: A: Probe.tint: expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\", got [1,0]",
      "scenes/bad.json:13: A/(unnamed): name: an object needs a \"name\"",
      "scenes/bad.json:14: (unnamed): name: \"Bad/Name\" can't be a name: it must not be empty nor hold \"/\", which "
      "separates a path",
      "scenes/bad.json:14: (unnamed): rotation: expected a number, got \"left\"",
      "scenes/bad.json:14: (unnamed): posiiton: unknown field; did you mean \"position\"?",
      "scenes/bad.json:14: (unnamed): speed: unknown field; known fields: name, tag, active, layer, position, "
      "rotation, scale",
      "scenes/bad.json:8: A: Probe.target: no object at path \"A/Missing\" (paths in a scene start at one of its "
      "roots)",
      "scenes/bad.json:8: A: Probe.spawn: no template named \"Nope\"",
      "scenes/bad.json:9: A: Probe.onHit.call: Probe has no operation \"Jump\"; operations: DestroyBull, Hide",
      "scenes/bad.json:10: A: Button.onClick[0].arg: DestroyBull takes a number, got \"x\"",
      "scenes/bad.json:11: A: Probe.target: path \"A/B\" is ambiguous: 2 objects have it; give them different names",
      "scenes/bad.json:11: A: Probe.partner: takes a Probe, not a Button",
      "templates/Y.json:1: Y/X: template: templates nest each other in a cycle: X → Y → X",
      "templates/X.json:1: X/Y: template: templates nest each other in a cycle: Y → X → Y",
      "templates/Misnamed.json:1: Misnamed: name: a template's root is named like its file: \"Misnamed\"",
  };
  EXPECT_EQ(Problems(), expected);
}

TEST_F(DataProblems, SceneFilesNeedAUniqueIndexAndTheirOwnName) {
  // Scenes are checked in the order they were added, so "menu" keeps index 0 and "game" is the one
  // reported. Swapping these two lines would swap the names in the message.
  AddScene("menu", R"({"index": 0})");
  AddScene("game", R"({"index": 0})");
  AddScene("end", "{\"name\": \"fin\",\n \"index\": 2}");
  AddScene("loose", R"({"objects": []})");
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "scenes/game.json:1: index: scene \"menu\" has index 0 already",
                            "scenes/end.json:1: name: the scene's name must be its file's name, \"end\"",
                            "scenes/loose.json:1: index: a scene needs its \"index\", a whole number from 0",
                        }));
}

TEST_F(DataProblems, ASceneWithProblemsIsNotLoaded) {
  // A count of -1 lies below the range from 0 to 10 and is the scene's one mistake, so the refusal
  // can only come from it.
  AddScene("level", R"({"index": 0, "objects": [{"name": "A", "components": [{"type": "Probe", "count": -1}]}]})");
  auto problems = scenes.LoadNow("level");
  ASSERT_EQ(problems.size(), 1u);
  // The field is the bare name here; the "Probe." seen in formatted lines is not part of it.
  EXPECT_EQ(problems[0].field, "count");
  EXPECT_TRUE(engine.world().roots().empty());
  // The fixture empties this log before the test, so an entry could only come from a Probe made by
  // this load.
  EXPECT_TRUE(Probe::Log().empty()) << "no hook ran";
}

}  // namespace
}  // namespace engine::test
