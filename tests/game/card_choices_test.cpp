/*
 * Tries out the operations CardChoices offers on a dealt panel (reroll, banish, lock, skip)
 * through direct calls, keys and an armed tap. They spend charges and act on the panel's dealt
 * cards or its later draws, so a test first opens the panel and lets one frame pass. Cards are
 * then compared by name where the kind matters, and by address where it matters that the copy is
 * new.
 */
#include <algorithm>
#include <set>

#include "game/progression/card_choices.h"
#include "game/progression/card_focus.h"
#include "tests/game/card_scene.h"

namespace game::card_test {
namespace {

// Reroll, banish, skip and lock on an open build panel of five cards, with the run's charges.
class CardChoicesTest : public CardScene {
 protected:
  CardChoicesTest() {
    // Five kinds for three places leave two spare, so a banished card can be replaced by a kind
    // not on show.
    for (const char* name : {"A", "B", "C", "D", "E"}) MakeCard<cardbuff>(name);
    panel = &MakePanel("卡牌选择", {T("A"), T("B"), T("C"), T("D"), T("E")});
    panel->object().AddComponent<CardFocus>();
    skills = &MakePanel("被动选择", {T("A"), T("B"), T("C")});
    engine::SceneObject& row = world.CreateObject("卡牌操作", canvas);
    choices = &row.AddComponent<CardChoices>();
    choices->panels = {panel->object().ref(), skills->object().ref()};
    choices->lockedText = "Kept: ";
    choices->hint = &world.CreateObject("Hint", &row).AddComponent<engine::TextLabel>();
    // These two values set the skip reward, which is worked out from the threshold of the level
    // before.
    base->level = 3;
    base->demandEXP = 10;
  }
  engine::TemplateRef T(const char* name) const { return world.FindTemplate(name); }
  void OpenAndSettle() {
    Open(*panel);
    engine.Step();
  }
  // Steps once with the key down and once with it up, so a second press of the same key is seen as
  // new and the effect is in place on return.
  void Press(engine::Key key) {
    engine.input().PushKey(key, true);
    engine.Step();
    engine.input().PushKey(key, false);
    engine.Step();
  }
  static std::set<std::string> Distinct(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

  炮塔选择* panel = nullptr;
  炮塔选择* skills = nullptr;
  CardChoices* choices = nullptr;
};

TEST_F(CardChoicesTest, ARerollDealsThreeNewDifferentCardsUntilItsChargesAreSpent) {
  OpenAndSettle();
  for (int reroll = 0; reroll < 2; ++reroll) {
    const std::vector<engine::SceneObject*> before = panel->Cards();
    choices->Reroll();
    // Copies are compared by address and not by kind: with three of five kinds on show, only two
    // are unseen, so a reroll has to repeat at least one kind.
    const std::vector<engine::SceneObject*> after = panel->Cards();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(Distinct(Dealt(*panel)).size(), 3u);
    for (engine::SceneObject* card : after)
      EXPECT_EQ(std::find(before.begin(), before.end(), card), before.end()) << "fresh copies, the old ones go";
    EXPECT_EQ(engine.time().timeScale(), 0) << "the game stays paused";
  }
  EXPECT_EQ(choices->rerolls, 0);
  const std::vector<engine::SceneObject*> spent = panel->Cards();
  choices->Reroll();
  EXPECT_EQ(panel->Cards(), spent) << "no charge left: nothing changes";
}

TEST_F(CardChoicesTest, ABanishedCardLeavesEveryPanelForTheRunAndTheOtherCardsStay) {
  OpenAndSettle();
  const std::vector<std::string> dealt = Dealt(*panel);
  choices->BanishAt(0);
  const std::vector<std::string> now = Dealt(*panel);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(std::count(now.begin(), now.end(), dealt[0]), 0);
  EXPECT_EQ(std::count(now.begin(), now.end(), dealt[1]), 1);
  EXPECT_EQ(std::count(now.begin(), now.end(), dealt[2]), 1);
  EXPECT_EQ(choices->banishes, 0);

  // Dealt names look like "B(Clone)"; cutting at the bracket gives the template's name, "B".
  const engine::TemplateRef gone = world.FindTemplate(dealt[0].substr(0, dealt[0].find('(')));
  // Offering the banished template to both panels again must change nothing, which the draws below
  // and the final count on skills confirm.
  panel->Admit(gone);
  skills->Admit(gone);
  // If the card were still in the list, each draw of three from five would show it 3 times in 5,
  // so twenty draws without it are not luck.
  for (int draw = 0; draw < 20; ++draw) {
    panel->TimePlay();
    engine.Step();
    OpenAndSettle();
    const std::vector<std::string> names = Dealt(*panel);
    ASSERT_EQ(std::count(names.begin(), names.end(), dealt[0]), 0) << "draw " << draw;
  }
  EXPECT_EQ(std::count(skills->buildList.begin(), skills->buildList.end(), gone), 0);
}

TEST_F(CardChoicesTest, ALockedCardComesFirstInThePanelsNextDrawOnly) {
  OpenAndSettle();
  // The last place is locked on purpose: finding the card at place 0 in the next draw shows that
  // the lock moved it there.
  const std::string locked = Dealt(*panel)[2];
  choices->LockAt(2);
  EXPECT_EQ(choices->locks, 0);
  EXPECT_EQ(choices->hint->text, "Kept: " + locked.substr(0, locked.find('('))) << "by its name: this card has no title";
  EXPECT_TRUE(choices->hint->object().activeSelf()) << "the line shows while it has something to say";
  panel->TimePlay();
  engine.Step();
  EXPECT_FALSE(choices->hint->object().activeSelf()) << "and goes with the panel";
  OpenAndSettle();
  EXPECT_EQ(Dealt(*panel)[0], locked);
  EXPECT_FALSE(panel->lockedForNextDraw()) << "the lock is used up by that draw";
}

TEST_F(CardChoicesTest, ASkipClosesThePanelWithAQuarterOfTheLevelsExperience) {
  OpenAndSettle();
  // Starting from 1 and not 0 shows that the reward is added to the experience already held: 1 + 3
  // = 4.
  base->exp = 1;
  choices->Skip();
  engine.Step();
  // Level 3 was reached from level 2, whose threshold is 10 + 2 × 1 = 12.
  EXPECT_FLOAT_EQ(base->exp, 1 + 12 * 0.25f);
  EXPECT_FALSE(panel->object().activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(choices->skips, 0);
}

// The keys act on the focused card; a tap on a card with Banish armed banishes it, not picks it.
TEST_F(CardChoicesTest, TheKeysActOnTheFocusedCardAndAnArmedTapBanishesInsteadOfPicking) {
  OpenAndSettle();
  const std::string focused = Dealt(*panel)[1];
  Press(engine::Key::C);
  EXPECT_EQ(choices->locks, 0) << "C locks the focused (middle) card";
  EXPECT_TRUE(panel->lockedForNextDraw());

  choices->Arm(CardChoices::Choice::Banish);
  engine::SceneObject* tapped = panel->Cards()[0];
  const std::string tappedName = tapped->name();
  // Goes through the card's own click handler, the same one a pick uses, so it shows that arming
  // diverts the tap before the pick happens.
  tapped->GetComponent<cardbuff>()->OnClick();
  EXPECT_TRUE(panel->object().activeSelf()) << "no pick: the panel stays open";
  EXPECT_EQ(base->buildNum, 0);
  EXPECT_EQ(choices->banishes, 0);
  const std::vector<std::string> now = Dealt(*panel);
  EXPECT_EQ(std::count(now.begin(), now.end(), tappedName), 0);
  // Count stands for no choice armed, so the next tap would be an ordinary pick.
  EXPECT_EQ(choices->armed, CardChoices::Choice::Count) << "one tap disarms";

  Press(engine::Key::F);
  // Two charges at the start, one spent by F; the banish above did not touch them.
  EXPECT_EQ(choices->rerolls, 1);
  Press(engine::Key::Q);
  EXPECT_FALSE(panel->object().activeSelf()) << "Q skips";
}

}  // namespace
}  // namespace game::card_test
