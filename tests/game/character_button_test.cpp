/*
 * Checks the character roster: a click puts a character on display, ownership is read from the
 * store, and an unowned character can be bought with gold. The click also hands the price, name
 * and lock to the purchase control, so buying acts on whatever was last clicked with such a
 * control. A successful purchase writes gold and ownership to the store and updates the button,
 * its lock and the control; a refused one leaves the store alone. The Purchase tests therefore
 * start with a click on an unowned Pyro priced at 300.
 */
#include <utility>

#include "game/ui/start_control.h"
#include "selection_scene.h"

namespace game {
namespace {

class CharacterButtons : public SelectionScene {};

TEST_F(CharacterButtons, ChangePlayerReplacesTheWholeCharacterWithNoSettingCarriedOver) {
  职业按钮& pyro = AddButton("Pyro", "300", true);
  engine.Step();
  // Marks on the old character: the score of 0 and the damage of 3 found later show that neither
  // was copied to the new one.
  Player::Instance()->score = 12;
  Gun::Instance()->damage = 99;
  // A reference tests false once its object is destroyed, where a plain pointer would dangle.
  const engine::ObjectRef old = ranger->ref();

  Click(pyro);
  engine.Step();
  EXPECT_FALSE(old) << "the old character is destroyed with everything below it";
  // Fetched again, because the instance from before the click belonged to the destroyed character.
  Player* movement = Player::Instance();
  ASSERT_NE(movement, nullptr);
  // The Player sits on a child object; its parent is the root that was copied from the template.
  engine::SceneObject& copy = *movement->object().parent();
  EXPECT_EQ(copy.name(), "Pyro(Clone)");
  EXPECT_EQ(copy.position(), (engine::Vec3{-0.5f, -2.5f, 0}));
  EXPECT_EQ(movement->speed, 7);
  EXPECT_EQ(movement->score, 0);
  EXPECT_EQ(Gun::Instance()->damage, 3);
  EXPECT_FALSE(movement->enabled()) << "switched on only when the run starts";
  EXPECT_FALSE(Gun::Instance()->enabled());
  EXPECT_EQ(nameLabel->text, "Pyro");

  // Exactly one child means that the new preview replaced the previous one instead of joining it.
  ASSERT_EQ(previewHolder->childCount(), 1u);
  EXPECT_EQ(previewHolder->child(0)->name(), "PyroPreview(Clone)");
  EXPECT_EQ(previewHolder->child(0)->position(), (engine::Vec3{3, 1, 0})) << "where the last preview stood";

  RunSeconds(0.3f);
  EXPECT_EQ(copy.localScale().x, 1) << "the press bounce ends at full size";
}

TEST_F(CharacterButtons, TheLockStepsConfigureThePurchaseOnlyForButtonsThatHaveOne) {
  职业按钮& pyro = AddButton("Pyro", "300", true);
  // The last argument decides whether the button has a purchase control; Frostwarden gets none.
  职业按钮& frost = AddButton("Frostwarden", "400", false);
  engine.Step();

  Click(pyro);
  EXPECT_TRUE(purchaseControl->activeSelf()) << "shown for an unowned character";
  EXPECT_EQ(purchase->price, 300);
  EXPECT_EQ(purchase->playerName, "Pyro");
  // The lock is handed over with the price, which lets a purchase open the lock of the right
  // button.
  EXPECT_EQ(purchase->playerLock.get(), pyro.playerLock.get());

  Click(frost);
  EXPECT_EQ(purchase->playerName, "Pyro") << "a button without a purchase control leaves it alone";
  EXPECT_EQ(nameLabel->text, "Frostwarden");

  // Only the button's own flag is set here, not the store, and that is enough for the click to
  // hide the purchase control.
  pyro.isHave = true;
  Click(pyro);
  EXPECT_FALSE(purchaseControl->activeSelf()) << "hidden for an owned character";
}

TEST_F(CharacterButtons, OwnershipComesFromTheStoreAndIsLockRelocksEveryFrameWithoutTakingItBack) {
  engine.store().SetInt("Pyro", 1);
  engine.store().SetInt("Gambler", 2);
  职业按钮& pyro = AddButton("Pyro", "300", true);
  职业按钮& gambler = AddButton("Gambler", "500", true);
  pyro.isLock = true;
  engine.Step();
  EXPECT_TRUE(pyro.isHave);
  EXPECT_FALSE(pyro.playerLock->activeSelf());
  EXPECT_FALSE(gambler.isHave) << "only 1 means owned";
  EXPECT_TRUE(gambler.playerLock->activeSelf());
  // isHave is true although the stored value is already 0, so the button read its ownership before
  // isLock cleared the entry.
  EXPECT_EQ(engine.store().GetInt("Pyro"), 0);

  // Stored once more to show that the clearing repeats in later frames and is not a single step at
  // the start.
  engine.store().SetInt("Pyro", 1);
  engine.Step();
  EXPECT_EQ(engine.store().GetInt("Pyro"), 0);
  EXPECT_TRUE(pyro.isHave) << "the button read it once and keeps it";
}

// A click chooses and marks the card; a look at another character (what the focus's arrival
// does) lasts only while the focus is on the roster: without it, the chosen one comes back.
TEST_F(CharacterButtons, TheChosenCardIsMarkedAndALookWithoutTheFocusGivesWayToTheChoice) {
  职业按钮& pyro = AddButton("Pyro", "300", true);
  职业按钮& frost = AddButton("Frostwarden", "400", true);
  for (职业按钮* button : {&pyro, &frost}) button->chosenMark = world.CreateObject("Mark", &button->object()).ref();
  engine.Step();
  // Reads both marks together, so a check also fails when the previous card keeps its mark.
  const auto marked = [&] { return std::pair{pyro.chosenMark->activeSelf(), frost.chosenMark->activeSelf()}; };
  EXPECT_EQ(marked(), (std::pair{false, false})) << "nothing chosen on the roster yet";

  Click(frost);
  engine.Step();
  EXPECT_EQ(marked(), (std::pair{false, true}));
  Click(pyro);
  engine.Step();
  EXPECT_EQ(marked(), (std::pair{true, false}));
  EXPECT_EQ(selection->chosen, "Pyro");

  // Called directly and not through a click, so the display changes while the chosen character
  // stays Pyro.
  frost.ChangePlayer();  // a look, as the focus gives it
  EXPECT_EQ(nameLabel->text, "Frostwarden");
  engine.Step();
  engine.Step();
  EXPECT_EQ(nameLabel->text, "Pyro") << "no focus on the roster: the choice is back on display";
  EXPECT_EQ(Player::Instance()->object().parent()->name(), "Pyro(Clone)");
  EXPECT_EQ(marked(), (std::pair{true, false}));
}

class Purchase : public SelectionScene {
 protected:
  void SetUp() override {
    SelectionScene::SetUp();
    pyro = &AddButton("Pyro", "300", true);
    engine.Step();
    Click(*pyro);
  }
  职业按钮* pyro = nullptr;
};

TEST_F(Purchase, AnExactBalanceBuysTheCharacterForGood) {
  // Exactly the price: the lowest balance that still buys. The next test refuses 299.
  base->Gold = 300;
  purchase->Purchase();
  EXPECT_EQ(base->Gold, 0);
  // The fallback of −1 tells a stored 0 from an entry that was never written.
  EXPECT_EQ(engine.store().GetInt("Gold", -1), 0);
  EXPECT_EQ(engine.store().GetInt("Pyro"), 1);
  EXPECT_TRUE(pyro->isHave);
  EXPECT_FALSE(pyro->playerLock->activeSelf());
  EXPECT_FALSE(purchaseControl->activeSelf());
  EXPECT_EQ(audio().PlayCount("购买"), 1);
  // Gives the gold label a frame to take up the new balance.
  engine.Step();
  EXPECT_EQ(goldLabel->text, "0");
  EXPECT_EQ(Player::Instance()->object().parent()->name(), "Pyro(Clone)") << "buying keeps the character on display";
}

TEST_F(Purchase, ARefusalOnlyShakesSoundsAndSaysThePrice) {
  base->Gold = 299;
  purchase->shortfall = &world.CreateObject("Short", previewHolder->parent()).AddComponent<engine::TextLabel>();
  // The whole store is compared, so a refusal that wrote under an unexpected key would be caught
  // too.
  const auto before = engine.store().Entries();
  purchase->Purchase();
  EXPECT_EQ(purchase->shortfall->text, "Not enough gold: 300 needed");
  EXPECT_EQ(engine.store().Entries(), before);
  EXPECT_EQ(base->Gold, 299);
  EXPECT_FALSE(pyro->isHave);
  EXPECT_TRUE(purchaseControl->activeSelf());
  EXPECT_TRUE(AttackSense::Instance()->isShake);
  EXPECT_EQ(audio().PlayCount("购买失败"), 1);
  EXPECT_EQ(audio().PlayCount("购买"), 0);
  Click(*pyro);
  EXPECT_EQ(purchase->shortfall->text, "") << "put on display again, the character is offered afresh";
}

TEST_F(Purchase, TheStartControlWorksOnlyForAnOwnedCharacterAndSaysWhy) {
  engine::SceneObject& start = world.CreateObject("Start");
  auto& button = start.AddComponent<engine::Button>();
  auto& control = start.AddComponent<StartControl>();
  control.lockedHint = &world.CreateObject("Locked", &start);
  engine.Step();
  engine.Step();
  EXPECT_FALSE(button.interactable) << "the unowned Pyro is on display";
  EXPECT_TRUE(control.lockedHint->activeSelf());

  base->Gold = 300;
  purchase->Purchase();
  // No further click is needed: the start control notices the new ownership within one frame.
  engine.Step();
  EXPECT_TRUE(button.interactable);
  EXPECT_FALSE(control.lockedHint->activeSelf());
}

}  // namespace
}  // namespace game
