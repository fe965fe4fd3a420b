/*
 * Runs the keyboard, gamepad and hover focus over the cards of an open panel, and presses the
 * chosen card. Every Update collects the current cards, moves the focus by hover, then keys, then
 * stick, redraws the highlight if the focus changed, and last looks for a pick. OnEnable resets
 * the per-opening state; labelling waits for the first Update that finds cards. A pick goes
 * through the card's own OnClick.
 */
#include "game/progression/card_focus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/contract.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/text_label.h"
#include "game/progression/card_draw.h"
#include "game/progression/upgrade_card.h"

namespace game {

namespace {

// The card pick keys, 1 2 3 at first.
constexpr engine::InputAction kNumberKeys[] = {engine::InputAction::Card1, engine::InputAction::Card2, engine::InputAction::Card3};
// Runs parallel to kNumberKeys: RequestedCard reads both arrays with one index, so they must keep
// the same length and order.
constexpr engine::PadAction kPadPicks[] = {engine::PadAction::Card1, engine::PadAction::Card2, engine::PadAction::Card3};

bool AnyDown(const engine::InputState& input, engine::Key key, engine::GamepadButton pad) {
  return input.GetKeyDown(key) || input.GetGamepadButtonDown(pad);
}

// A dialog over the cards (the pause panel) keeps the keys to itself.
bool DialogAbove(engine::UiSystem& ui, const engine::SceneObject& panel) {
  // With no modal open, or with the panel inside the top one, the cards keep the keys.
  const engine::SceneObject* modal = ui.TopModal();
  return modal && !engine::UiNavigation::Inside(panel, modal);
}

}  // namespace

void CardFocus::Describe(engine::FieldVisitor& v) {
  v.Field("focusScale", focusScale, engine::NumberRange{0.1, 10});
  v.Field("focusSeconds", focusSeconds, engine::NumberRange{0, 10});
  v.Field("caption", caption);
  v.Field("moveAud", moveAud);
  v.Field("focus", focus);
  v.NeedsComponent<炮塔选择>();
}

void CardFocus::OnEnable() {
  focus = 炮塔选择::DrawSize() / 2;
  // −1 matches no card, so the first Highlight of the opening does its work, and a card already
  // under the mouse counts as newly hovered. stickHeld is left alone: a stick pushed since before
  // the opening must first return to rest.
  shown = -1;
  hovered = -1;
  keysLabelled = false;
  if (caption) caption->SetActive(true);
}

void CardFocus::OnDisable() {
  if (caption) caption->SetActive(false);
}

void CardFocus::Update() {
  const auto* panel = object().GetComponent<炮塔选择>();
  if (!SK_EXPECT(panel, "no 炮塔选择 beside the card focus")) return;
  panel->CollectCards(cards_);
  const std::vector<engine::SceneObject*>& cards = cards_;
  const int count = static_cast<int>(cards.size());
  // With no cards, nothing is marked as labelled, so the first frame that has cards still sets the
  // middle focus and the keys.
  if (count == 0) return;
  // The focus starts on the middle card of the draw (a chest's may hold one card or five).
  if (!keysLabelled) {
    focus = count / 2;
    LabelKeys(cards);
  }
  // The cards are picked here, not by the interface's general focus.
  for (engine::SceneObject* card : cards)
    if (auto* button = card->GetComponent<engine::Button>()) button->navigable = false;
  // Comes after the labelling and the navigable flags, so those are in place even while a dialog
  // holds the input back.
  if (DialogAbove(engine().ui(), object())) return;

  FollowHover(cards);
  if (AnyDown(engine().input(), engine::Key::Left, engine::GamepadButton::DPadLeft)) MoveFocus(-1, count);
  if (AnyDown(engine().input(), engine::Key::Right, engine::GamepadButton::DPadRight)) MoveFocus(1, count);
  FollowStick();
  if (stickStep != 0) MoveFocus(stickStep, count);
  // The card count can differ from the one the focus was set for, and focus is used as an index
  // into the cards below.
  focus = std::clamp(focus, 0, count - 1);
  Highlight(cards);

  if (const int picked = RequestedCard(count); picked >= 0) Pick(*cards[static_cast<std::size_t>(picked)]);
}

// A card the mouse has just moved onto takes the focus; resting there does not hold it against
// the keys.
void CardFocus::FollowHover(const std::vector<engine::SceneObject*>& cards) {
  int now = -1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto* button = cards[i]->GetComponent<engine::Button>();
    if (button && button->hovered) now = static_cast<int>(i);
  }
  // Comparing with the last hovered card lets the keys win over a resting mouse: with the mouse
  // still on card 2, Left moves the focus to 1, and it stays there until the mouse enters another
  // card.
  if (now >= 0 && now != hovered) focus = now;
  hovered = now;
}

void CardFocus::FollowStick() {
  stickStep = 0;
  const std::optional<engine::Vec2> stick = engine().input().JoystickOverride(kStickName);
  const float x = stick ? stick->x : 0;
  // Between the two thresholds the held state is kept. A push to 0.7 steps once, easing to 0.4
  // does nothing, and after a frame at 0.2 a push to −0.7 steps back. Swinging straight across
  // without a frame near the centre gives no second step.
  if (std::abs(x) < kStickRest) stickHeld = false;
  if (stickHeld || std::abs(x) < kStickPush) return;
  stickHeld = true;
  stickStep = x > 0 ? 1 : -1;
}

// Stops at either end rather than wrapping round.
void CardFocus::MoveFocus(int step, int count) { focus = std::clamp(focus + step, 0, count - 1); }

void CardFocus::Highlight(const std::vector<engine::SceneObject*>& cards) {
  // Skipping an unchanged focus keeps the scale tweens from being started anew every frame.
  if (focus == shown) return;
  engine::TweenSystem& tweens = engine().tweens();
  const auto* panel = object().GetComponent<炮塔选择>();
  const float size = panel ? panel->cardScale() : 1.0f;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const bool focused = static_cast<int>(i) == focus;
    if (engine::SceneObject* glow = cards[i]->FindChild(kHighlightChild)) glow->SetActive(focused);
    // The draw's own card size is multiplied in, so a card of size 0.5 is focused at 0.54 and
    // rests at 0.5. The tween is unscaled because the panel is open while game time stands still.
    tweens.Scale(*cards[i], (focused ? focusScale : 1.0f) * size, focusSeconds).Unscaled();
  }
  // The first highlight of an opening is silent, since shown is still −1 and the player has moved
  // nothing.
  if (shown >= 0 && moveAud) moveAud->Play();
  shown = focus;
}

void CardFocus::LabelKeys(const std::vector<engine::SceneObject*>& cards) {
  const bool touch = engine().touchControls();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    engine::SceneObject* key = cards[i]->FindChild(kKeyChild);
    if (!key) continue;
    // A card beyond the number keys (a chest's fourth and fifth) has no key to show.
    key->SetActive(!touch && i < std::size(kNumberKeys));
    // The name is read from the bindings once per labelling, so a key bound anew shows after the
    // next labelling.
    if (auto* label = key->GetComponent<engine::TextLabel>(); label && i < std::size(kNumberKeys))
      label->text = engine::KeyName(engine().input().bindings().KeyFor(kNumberKeys[i]));
  }
  keysLabelled = true;
}

int CardFocus::RequestedCard(int count) const {
  // Card keys go before confirm, and the lowest index wins when several are pressed in one frame.
  // Keys beyond the number of cards dealt are ignored.
  for (int i = 0; i < count && i < static_cast<int>(std::size(kNumberKeys)); ++i)
    if (engine().input().GetActionDown(kNumberKeys[i]) || engine().input().GetPadActionDown(kPadPicks[i])) return i;
  if (engine().input().GetKeyDown(engine::Key::Enter) || engine().input().GetPadActionDown(engine::PadAction::Confirm)) return focus;
  return -1;
}

void CardFocus::Pick(engine::SceneObject& card) {
  // A card without an UpgradeCard ignores the pick.
  if (auto* pick = card.GetComponent<UpgradeCard>()) pick->OnClick();
}

}  // namespace game
