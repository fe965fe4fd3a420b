/*
 * Checks choosing a card on an open panel with the keyboard, gamepad and mouse, and the highlight
 * that follows the focus. The setup opens a panel of three cards and notes the dealt order; the
 * tests push raw input, step the engine and read the highlight or the picked position. A pick
 * shows only in the gun's damage, so that damage is traced back to a template name and from there
 * to its place in the deal.
 */
#include "game/progression/card_focus.h"

#include "tests/game/card_scene.h"

namespace game::card_test {
namespace {

// An open panel of three stat cards, dealt in a random order; their damage bonuses (+10%, +100%,
// +1000%) tell which one was picked.
struct PickingPanel : CardWorld {
  PickingPanel() {
    const float gains[] = {0.1f, 1, 10};
    std::vector<engine::TemplateRef> list;
    for (int i = 0; i < 3; ++i) {
      cardbuff& card = MakeCard<cardbuff>("Card" + std::to_string(i));
      card.stats.伤害 = gains[i];
      engine::SceneObject& glow = world.CreateObject("Focus", &card.object());
      glow.SetActive(false);
      world.CreateObject("Key", &card.object()).AddComponent<engine::TextLabel>();
      list.push_back(&card.object());
    }
    panel = &MakePanel("卡牌选择", list);
    // The focus and its caption are wired up while the panel is still closed, so both are in place
    // when Open activates it.
    focus = &panel->object().AddComponent<CardFocus>();
    caption = &world.CreateObject("Caption", canvas);
    caption->SetActive(false);
    focus->caption = caption;
    Open(*panel);
    engine.Step();
    cards = panel->Cards();
    // Names are kept as strings because Picked looks them up after the pick has closed the panel.
    dealt = Dealt(*panel);
  }

  void Press(engine::Key key) {
    // A press takes two frames, one with the key down and one with it up, so that pressing the
    // same key again counts as a new press.
    engine.input().PushKey(key, true);
    engine.Step();
    engine.input().PushKey(key, false);
    engine.Step();
  }
  void Press(engine::GamepadButton button) {
    engine.input().PushGamepadButton(button, true);
    engine.Step();
    engine.input().PushGamepadButton(button, false);
    engine.Step();
  }
  // Which card, left to right, was picked: its template shows in the damage it gave.
  int Picked() const {
    if (panel->object().activeSelf()) return -1;
    // The gun starts at damage 10, so 11, 20 and 110 give gains of 0.1, 1 and 10. The limits 0.5
    // and 5 lie well between them, which keeps float rounding from changing the result.
    const float gain = gun->damage / 10 - 1;
    const std::string picked = "Card" + std::to_string(gain < 0.5f ? 0 : gain < 5 ? 1 : 2) + "(Clone)";
    for (std::size_t i = 0; i < dealt.size(); ++i)
      if (dealt[i] == picked) return static_cast<int>(i);
    return -1;
  }
  bool Highlighted(int i) const { return cards[static_cast<std::size_t>(i)]->FindChild("Focus")->activeSelf(); }

  炮塔选择* panel = nullptr;
  CardFocus* focus = nullptr;
  engine::SceneObject* caption = nullptr;
  std::vector<engine::SceneObject*> cards;
  std::vector<std::string> dealt;
};

class CardPicking : public ::testing::Test, public PickingPanel {};

TEST_F(CardPicking, TheMiddleCardIsFocusedAndEachCardShowsItsKey) {
  EXPECT_TRUE(caption->activeSelf());
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(0) || Highlighted(2));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(cards[static_cast<std::size_t>(i)]->FindChild("Key")->GetComponent<engine::TextLabel>()->text, std::to_string(i + 1));
}

TEST(CardPickingKeys, NumberKeysPickTheirCard) {
  const engine::Key keys[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3};
  for (int i = 0; i < 3; ++i) {
    // Each key gets a fresh scene, because a pick closes the panel and changes the gun's damage
    // for good.
    PickingPanel scene;
    scene.Press(keys[i]);
    EXPECT_EQ(scene.Picked(), i);
    EXPECT_FALSE(scene.caption->activeSelf()) << "the caption goes with the panel";
    // Open set the time scale to 0, so 1 means that the pick resumed the game.
    EXPECT_EQ(scene.engine.time().timeScale(), 1);
  }
}

TEST_F(CardPicking, ArrowsMoveTheHighlightAndEnterPicks) {
  auto& tick = caption->AddComponent<engine::AudioCue>();
  tick.sound = "tick";
  focus->moveAud = &tick;
  Press(engine::Key::Left);
  EXPECT_TRUE(Highlighted(0));
  Press(engine::Key::Left);
  EXPECT_TRUE(Highlighted(0)) << "the focus stops at the edge";
  // Two presses to the left, but only the first moved the focus, from card 1 to card 0.
  EXPECT_EQ(audio().PlayCount("tick"), 1) << "it ticks only when the focus moves";
  Press(engine::Key::Right);
  Press(engine::Key::Right);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(1));
  Press(engine::Key::Enter);
  EXPECT_EQ(Picked(), 2);
}

TEST_F(CardPicking, ThePadsDPadAndStickMoveTheFocusAndAPicks) {
  Press(engine::GamepadButton::DPadLeft);
  EXPECT_TRUE(Highlighted(0));
  engine.input().PushJoystick(CardFocus::kStickName, {0.9f, 0});
  // The stick stays pushed for five frames, yet the focus goes only from card 0 to card 1.
  Steps(5);
  EXPECT_TRUE(Highlighted(1)) << "one push, one step";
  // The stick has to come back to the centre before another push counts as a new step.
  engine.input().PushJoystick(CardFocus::kStickName, {0, 0});
  engine.Step();
  engine.input().PushJoystick(CardFocus::kStickName, {0.9f, 0.1f});
  engine.Step();
  EXPECT_TRUE(Highlighted(2));
  Press(engine::GamepadButton::A);
  EXPECT_EQ(Picked(), 2);
}

TEST_F(CardPicking, TheMouseMovingOntoACardFocusesIt) {
  // The left card stands at x = −5.4: a third of the way across the 1280 × 720 view.
  engine.input().PushMouseScreen({280, 360});
  // With an orthographic size of 5.4, 720 pixels span 10.8 units, so pixel 280 lies at (280 − 640)
  // × 0.015 = −5.4.
  engine.Step();
  EXPECT_TRUE(Highlighted(0));
  // The mouse still rests on the left card during this press, so the focus must follow the newer
  // input.
  Press(engine::Key::Right);
  EXPECT_TRUE(Highlighted(1)) << "a resting mouse does not hold the focus against the keys";
}

}  // namespace
}  // namespace game::card_test
