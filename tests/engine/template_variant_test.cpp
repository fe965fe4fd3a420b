/*
 * Checks templates that are made by changing another template. The first test stacks three layers,
 * a frame, a card based on it and a scene instance of the card, then loads the scene and looks at
 * the objects that result. The second feeds in broken changes and compares the whole list of
 * problems, with file and line. The third writes real folders and reads them through DataCatalog,
 * since finding templates by name and the data version depend on where files lie.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data_test_fixture.h"
#include "engine/ui/button.h"
#include "tests/temp_folder.h"

namespace engine::test {
namespace {

using TemplateVariants = DataTest;

// A card frame, a card made from it, and a scene whose instance changes the card once more.
constexpr const char* kFrame = R"({"name": "Frame",
  "components": [{"type": "Probe", "count": 1, "label": "frame", "target": "Frame/Title", "delays": [1, 2, 3],
                  "stages": [{"name": "in", "seconds": 1, "spot": "Frame/Key"}, {"name": "hold"}]}],
  "children": [
    {"name": "Title", "position": [0, 5], "components": [{"type": "Probe", "label": "title", "flag": true}]},
    {"name": "Key", "components": [{"type": "Probe", "label": "key"}]},
    {"name": "Icon", "children": [{"name": "Glyph", "components": [{"type": "Probe", "label": "glyph"}]}]}
  ]})";
// A component entry changes the base's component of that type, or adds one if there is none, as
// with Button. A child is named by its path below the root, so "Icon/Glyph" reaches two levels
// down. Replacing "stages" matters: the frame's first stage points at Frame/Key, which "drop"
// removes, and keeping it would be reported as a path to a dropped object.
constexpr const char* kCard = R"({"template": "Frame", "name": "Card",
  "components": [
    {"type": "Probe", "label": "card", "target": "Card/Note", "delays": [9], "stages": [{"name": "out"}]},
    {"type": "Button"}
  ],
  "children": [
    {"name": "Icon/Glyph", "position": [1, 2], "components": [{"type": "Probe", "label": "bolt"}]},
    {"name": "Title", "components": [{"type": "Probe", "target": null}]}
  ],
  "add": [{"name": "Note", "active": false, "components": [{"type": "Probe", "label": "note"}]}],
  "drop": ["Key"]})";

TEST_F(TemplateVariants, AVariantChangesItsBaseAndAnInstanceChangesTheVariant) {
  AddTemplate("Frame", kFrame);
  AddTemplate("Card", kCard);
  // Note exists only in Card, so changing it here shows that an instance sees the variant's
  // finished tree and not just the frame's.
  AddScene("level", R"({"index": 0, "objects": [
    {"template": "Card", "name": "Dealt", "children": [{"name": "Note", "active": true,
                                                        "components": [{"type": "Probe", "count": 4}]}]},
    {"template": "Frame"}
  ]})");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  Load("level");

  auto& card = Get<Probe>("Dealt");
  EXPECT_EQ(card.label, "card");
  EXPECT_EQ(card.count, 1) << "fields the variant leaves alone come from the frame";
  EXPECT_EQ(card.delays, std::vector<float>{9}) << "a list is replaced as a whole";
  ASSERT_EQ(card.stages.size(), 1u);
  EXPECT_EQ(card.stages[0].name, "out");
  EXPECT_EQ(card.stages[0].seconds, 0) << "nothing of the frame's first stage is kept";
  EXPECT_FALSE(card.stages[0].spot);
  // The path is written as Card/Note, from the template's own root name, yet it must still lead to
  // the right child once the instance is called Dealt.
  EXPECT_EQ(card.target.get(), &At("Dealt/Note")) << "the variant's path leads into its own copy";
  EXPECT_NE(At("Dealt").GetComponent<Button>(), nullptr) << "a component the frame lacks is added";

  std::vector<std::string> children;
  for (SceneObject* child : At("Dealt").children()) children.push_back(child->name());
  EXPECT_EQ(children, (std::vector<std::string>{"Title", "Icon", "Note"})) << "Key dropped, Note added last";

  EXPECT_EQ(Get<Probe>("Dealt/Icon/Glyph").label, "bolt");
  EXPECT_EQ(At("Dealt/Icon/Glyph").localPosition(), Vec3(1, 2, 0));
  // Card's entry for Title sets only the target, so label, flag and position must still come from
  // the frame.
  EXPECT_EQ(Get<Probe>("Dealt/Title").label, "title");
  EXPECT_TRUE(Get<Probe>("Dealt/Title").flag);
  EXPECT_EQ(At("Dealt/Title").localPosition(), Vec3(0, 5, 0));
  EXPECT_FALSE(Get<Probe>("Dealt/Title").target) << "null clears what the frame gave";
  EXPECT_TRUE(At("Dealt/Note").activeSelf()) << "the scene's change of the variant's own child";
  EXPECT_EQ(Get<Probe>("Dealt/Note").count, 4);
  // The count comes from the scene and the label from Card: changes merge field by field across
  // the layers.
  EXPECT_EQ(Get<Probe>("Dealt/Note").label, "note");

  // The frame itself is untouched by what is made of it.
  EXPECT_EQ(Get<Probe>("Frame").label, "frame");
  EXPECT_EQ(Get<Probe>("Frame").target.get(), &At("Frame/Title"));
  EXPECT_NE(At("Frame").FindChild("Key"), nullptr);
  EXPECT_EQ(Get<Probe>("Frame/Icon/Glyph").label, "glyph");
}

// Each problem of a change is reported in the file and on the line that makes it.
TEST_F(TemplateVariants, AChangeIsCheckedWhereItIsWritten) {
  AddTemplate("Frame", kFrame);
  // The line breaks inside these raw strings are part of the test, because the expected line
  // numbers count them: "count": 11 stands on the third line, hence BadField.json:3.
  AddTemplate("BadField", R"({"template": "Frame", "name": "BadField",
  "components": [{"type": "Probe",
                  "count": 11, "lable": "x"}],
  "children": [{"name": "Icon/Glyph",
                "components": [{"type": "Probe", "flag": "yes"}]}]})");
  AddTemplate("NoBase", R"({"name": "NoBase",
  "template": "Fraem"})");
  // Each of the two is checked in turn, and the problem is put in the file whose base closes the
  // circle: starting from LoopA, that is LoopB.json.
  AddTemplate("LoopA", R"({"template": "LoopB", "name": "LoopA"})");
  AddTemplate("LoopB", R"({"template": "LoopA", "name": "LoopB"})");
  // Dropping Key is allowed in itself, but the frame's first stage still points there, so that
  // problem is reported at the path in Frame.json and names the drop as its cause. "Icon/Gylph"
  // fails one level down, so its message speaks of BadDrop/Icon.
  AddTemplate("BadDrop", R"({"template": "Frame", "name": "BadDrop",
  "drop": ["Key",
           "Icon/Gylph", "Lock"],
  "children": [{"name": "Titel"}, {"active": false}, {"name": "Icon", "template": "Frame"}]})");
  // Two Probes on one object are no problem by themselves; only a change that names the type can't
  // choose between them.
  AddTemplate("Twice", R"({"name": "Twice", "components": [{"type": "Probe"}, {"type": "Probe"}]})");
  AddTemplate("Which", R"({"template": "Twice", "name": "Which",
  "components": [{"type": "Probe", "count": 2}]})");
  AddTemplate("Unnamed", R"({"template": "Frame"})");

  // The list is compared whole and in order, so a new check that reports one problem more, or the
  // same ones in another order, fails here.
  std::vector<std::string> expected = {
      "templates/BadField.json:3: BadField: Probe.count: 11 is out of range: from 0 to 10",
      "templates/BadField.json:3: BadField: Probe.lable: unknown field; did you mean \"label\"?",
      "templates/BadField.json:5: BadField/Icon/Glyph: Probe.flag: expected true or false, got \"yes\"",
      "templates/NoBase.json:2: NoBase: template: no template named \"Fraem\"",
      "templates/LoopB.json:1: LoopB: template: templates nest each other in a cycle: LoopA → LoopB → LoopA",
      "templates/LoopA.json:1: LoopA: template: templates nest each other in a cycle: LoopB → LoopA → LoopB",
      "templates/BadDrop.json:4: BadDrop: children: a change to a child is {\"name\": PATH, …} with the child's path "
      "below BadDrop, got {\"active\":false}",
      "templates/BadDrop.json:4: BadDrop: children: \"BadDrop\" has no child \"Titel\" to change",
      "templates/BadDrop.json:3: BadDrop: drop: \"BadDrop\" has no child \"Lock\" to drop",
      "templates/BadDrop.json:4: BadDrop/Icon: template: unknown field; known fields: name, tag, active, layer, "
      "position, rotation, scale",
      "templates/BadDrop.json:3: BadDrop/Icon: drop: \"BadDrop/Icon\" has no child \"Gylph\" to drop",
      "templates/Frame.json:3: Frame: Probe.stages[0].spot: no object at path \"Frame/Key\": templates/BadDrop.json:2 "
      "drops \"Frame/Key\"",
      "templates/Which.json:2: Which: Probe: the object has 2 Probe components; a change can't tell which",
      "templates/Unnamed.json:1: Unnamed: name: a template's root is named like its file: \"Unnamed\"",
  };
  EXPECT_EQ(Problems(), expected);
}

// Templates sit in folders by kind and are found by name, which is used once across the folders.
TEST_F(TemplateVariants, TemplatesAreFoundInFoldersByKindUnderOneName) {
  namespace fs = std::filesystem;
  const test_support::TempFolder temp("shardkeep-template-folders");
  const fs::path folder = temp.path() / "data";
  // The stream is a temporary, closed at the end of its statement, so each file is complete before
  // the catalog reads it.
  auto write = [&](const fs::path& file, const std::string& text) {
    fs::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << text;
  };
  write("scenes/level.json", R"({"index": 0, "objects": [{"template": "Card"}]})");
  write("templates/ui/Frame.json", kFrame);
  write("templates/cards/Card.json", kCard);
  // A second Frame, deeper in the tree: it must be reported, and must not replace the first one,
  // on which Card is built.
  write("templates/ui/old/Frame.json", R"({"name": "Frame"})");

  DataCatalog read = DataCatalog::ReadFolder(folder);
  std::vector<std::string> problems;
  for (const DataProblem& problem : DataValidator::Check(read, registry)) problems.push_back(problem.Format());
  const std::string first = (folder / "templates/ui/Frame.json").string();
  EXPECT_EQ(problems, std::vector<std::string>{(folder / "templates/ui/old/Frame.json").string() +
                                               ": a template named \"Frame\" is in " + first +
                                               " already; template names are unique across the folders of templates/"});
  ASSERT_NE(read.Template("Card"), nullptr);
  EXPECT_EQ(read.Template("Frame")->file(), first);

  // The version names a template by its path in the data folder, wherever the folder is.
  const fs::path moved = temp.path() / "moved";
  fs::copy(folder, moved, fs::copy_options::recursive);
  EXPECT_EQ(DataCatalog::ReadFolder(moved).Version(), read.Version());
  // The template's text and name stay the same and only its folder changes, so a version made from
  // contents alone would miss this.
  fs::rename(moved / "templates/cards/Card.json", moved / "templates/ui/Card.json");
  EXPECT_NE(DataCatalog::ReadFolder(moved).Version(), read.Version()) << "a template moved to another folder";
}

}  // namespace
}  // namespace engine::test
