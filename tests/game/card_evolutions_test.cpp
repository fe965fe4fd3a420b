/*
 * Checks that holding a recipe's parts puts its evolved card into the build panel's list, and that
 * the hints on screen follow what is held. Each test clicks copies of card templates through Pick,
 * steps the engine so that the components react, then reads the panel's list, the recipe's flag
 * and the label texts. The recipe, the list and the favoured cards are compared by template, while
 * cards dealt on the panel are found by the name of their copy.
 */
#include <algorithm>

#include "game/progression/card_evolutions.h"
#include "game/progression/evolution_recipe.h"
#include "tests/game/card_scene.h"

namespace game::card_test {
namespace {

// One recipe: the card A held twice and its partner P make the evolved card E join the build
// panel. A and P carry a partner line on their faces.
class CardEvolutionsTest : public CardScene {
 protected:
  CardEvolutionsTest() {
    for (const char* name : {"A", "P", "E", "X"}) {
      MakeCard<cardbuff>(name);
      engine::SceneObject& title = world.CreateObject("Title", world.FindTemplate(name));
      title.AddComponent<engine::TextLabel>().text = std::string("Card ") + name;
    }
    for (const char* name : {"A", "P"})
      world.CreateObject(std::string(CardEvolutions::kPartnerChild), world.FindTemplate(name)).AddComponent<engine::TextLabel>();
    // E is left out of the starting list, so a count of 1 can come only from the recipe. X is in
    // no recipe and serves as the unrelated pick.
    panel = &MakePanel("卡牌选择", {T("A"), T("P"), T("X")});
    engine::SceneObject& holder = world.CreateObject("进化", canvas);
    evolutions = &holder.AddComponent<CardEvolutions>();
    evolutions->reachHeading = "Evolutions";
    evolutions->noneInReach = "none";
    evolutions->evolvedNote = "evolved";
    evolutions->reachList = &world.CreateObject("List", canvas).AddComponent<engine::TextLabel>();
    recipe = &world.CreateObject("Fusion", &holder).AddComponent<EvolutionRecipe>();
    recipe->card = T("A");
    recipe->count = 2;
    recipe->partner = T("P");
    recipe->evolved = T("E");
    recipe->panel = panel;
    // The components get their first frame here; the first test reads the reach list without
    // stepping again.
    engine.Step();
  }
  engine::TemplateRef T(const char* name) const { return world.FindTemplate(name); }
  // Picks a copy of the template `name`, as a dealt card's click does.
  void Pick(const char* name) {
    // The copy is made directly, not dealt, so a test can pick any card without depending on a
    // random deal or an open panel.
    engine::SceneObject& copy = world.Instantiate(*T(name));
    copy.GetComponent<cardbuff>()->OnClick();
    engine.Step();
  }
  // Counts instead of searching, so a card that joined twice would read 2.
  int Listed(const char* name) const { return static_cast<int>(std::count(panel->buildList.begin(), panel->buildList.end(), T(name))); }
  engine::TextLabel& PartnerLine(const std::string& dealt) const {
    for (engine::SceneObject* card : panel->Cards())
      if (card->name() == dealt) return *card->FindChild(CardEvolutions::kPartnerChild)->GetComponent<engine::TextLabel>();
    // ADD_FAILURE records the failure but does not leave the function, so some valid label still
    // has to be returned.
    ADD_FAILURE() << dealt << " not dealt";
    return *evolutions->reachList;
  }

  炮塔选择* panel = nullptr;
  CardEvolutions* evolutions = nullptr;
  EvolutionRecipe* recipe = nullptr;
};

TEST_F(CardEvolutionsTest, TheEvolvedCardJoinsTheListOnceBothPartsAreHeldInEitherOrder) {
  EXPECT_EQ(evolutions->reachList->text, "Evolutions\nnone");
  Pick("A");
  Pick("P");
  EXPECT_EQ(Listed("E"), 0) << "A is held once of twice";
  EXPECT_EQ(evolutions->reachList->text, "Evolutions\nCard E\n· Card A 1/2\n· Card P 1/1");
  Pick("X");
  Pick("A");
  EXPECT_TRUE(recipe->completed);
  EXPECT_EQ(Listed("E"), 1);
  EXPECT_EQ(panel->favoured, std::vector<engine::TemplateRef>{T("E")}) << "and a chest's pick prefers it";
  EXPECT_EQ(evolutions->reachList->text, "Evolutions\nCard E\n· evolved");
  // Parts picked beyond the recipe's needs, A a third time and P a second, must not add E again.
  Pick("A");
  Pick("P");
  EXPECT_EQ(Listed("E"), 1) << "it joins once";
}

TEST_F(CardEvolutionsTest, ABanishedEvolvedCardNeverJoins) {
  // Banished before a part is held: the recipe still completes below, but the panel's list stays
  // without E.
  panel->Banish(T("E"));
  for (const char* name : {"P", "A", "A"}) Pick(name);
  EXPECT_TRUE(recipe->completed);
  EXPECT_EQ(Listed("E"), 0);
}

TEST_F(CardEvolutionsTest, ADealtCardsPartnerLineLightsOnceTheOtherPartIsHeld) {
  evolutions->partnerDimColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
  evolutions->partnerLitColor = engine::Color{1, 0.8f, 0, 1};
  Open(*panel);
  engine.Step();
  EXPECT_EQ(PartnerLine("A(Clone)").color, evolutions->partnerDimColor);
  EXPECT_EQ(PartnerLine("P(Clone)").color, evolutions->partnerDimColor);
  panel->TimePlay();
  engine.Step();

  Pick("P");
  Open(*panel);
  engine.Step();
  // The lines work crosswise: one P held lights the line on A, while the line on P waits for A.
  EXPECT_EQ(PartnerLine("A(Clone)").color, evolutions->partnerLitColor) << "P is held: A's line names it and lights";
  EXPECT_EQ(PartnerLine("P(Clone)").color, evolutions->partnerDimColor) << "A is not held yet";
}

}  // namespace
}  // namespace game::card_test
