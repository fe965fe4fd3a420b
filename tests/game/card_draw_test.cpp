/*
 * Checks how a card panel draws, places, animates and closes, how its build list changes, and what
 * a pick leaves behind in notes and run figures. Opening a panel pauses the game and deals copies
 * of templates from buildList, with their indices kept in numList; a pick or TimePlay closes it
 * and sets the game running. Tests that open a panel repeatedly step a frame after closing it, so
 * the old cards are gone before the next deal.
 */
#include <algorithm>
#include <set>

#include "game/progression/character_build_cards.h"
#include "game/stats/run_statistics.h"
#include "tests/game/card_scene.h"

namespace game::card_test {
namespace {

class CardDraw : public CardScene {
 protected:
  CardDraw() {
    for (const char* name : {"A", "B", "C", "D"}) MakeCard<cardbuff>(name);
  }
  engine::TemplateRef T(const char* name) const { return world.FindTemplate(name); }
};

TEST_F(CardDraw, EachDrawDealsThreeDifferentTemplatesEvenFromAListWithRepeats) {
  // The list has five entries but just three kinds, so a correct draw is A, B and C each time; the
  // names are sorted because the order may vary.
  炮塔选择& panel = MakePanel("卡牌选择", {T("A"), T("A"), T("B"), T("C"), T("A")});
  for (int draw = 0; draw < 40; ++draw) {
    Open(panel);
    std::vector<std::string> names = Dealt(panel);
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"A(Clone)", "B(Clone)", "C(Clone)"})) << "draw " << draw;

    ASSERT_EQ(panel.numList.size(), 3u);
    std::set<engine::SceneObject*> templates;
    // Different indices can stand for the same template (0, 1 and 4 are all A), so the indices are
    // resolved to templates before they are compared.
    for (std::int32_t index : panel.numList) templates.insert(panel.buildList[static_cast<std::size_t>(index)].get());
    EXPECT_EQ(templates.size(), 3u) << "no two dealt indices name the same template";
    panel.TimePlay();
    engine.Step();
  }
}

TEST_F(CardDraw, CardsStandOneOrthographicSizeApartAndTheSpacingFollowsTheView) {
  炮塔选择& panel = MakePanel("卡牌选择", {T("A"), T("B"), T("C"), T("D")});
  panel.object().SetPosition({1, -2, 0});
  for (float size : {kPlaySize, 8.0f}) {
    // The size is set before opening, since the cards are spaced when dealt. For size 8 and a
    // panel at x = 1 they stand at -7, 1 and 9.
    camera->orthographicSize = size;
    Open(panel);
    const std::vector<engine::SceneObject*> cards = panel.Cards();
    ASSERT_EQ(cards.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(i)]->position().x, 1 + size * static_cast<float>(i - 1)) << "size " << size;
      EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(i)]->position().y, -2);
    }
    panel.TimePlay();
    engine.Step();
  }
}

TEST_F(CardDraw, CardsSlideInOneAfterAnotherOnRealTime) {
  炮塔选择& panel = MakePanel("卡牌选择", {T("A"), T("B"), T("C")});
  Open(panel);
  const std::vector<engine::SceneObject*> cards = panel.Cards();
  auto alpha = [&](int i) { return cards[static_cast<std::size_t>(i)]->GetComponent<engine::PanelAlpha>()->alpha; };
  // At 0.15 s the first card has started, at 0.1 s, and the second has not. The panel holds the
  // game at time scale 0, so the movement must run on real time.
  RunSeconds(0.15f);
  EXPECT_GT(alpha(0), 0) << "the first card fades in from 0.1 s, with the game paused";
  EXPECT_EQ(alpha(1), 0);
  // The first card's final place is -kPlaySize, so a smaller x means that it is still on its way
  // in.
  EXPECT_LT(cards[0]->position().x, -kPlaySize) << "it slides in from the left";
  RunSeconds(1.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(alpha(i), 1);
    EXPECT_NEAR(cards[static_cast<std::size_t>(i)]->position().x, kPlaySize * static_cast<float>(i - 1), 1e-4f);
  }
}

// Fewer distinct templates than three: as many cards as there are; none: the panel closes and the
// game resumes.
TEST_F(CardDraw, AShortListDealsWhatItHasAndAnEmptyOneClosesAtOnce) {
  炮塔选择& twoKinds = MakePanel("卡牌选择", {T("A"), T("B"), T("A")});
  Open(twoKinds);
  EXPECT_EQ(twoKinds.Cards().size(), 2u);

  炮塔选择& empty = MakePanel("被动选择", {});
  Open(empty);
  // The empty panel closes by the end of this frame, not necessarily inside the call that opened
  // it.
  engine.Step();
  EXPECT_FALSE(empty.object().activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(audio().PlayCount("pick"), 0) << "nothing was picked";
}

TEST_F(CardDraw, DeletOnceRemovesOnlyTheFirstEntryEqualToTheCardsTemplate) {
  炮塔选择& panel = MakePanel("被动选择", {T("A"), T("B"), T("C"), T("B"), T("B")});
  // Index 3 holds B, but the first B stands at index 1 and that one goes, leaving A, C, B, B. The
  // list then has four entries, so 4 is one past its end.
  panel.DeletOnce(3);
  EXPECT_EQ(panel.buildList, (std::vector<engine::TemplateRef>{T("A"), T("C"), T("B"), T("B")}));
  panel.DeletOnce(4);
  panel.DeletOnce(-1);
  EXPECT_EQ(panel.buildList.size(), 4u) << "an index outside the list removes nothing";
}

TEST_F(CardDraw, EveryPickClosesThePanelAndResumesTheGameAtFullSpeed) {
  MakeCard<cardSkill>("S");
  // One card of each component type, cardbuff and cardSkill, since both must close their panel in
  // the same way.
  for (const char* kind : {"A", "S"}) {
    炮塔选择& panel = MakePanel(std::string("Panel") + kind, {T(kind)});
    // Slowed before the panel opens, to show that a pick sets the speed to 1 and does not restore
    // the earlier 0.3.
    engine.time().SetTimeScale(0.3f);
    panel.object().SetActive(true);
    engine.Step();
    engine::SceneObject* card = panel.Cards().at(0);
    card->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(engine.time().timeScale(), 1) << kind;
    EXPECT_FALSE(panel.object().activeSelf());
    engine.Step();
    // The closed panel keeps its cards until the frame ends, so the count is read only after a
    // step.
    EXPECT_EQ(panel.object().childCount(), 0u) << "the cards are gone at the end of the frame";
  }
  EXPECT_EQ(audio().PlayCount("pick"), 2);
}

// The first draw of a build panel uses the scene's list; the character's cards join it at the
// panel's first setup, once per panel.
TEST_F(CardDraw, EachBuildPanelReceivesTheCharactersBuildCardsOnceAtItsFirstSetup) {
  auto& extras = characterRoot->AddComponent<道具增加>();
  // The same template twice, to show that repeats are kept and not merged when the cards join a
  // list.
  extras.buildAdd = {T("D"), T("D")};
  炮塔选择& first = MakePanel("卡牌选择", {T("A"), T("B"), T("C")}, true);
  炮塔选择& second = MakePanel("卡牌选择2", {T("A"), T("B"), T("C")}, true);
  炮塔选择& plain = MakePanel("被动选择", {T("A"), T("B"), T("C")});
  // Three rounds show that the cards join just once: adding them at every opening would take the
  // lists from 5 to 7 and then 9 entries.
  for (int round = 0; round < 3; ++round) {
    for (炮塔选择* panel : {&first, &second, &plain}) {
      Open(*panel);
      if (round == 0) {
        EXPECT_EQ(panel->buildList.size(), 3u) << "the first draw is made before the setup";
      }
      engine.Step();
      panel->TimePlay();
      engine.Step();
    }
  }
  const std::vector<engine::TemplateRef> grown{T("A"), T("B"), T("C"), T("D"), T("D")};
  EXPECT_EQ(first.buildList, grown);
  EXPECT_EQ(second.buildList, grown);
  EXPECT_EQ(plain.buildList.size(), 3u);
}

// Each card sounds as it slides in, and the pick leaves a note of the picked card on one line.
TEST_F(CardDraw, CardsSoundAsTheyDealAndAPickLeavesANoteOfTheCard) {
  // The labels go onto the templates before the panel deals, so that the copies carry the text.
  for (const char* name : {"A", "B", "C"})
    world.CreateObject("Text", world.FindTemplate(name)).AddComponent<engine::TextLabel>().text = std::string("Builds ") + name + "\n+5% damage\nand more";
  engine::SceneObject& note = world.CreateTemplate("Note");
  note.AddComponent<engine::PanelAlpha>();
  note.AddComponent<LevelUpBanner>().holdSeconds = 1;
  world.CreateObject("Text", &note).AddComponent<engine::TextLabel>();
  炮塔选择& panel = MakePanel("卡牌选择", {T("A"), T("B"), T("C")});
  auto& deal = panel.object().AddComponent<engine::AudioCue>();
  deal.sound = "deal";
  panel.dealAud = &deal;
  panel.pickToast = &note;
  Open(panel);
  RunSeconds(0.5f);
  EXPECT_EQ(audio().PlayCount("deal"), 3);

  engine::SceneObject& picked = *panel.Cards().at(1);
  const std::string text = picked.FindChild("Text")->GetComponent<engine::TextLabel>()->text;
  picked.GetComponent<cardbuff>()->OnClick();
  ASSERT_EQ(bannerHolder->childCount(), 1u);
  // The card's first line, then the separator, then the remaining lines joined by a space, for
  // example "Builds B  ·  +5% damage and more".
  const std::string expected = text.substr(0, text.find('\n')) + "  ·  +5% damage and more";
  EXPECT_EQ(bannerHolder->child(0)->FindChild("Text")->GetComponent<engine::TextLabel>()->text, expected);
  RunSeconds(3.1f);
  EXPECT_EQ(bannerHolder->childCount(), 0u) << "it goes after its hold and fade";
}

// The run's figures name each draw with the level its level-up reached (the panel deals just
// before the level counts up) and each pick with the level of its draw.
TEST_F(CardDraw, TheRunsFiguresHoldEachDrawAndPickWithTheLevelItCameAt) {
  auto& stats = world.CreateObject("Stats").AddComponent<RunStatistics>();
  炮塔选择& panel = MakePanel("卡牌选择", {T("A"), T("B"), T("C"), T("D")});
  // Names the panel that the base opens on a level-up, so the draws here come from levelling and
  // not from a direct Open.
  base->cardSelect = panel.object().ref();
  base->level = 1;
  base->SetEnabled(true);
  // Far above the threshold, yet one step raises the level by just one, so each grant of 1000
  // gives one draw.
  base->exp = 1000;
  engine.Step();
  ASSERT_EQ(base->level, 2);
  std::vector<std::string> dealt;
  // The kinds are copied into strings now, because the pick below closes the panel and its cards
  // go at the end of that frame.
  for (engine::SceneObject* card : panel.Cards()) dealt.push_back(RunStatistics::KindOf(*card));
  panel.Cards().at(1)->GetComponent<cardbuff>()->OnClick();
  engine.Step();
  base->exp = 1000;
  engine.Step();
  ASSERT_EQ(base->level, 3);

  const RunFigures figures = stats.Figures();
  ASSERT_EQ(figures.cardsOffered.size(), 2u);
  EXPECT_EQ(figures.cardsOffered[0].level, 2);
  EXPECT_EQ(figures.cardsOffered[0].cards, dealt);
  EXPECT_EQ(figures.cardsOffered[1].level, 3);
  // The second draw is left open without a pick, so two offers stand against one pick, and the
  // pick keeps level 2 although the base has since reached 3.
  ASSERT_EQ(figures.cardsPicked.size(), 1u);
  EXPECT_EQ(figures.cardsPicked[0].level, 2);
  EXPECT_EQ(figures.cardsPicked[0].card, dealt[1]);
}

}  // namespace
}  // namespace game::card_test
