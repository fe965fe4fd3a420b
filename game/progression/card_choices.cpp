/*
 * Lets the player spend limited charges to change the cards on an open panel. Each frame Update
 * looks for the open panel, shows or hides the button row to match, refreshes the buttons and then
 * reads the keys. Reroll, Skip, BanishAt and LockAt look the panel up again themselves and take a
 * charge through Spend before they touch it. The field armed joins two taps: Arm sets it, TakeTap
 * turns the next card tap into BanishAt or LockAt, and Update clears it once no panel is open.
 */
#include "game/progression/card_choices.h"

#include <algorithm>

#include "engine/scene/singleton.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/ui_navigation.h"
#include "game/progression/card_draw.h"
#include "game/progression/card_focus.h"
#include "game/progression/crystal_base.h"
#include "game/stats/run_statistics.h"

namespace game {

namespace {

// Both tables follow the order of Choice, because FollowKeys casts the index straight to a Choice.
// The assertion below checks their lengths only, not their order.
constexpr engine::InputAction kKeys[] = {engine::InputAction::Reroll, engine::InputAction::Banish, engine::InputAction::Skip,
                                         engine::InputAction::Lock};
constexpr engine::PadAction kPadButtons[] = {engine::PadAction::Reroll, engine::PadAction::Banish, engine::PadAction::Skip,
                                             engine::PadAction::Lock};
static_assert(std::size(kKeys) == CardChoices::kChoiceCount && std::size(kPadButtons) == CardChoices::kChoiceCount);

// A dialog over the cards (the pause panel) keeps the keys to itself.
bool DialogAbove(engine::UiSystem& ui, const engine::SceneObject& panel) {
  const engine::SceneObject* modal = ui.TopModal();
  return modal && !engine::UiNavigation::Inside(panel, modal);
}

// The result counts live cards only and is used as a position in the panel's draw; -1 means the
// card is not on this panel.
int PositionOf(const 炮塔选择& panel, const engine::SceneObject& card) {
  const std::vector<engine::SceneObject*> cards = panel.Cards();
  const auto at = std::find(cards.begin(), cards.end(), &card);
  return at == cards.end() ? -1 : static_cast<int>(at - cards.begin());
}

}  // namespace

CardChoices* CardChoices::Instance() { return engine::Instance<CardChoices>(); }

void CardChoices::Describe(engine::FieldVisitor& v) {
  v.Field("rerolls", rerolls, engine::NumberRange{0, 99});
  v.Field("banishes", banishes, engine::NumberRange{0, 99});
  v.Field("skips", skips, engine::NumberRange{0, 99});
  v.Field("locks", locks, engine::NumberRange{0, 99});
  v.Field("skipShare", skipShare, engine::NumberRange{0, 1});
  v.Field("panels", panels);
  v.Field("buttons", buttons);
  v.Field("spentAlpha", spentAlpha, engine::NumberRange{0, 1});
  v.Field("hint", hint);
  v.Field("armedBanishText", armedBanishText);
  v.Field("armedLockText", armedLockText);
  v.Field("lockedText", lockedText);
  v.Field("armed", armed, kArmedNames);
  v.NeedsListSize("buttons", buttons.size(), kChoiceCount);
  v.Operation("Reroll", engine::ArgKind::None, [&](const engine::OperationArgument&) { Reroll(); });
  v.Operation("Skip", engine::ArgKind::None, [&](const engine::OperationArgument&) { Skip(); });
  v.Operation("ArmBanish", engine::ArgKind::None, [&](const engine::OperationArgument&) { Arm(Choice::Banish); });
  v.Operation("ArmLock", engine::ArgKind::None, [&](const engine::OperationArgument&) { Arm(Choice::Lock); });
}

void CardChoices::Update() {
  炮塔选择* panel = OpenPanel();
  ShowRow(panel != nullptr);
  // Dropping the armed choice here keeps it from carrying over to the next draw, where the first
  // tap would banish or lock a card instead of picking it.
  if (!panel) {
    armed = Choice::Count;
    return;
  }
  RefreshButtons();
  // The buttons are refreshed even under a dialog; only the keys are held back.
  if (!DialogAbove(engine().ui(), panel->object())) FollowKeys(*panel);
}

// The first match in list order wins. Cards() leaves out cards awaiting destruction, so a panel
// stops counting as open as soon as its last card is destroyed.
炮塔选择* CardChoices::OpenPanel() const {
  for (const engine::ObjectRef& ref : panels) {
    engine::SceneObject* object = ref.get();
    auto* panel = object && object->activeInHierarchy() ? object->GetComponent<炮塔选择>() : nullptr;
    if (panel && !panel->Cards().empty()) return panel;
  }
  return nullptr;
}

// Returns a reference so that Spend can lower the counter in place. Count has no counter of its
// own and shares the one for locks.
std::int32_t& CardChoices::Charges(Choice choice) {
  switch (choice) {
    case Choice::Reroll: return rerolls;
    case Choice::Banish: return banishes;
    case Choice::Skip: return skips;
    case Choice::Lock:
    case Choice::Count: break;
  }
  return locks;
}

std::int32_t CardChoices::ChargesOf(Choice choice) const { return const_cast<CardChoices*>(this)->Charges(choice); }

// Testing before lowering keeps a counter from going below zero: with 1 left the first call
// succeeds and the second returns false. Callers put this last among their conditions, since a
// true result means the charge is gone.
bool CardChoices::Spend(Choice choice) {
  std::int32_t& left = Charges(choice);
  if (left <= 0) return false;
  --left;
  RunStatistics::ReportCardChoice(kChoiceNames[static_cast<std::size_t>(choice)]);
  return true;
}

void CardChoices::Reroll() {
  炮塔选择* panel = OpenPanel();
  if (!panel || !Spend(Choice::Reroll)) return;
  armed = Choice::Count;
  Say({});
  panel->Redeal({});
}

void CardChoices::Skip() {
  炮塔选择* panel = OpenPanel();
  if (!panel || !Spend(Choice::Skip)) return;
  armed = Choice::Count;
  Say({});
  // The threshold is asked for level - 1, the level just completed. If that threshold is 100, a
  // skipShare of 0.25 adds 25 experience.
  if (炮塔槽* base = 炮塔槽::Instance())
    base->exp += static_cast<float>(炮塔槽::ThresholdFor(base->level - 1, base->demandEXP)) * skipShare;
  panel->Close();
}

void CardChoices::BanishAt(int position) {
  炮塔选择* panel = OpenPanel();
  if (!panel) return;
  // The template is looked up before the charge is spent, so a position outside the draw costs
  // nothing.
  const engine::TemplateRef card = panel->DealtTemplate(position);
  if (!card || !Spend(Choice::Banish)) return;
  armed = Choice::Count;
  Say({});
  std::vector<int> keep;
  for (int i = 0; i < static_cast<int>(panel->Cards().size()); ++i)
    if (i != position) keep.push_back(i);
  // The ban goes to every listed panel, closed ones included, not just to the open one.
  for (const engine::ObjectRef& ref : panels)
    if (auto* each = ref.get() ? ref.get()->GetComponent<炮塔选择>() : nullptr) each->Banish(card);
  panel->Redeal(keep);
}

void CardChoices::LockAt(int position) {
  炮塔选择* panel = OpenPanel();
  if (!panel) return;
  const engine::TemplateRef card = panel->DealtTemplate(position);
  // Locking the card that is already locked is refused before Spend, so it costs no charge and
  // leaves the armed choice as it was.
  if (!card || panel->lockedForNextDraw() == card || !Spend(Choice::Lock)) return;
  armed = Choice::Count;
  panel->KeepForNextDraw(card);
  // The message names the card by its title label, or by the template's name if it has none.
  const engine::SceneObject* title = panel->Cards()[static_cast<std::size_t>(position)]->FindChild(炮塔选择::kTitleChild);
  const auto* label = title ? title->GetComponent<engine::TextLabel>() : nullptr;
  Say(lockedText + (label ? label->text : card->name()));
}

// A second tap on the same button disarms it, and Say then gets an empty text, which hides the
// line. Nothing is spent until a card is tapped.
void CardChoices::Arm(Choice choice) {
  if (!OpenPanel() || ChargesOf(choice) <= 0) return;
  armed = armed == choice ? Choice::Count : choice;
  Say(armed == Choice::Banish ? armedBanishText : armed == Choice::Lock ? armedLockText : std::string{});
}

bool CardChoices::TakeTap(const engine::SceneObject& card) {
  CardChoices* choices = Instance();
  if (!choices || choices->armed == Choice::Count) return false;
  炮塔选择* panel = choices->OpenPanel();
  const int position = panel ? PositionOf(*panel, card) : -1;
  // A card that is not on the open panel is left to the normal pick. Past this point the tap
  // counts as used, even when BanishAt or LockAt turns it down.
  if (position < 0) return false;
  if (choices->armed == Choice::Banish)
    choices->BanishAt(position);
  else
    choices->LockAt(position);
  return true;
}

// Without a CardFocus on the panel the first card counts as focused.
int CardChoices::FocusedCard(const 炮塔选择& panel) const {
  const auto* focus = panel.object().GetComponent<CardFocus>();
  return focus ? focus->focus : 0;
}

void CardChoices::FollowKeys(炮塔选择& panel) {
  for (std::size_t i = 0; i < kChoiceCount; ++i) {
    if (!engine().input().GetActionDown(kKeys[i]) && !engine().input().GetPadActionDown(kPadButtons[i])) continue;
    switch (static_cast<Choice>(i)) {
      case Choice::Reroll: Reroll(); break;
      case Choice::Banish: BanishAt(FocusedCard(panel)); break;
      case Choice::Skip: Skip(); break;
      case Choice::Lock: LockAt(FocusedCard(panel)); break;
      case Choice::Count: break;
    }
    return;  // one choice a frame: the cards have changed under the others
  }
}

// The children are switched one by one, leaving out the hint, whose visibility Say decides by its
// text. rowShown starts true, so the first frame without a panel does hide the row.
void CardChoices::ShowRow(bool shown) {
  if (shown == rowShown) return;
  rowShown = shown;
  engine::SceneObject* line = hint ? &hint->object() : nullptr;
  for (engine::SceneObject* child : object().children())
    if (child != line) child->SetActive(shown);
  if (!shown) Say({});
}

// A button's place in the list decides which Choice it shows; empty entries are skipped and
// entries past kChoiceCount are ignored.
void CardChoices::RefreshButtons() {
  for (std::size_t i = 0; i < buttons.size() && i < kChoiceCount; ++i) {
    engine::SceneObject* button = buttons[i].get();
    if (!button) continue;
    const std::int32_t left = ChargesOf(static_cast<Choice>(i));
    if (engine::SceneObject* charges = button->FindChild(kChargesChild))
      if (auto* label = charges->GetComponent<engine::TextLabel>()) {
        std::string text = std::to_string(left);
        if (label->text != text) label->text = std::move(text);
      }
    if (auto* alpha = button->GetComponent<engine::PanelAlpha>()) alpha->alpha = left > 0 ? 1.0f : spentAlpha;
  }
}

// The line shows only while it has something to say.
void CardChoices::Say(const std::string& text) {
  if (!hint) return;
  if (hint->text != text) hint->text = text;
  // The two sides are equal just when the line is in the wrong state: showing with no text, or
  // hidden with some.
  if (hint->object().activeSelf() == text.empty()) hint->object().SetActive(!text.empty());
}

}  // namespace game
