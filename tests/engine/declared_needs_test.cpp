/*
 * Feeds small scenes and templates, written as JSON strings, to the data validator and compares
 * the problem lines that come back. The behaviours at the top state their needs in Describe, and
 * the fixture registers them so that the JSON can name them as component types. A test adds its
 * templates and scenes first and asks for problems last, through CheckedProblems with asset names
 * or through Problems without them. Expected lines carry a file and line number, so a line break
 * added inside a JSON string can change what a test must expect.
 */
#include <gtest/gtest.h>

#include "data_test_fixture.h"
#include "engine/data/asset_names.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace engine::test {
namespace {

// A launcher that declares one need of every kind.
class Launcher : public Behaviour {
  ENGINE_COMPONENT(Launcher)
 public:
  // The type argument says what must be found at the path: here an object that also carries a
  // Probe. An object without one and a missing object give different messages.
  static constexpr ScenePath<Probe> kTarget{"Holder/Target"};
  // SceneObject as the type asks for the object alone, so the bare Marker that AddArena writes is
  // enough.
  static constexpr ScenePath<SceneObject> kMarker{"Marker"};

  TemplateRef shot;
  std::string sprite;
  std::vector<std::string> sounds;

  // The order of these calls is the order in which the test of unmet needs expects its problems,
  // from the shot down to the trigger. Moving a line here means reordering that list.
  void Describe(FieldVisitor& v) override {
    v.Field("shot", shot, Needs<Probe>{});
    v.AssetField("sprite", sprite, AssetKind::Sprite);
    // One call covers the whole list; a bad entry is reported by its index, as sounds[1] for the
    // second.
    v.AssetField("sounds", sounds, AssetKind::Sound);
    // Both the count and the label end up in the message: "needs 1 child (the muzzle)".
    v.NeedsChildren(1, "the muzzle");
    v.NeedsComponent<Probe>();
    // Met by a transition with this trigger in the Animator beside the launcher, as in
    // kGoodLauncher.
    v.NeedsAnimatorTrigger("fire");
    v.LooksUp(kTarget);
    v.LooksUp(kMarker);
  }
};

// Makes copies of a template that is either kind of thing.
class Maker : public Behaviour {
  ENGINE_COMPONENT(Maker)
 public:
  TemplateRef made;
  // Either component on the named template is enough; a template with neither gives one problem
  // that names both types.
  void Describe(FieldVisitor& v) override { v.Field("made", made, NeedsOneOf<Probe, SpriteRenderer>{}); }
};

// The scene's one keeper, which a borrower fetches; the borrower must also be given an effect.
class Keeper : public Behaviour {
  ENGINE_COMPONENT(Keeper)
 public:
  void Describe(FieldVisitor&) override {}
};

class Borrower : public Behaviour {
  ENGINE_COMPONENT(Borrower)
 public:
  TemplateRef effect;
  void Describe(FieldVisitor& v) override {
    v.Field("effect", effect);
    // Describing the field catches a wrong name, while this call catches a field left out. A wrong
    // name must not be reported by both, which is why the test below expects two problems and not
    // three.
    v.NeedsTemplate("effect", effect, "its hit effect");
    // Counted over the scene, not per borrower: no keeper and two keepers are both problems.
    v.NeedsSingleton<Keeper>();
  }
};

class DeclaredNeeds : public DataTest {
 protected:
  DeclaredNeeds() {
    registry.Register<Launcher>();
    registry.Register<Maker>();
    registry.Register<Keeper>();
    registry.Register<Borrower>();
    // These are the only asset names known, so "bulet", "bullit" and "shoot" in the tests are
    // unknown yet close enough to draw a suggestion.
    assets.Add(AssetKind::Sprite, "bullet");
    assets.Add(AssetKind::Sound, "shot");
  }
  // Passes the asset names along, so sprite and sound fields are checked too. The catalog is
  // checked as it stands at the call, so templates and scenes have to be added before it.
  std::vector<std::string> CheckedProblems() const {
    std::vector<std::string> lines;
    for (const DataProblem& problem : DataValidator::Check(catalog, registry, &assets)) lines.push_back(problem.Format());
    return lines;
  }
  // A scene holding everything the launcher looks up, plus `launcher` as its last root.
  void AddArena(const std::string& launcher) {
    AddScene("arena", R"({"index": 0, "objects": [
      {"name": "Holder", "children": [{"name": "Target", "components": [{"type": "Probe"}]}]},
      {"name": "Marker"},
      )" + launcher + "]}");
  }

  AssetNames assets;
};

// Everything the launcher needs, in the scene file; the template it shoots carries a Probe.
const std::string kGoodLauncher = R"(
  {"name": "Launcher", "components": [
    {"type": "Launcher", "shot": {"template": "Shot"}, "sprite": "bullet", "sounds": ["shot"]},
    {"type": "Probe"},
    {"type": "Animator", "transitions": [{"trigger": "fire", "clip": ""}]}],
   "children": [{"name": "Muzzle"}]})";

TEST_F(DeclaredNeeds, DataThatMeetsEveryNeedHasNoProblems) {
  AddTemplate("Shot", R"({"name": "Shot", "components": [{"type": "Probe"}]})");
  AddArena(kGoodLauncher);
  EXPECT_EQ(CheckedProblems(), std::vector<std::string>{});
}

// One launcher misses six needs at once, which shows that the check does not stop at the first.
// Its two scene lookups are met by AddArena and so add nothing to the list.
TEST_F(DeclaredNeeds, EachUnmetNeedIsReportedWhereTheComponentIsWritten) {
  AddTemplate("Shot", R"({"name": "Shot"})");
  AddArena(R"({"name": "Launcher", "components": [
    {"type": "Launcher", "shot": {"template": "Shot"}, "sprite": "bulet", "sounds": ["shot", "shoot"]}]})");
  EXPECT_EQ(CheckedProblems(),
            (std::vector<std::string>{
                "scenes/arena.json:5: Launcher: Launcher.shot: template \"Shot\" has no Probe, which Launcher needs on it",
                "scenes/arena.json:5: Launcher: Launcher.sprite: no sprite recipe named \"bulet\"; did you mean "
                "\"bullet\"?",
                "scenes/arena.json:5: Launcher: Launcher.sounds[1]: no sound recipe named \"shoot\"; did you mean "
                "\"shot\"?",
                "scenes/arena.json:5: Launcher: Launcher: needs 1 child (the muzzle); \"Launcher\" has 0",
                "scenes/arena.json:5: Launcher: Launcher: needs a Probe on the same object",
                "scenes/arena.json:5: Launcher: Launcher: sets the animator trigger \"fire\", which no Animator on "
                "\"Launcher\" has (triggers there: none)",
            }));
}

TEST_F(DeclaredNeeds, ATemplateThatMayBeEitherKindCarriesOneOfThem) {
  AddTemplate("Walker", R"({"name": "Walker", "components": [{"type": "Probe"}]})");
  AddTemplate("Picture", R"({"name": "Picture", "components": [{"type": "SpriteRenderer"}]})");
  AddTemplate("Bare", R"({"name": "Bare"})");
  AddScene("arena", R"({"index": 0, "objects": [
    {"name": "A", "components": [{"type": "Maker", "made": {"template": "Walker"}}]},
    {"name": "B", "components": [{"type": "Maker", "made": {"template": "Picture"}}]},
    {"name": "C", "components": [{"type": "Maker", "made": {"template": "Bare"}}]}]})");
  EXPECT_EQ(Problems(), (std::vector<std::string>{"scenes/arena.json:4: C: Maker.made: template \"Bare\" has no Probe or "
                                                  "SpriteRenderer, one of which Maker needs on it"}));
}

// The launcher sits in a template that the scene reaches only through another template's
// reference: the scene must still hold what it looks up, and the problem names the scene.
TEST_F(DeclaredNeeds, ScenePathsAreCheckedForTemplatesTheSceneReaches) {
  AddTemplate("Shot", R"({"name": "Shot", "components": [{"type": "Probe"}]})");
  // The turret meets its needs for a child, a Probe and a trigger itself, so that only the two
  // scene lookups can fail.
  AddTemplate("Turret", R"({"name": "Turret", "components": [
    {"type": "Launcher", "shot": {"template": "Shot"}},
    {"type": "Probe"},
    {"type": "Animator", "transitions": [{"trigger": "fire"}]}],
   "children": [{"name": "Muzzle"}]})");
  AddTemplate("Builder", R"({"name": "Builder", "components": [{"type": "Probe", "spawn": {"template": "Turret"}}]})");
  // The scene reaches the launcher in steps: Slot names Builder, and Builder names Turret. Target
  // exists but has no Probe, and Marker is absent, so each kind of failed lookup shows up once.
  AddScene("arena", R"({"index": 0, "objects": [
    {"name": "Holder", "children": [{"name": "Target"}]},
    {"name": "Slot", "components": [{"type": "Probe", "spawn": {"template": "Builder"}}]}]})");
  // Not reached by any scene: nothing to look up in.
  AddTemplate("Spare", R"({"name": "Spare", "components": [{"type": "Probe", "spawn": {"template": "Turret"}}]})");
  EXPECT_EQ(CheckedProblems(),
            (std::vector<std::string>{
                "templates/Turret.json:2: Turret: Launcher: \"Holder/Target\" in scene \"arena\" has no Probe, which "
                "Launcher looks up there",
                "templates/Turret.json:2: Turret: Launcher: scene \"arena\" has no \"Marker\", which Launcher looks up",
            }));
}

TEST_F(DeclaredNeeds, AnimatorClipsAndTriggersNameEachOther) {
  // The first clip and the first transition are correct and must stay silent. "idel" is near
  // enough to "idle" for a suggestion, while "dead" resembles neither clip and gets only the list
  // of names.
  AddScene("arena", R"({"index": 0, "objects": [{"name": "Blinker", "components": [
    {"type": "Animator",
     "clips": [{"name": "idle", "frames": ["bullet"], "next": "blink"},
               {"name": "blink", "frames": ["bullit"], "next": "idel"}],
     "transitions": [{"trigger": "hit", "clip": "blink"}, {"trigger": "die", "clip": "dead"}]}]}]})");
  EXPECT_EQ(CheckedProblems(),
            (std::vector<std::string>{
                "scenes/arena.json:4: Blinker: Animator.clips[1].frames[0]: no sprite recipe named \"bullit\"; did you "
                "mean \"bullet\"?",
                "scenes/arena.json:4: Blinker: Animator.clips[1].next: no clip named \"idel\" (clips: \"idle\", "
                "\"blink\"); did you mean \"idle\"?",
                "scenes/arena.json:5: Blinker: Animator.transitions[1].clip: no clip named \"dead\" (clips: \"idle\", "
                "\"blink\")",
            }));
}

// Each scene that holds a borrower, or reaches one through its templates, holds exactly one
// keeper; a miss is said once per scene and kind of borrower, where the first one is written.
TEST_F(DeclaredNeeds, EverySceneHoldsTheSingletonsItsComponentsFetchExactlyOnce) {
  AddTemplate("Spark", R"({"name": "Spark"})");
  AddTemplate("Shot", R"({"name": "Shot", "components": [{"type": "Borrower", "effect": {"template": "Spark"}}]})");
  const std::string borrowers = R"(
    {"name": "A", "components": [{"type": "Borrower", "effect": {"template": "Spark"}}]},
    {"name": "B", "components": [{"type": "Borrower", "effect": {"template": "Spark"}}]},
    {"name": "Gun", "components": [{"type": "Probe", "spawn": {"template": "Shot"}}]})";
  const std::string keeper = R"({"name": "Keeper", "components": [{"type": "Keeper"}]})";
  AddScene("none", R"({"index": 0, "objects": [)" + borrowers + "]}");
  AddScene("one", R"({"index": 1, "objects": [)" + borrowers + "," + keeper + "]}");
  AddScene("two", R"({"index": 2, "objects": [)" + borrowers + "," + keeper + "," + keeper + "]}");
  // No borrower is written in this scene itself, so the problem points at Shot.json and names the
  // scene in its text.
  AddScene("reached", R"({"index": 3, "objects": [{"name": "Gun", "components": [{"type": "Probe", "spawn": {"template": "Shot"}}]}]})");
  EXPECT_EQ(Problems(),
            (std::vector<std::string>{
                "scenes/none.json:2: A: Borrower: scene \"none\" has no Keeper, which Borrower needs there exactly once",
                "scenes/two.json:2: A: Borrower: scene \"two\" has 2 Keeper, which Borrower needs there exactly once",
                "templates/Shot.json:1: Shot: Borrower: scene \"reached\" has no Keeper, which Borrower needs there "
                "exactly once",
            }));
}

// Left out, the template is asked for; misnamed, the resolver's own problem says so once.
TEST_F(DeclaredNeeds, ATemplateTheCodeAlwaysUsesMustBeNamed) {
  AddTemplate("Spark", R"({"name": "Spark"})");
  // The Keeper object meets the borrowers' singleton need, which would otherwise add a problem of
  // its own.
  AddScene("arena", R"({"index": 0, "objects": [
    {"name": "Keeper", "components": [{"type": "Keeper"}]},
    {"name": "Named", "components": [{"type": "Borrower", "effect": {"template": "Spark"}}]},
    {"name": "Left out", "components": [{"type": "Borrower"}]},
    {"name": "Misnamed", "components": [{"type": "Borrower", "effect": {"template": "Sprak"}}]}]})");
  const std::vector<std::string> problems = Problems();
  // Stops the test here if the count is off, because both entries are indexed below.
  ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[0], "scenes/arena.json:4: Left out: Borrower.effect: names no template; Borrower needs one (its hit effect)");
  // Only the place is compared, since the rest of the wording comes from the resolver.
  EXPECT_NE(problems[1].find("scenes/arena.json:5: Misnamed: Borrower.effect"), std::string::npos) << problems[1];
}

// Without the frontend's names, sprites and sounds go unchecked; every other need still holds.
TEST_F(DeclaredNeeds, WithoutAssetNamesOnlyTheNamesGoUnchecked) {
  AddTemplate("Shot", R"({"name": "Shot", "components": [{"type": "Probe"}]})");
  // "anything" is not a known sprite and goes unreported here; the missing muzzle child is still
  // found.
  AddArena(R"({"name": "Launcher", "components": [
    {"type": "Launcher", "shot": {"template": "Shot"}, "sprite": "anything"}, {"type": "Probe"},
    {"type": "Animator", "transitions": [{"trigger": "fire"}]}]})");
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "scenes/arena.json:5: Launcher: Launcher: needs 1 child (the muzzle); \"Launcher\" has 0"}));
}

}  // namespace
}  // namespace engine::test
