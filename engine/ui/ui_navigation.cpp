/*
 * Turns a frame's key and pad input into a focus move or a button click. Handle finds the top
 * modal panel and the buttons the focus may reach, then applies moves, submit, lost window focus
 * and shortcuts in that order. The focus and the last modal panel persist between frames as object
 * references, while the candidate list is rebuilt in each frame that isn't held. A click is the
 * last thing Handle does, since its handlers may change the buttons.
 */
#include "engine/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/operation_invoker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"

namespace engine {
namespace {

// Sideways distance counts this much more than distance along the way asked.
constexpr float kSidewaysWeight = 2;

// Needs a RectSize, which OnScreen has checked for every candidate. The middle of the rectangle is
// used, not the pivot, so buttons with different pivots compare evenly.
Vec2 Centre(const Button& button) {
  Vec2 min, max;
  button.object().GetComponent<RectSize>()->WorldCorners(min, max);
  return (min + max) * 0.5f;
}

// With nested modal panels the innermost one is returned.
const PanelAlpha* ModalPanelOf(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const auto* panel = o->GetComponent<PanelAlpha>(); panel && panel->modal) return panel;
  return nullptr;
}

bool Pressed(const InputState& input, Key key, GamepadButton pad) {
  return input.GetKeyDown(key) || input.GetGamepadButtonDown(pad);
}

bool ShiftHeld(const InputState& input) { return input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift); }

void SortInHierarchyOrder(std::vector<Button*>& buttons) {
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const Button* a, const Button* b) { return World::PrecedesInHierarchy(a->object(), b->object()); });
}

}  // namespace

// `interactable` isn't tested: the focus may rest on such a button, and Click then does nothing.
bool UiNavigation::OnScreen(const Button& button) {
  const SceneObject& object = button.object();
  return button.enabled() && object.activeInHierarchy() && object.GetComponent<RectSize>() &&
         PanelAlpha::PointerAllowed(object) && PanelAlpha::EffectiveAlpha(object) > 0;
}

bool UiNavigation::Inside(const SceneObject& object, const SceneObject* panel) {
  return !panel || &object == panel || object.IsDescendantOf(*panel);
}

// Panels are found through their buttons, so a modal panel with no button on screen doesn't count
// as showing.
SceneObject* UiNavigation::TopModal(const std::vector<Button*>& buttons) {
  SceneObject* top = nullptr;
  for (const Button* button : buttons) {
    if (!OnScreen(*button)) continue;
    const PanelAlpha* panel = ModalPanelOf(button->object());
    if (!panel || panel->objectPtr() == top) continue;
    if (!top || World::PrecedesInHierarchy(*top, panel->object())) top = panel->objectPtr();
  }
  return top;
}

Button* UiNavigation::focused() const {
  SceneObject* object = focused_.get();
  return object ? object->GetComponent<Button>() : nullptr;
}

void UiNavigation::Clear() {
  focused_ = {};
  topModal_ = {};
  visible_ = false;
}

void UiNavigation::GatherCandidates(const std::vector<Button*>& buttons, const SceneObject* modal) {
  candidates_.clear();
  for (Button* button : buttons)
    if (button->navigable && OnScreen(*button) && Inside(button->object(), modal)) candidates_.push_back(button);
  // The fresh list is in registration order, so an earlier sort no longer holds.
  candidatesSorted_ = false;
}

// Sorted only when the order is needed, so that a frame without navigation stays cheap.
const std::vector<Button*>& UiNavigation::OrderedCandidates() {
  if (!candidatesSorted_) SortInHierarchyOrder(candidates_);
  candidatesSorted_ = true;
  return candidates_;
}

// One move per frame: when several keys go down together, the first in this order wins.
UiNavigation::Move UiNavigation::ReadMove(const InputState& input) {
  if (Pressed(input, Key::Up, GamepadButton::DPadUp)) return Move::Up;
  if (Pressed(input, Key::Down, GamepadButton::DPadDown)) return Move::Down;
  if (Pressed(input, Key::Left, GamepadButton::DPadLeft)) return Move::Left;
  if (Pressed(input, Key::Right, GamepadButton::DPadRight)) return Move::Right;
  if (input.GetKeyDown(Key::Tab)) return ShiftHeld(input) ? Move::Previous : Move::Next;
  return Move::None;
}

Button* UiNavigation::Nearest(const Button& from, Vec2 direction, const std::vector<Button*>& candidates) {
  const Vec2 origin = Centre(from);
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* candidate : candidates) {
    if (candidate == &from) continue;
    const Vec2 d = Centre(*candidate) - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    // Skips buttons behind the origin or level with it, which aren't in the direction asked.
    if (along <= 1e-4f) continue;
    const float sideways = std::fabs(d.x * direction.y - d.y * direction.x);
    // Moving right from (0, 0), a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 2
    // * 30 = 120, so the straight one wins though it is farther.
    const float score = along + kSidewaysWeight * sideways;
    if (!best || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

Button* UiNavigation::Stepped(const Button* from, bool forward, const std::vector<Button*>& candidates) {
  auto at = std::find(candidates.begin(), candidates.end(), from);
  // front() needs a non-empty list, which ApplyMove makes sure of.
  if (at == candidates.end()) return candidates.front();
  const auto index = static_cast<std::size_t>(at - candidates.begin());
  const std::size_t count = candidates.size();
  // Adding count before subtracting keeps the unsigned index from wrapping: of 4 buttons, back
  // from 0 gives (0 + 3) % 4 = 3.
  return candidates[forward ? (index + 1) % count : (index + count - 1) % count];
}

void UiNavigation::ApplyMove(Move move, const std::vector<Button*>& candidates) {
  if (candidates.empty()) return;
  Button* current = focused();
  Button* next = nullptr;
  // While the focus is hidden, the first press only shows it where it was, or on the first
  // candidate, without stepping.
  if (!current || !visible_) {
    next = current ? current : candidates.front();
  } else if (move == Move::Next || move == Move::Previous) {
    next = Stepped(current, move == Move::Next, candidates);
  } else {
    const Vec2 direction = move == Move::Up ? Vec2{0, 1} : move == Move::Down ? Vec2{0, -1} : move == Move::Left ? Vec2{-1, 0} : Vec2{1, 0};
    next = Nearest(*current, direction, candidates);
  }
  visible_ = true;
  // Nearest returns null when nothing lies that way, and the focus then stays.
  if (next) focused_ = next->objectPtr();
}

// The shortcut is passed as an int because the header only forward-declares Button and doesn't see
// ButtonShortcut. `navigable` plays no part, so buttons out of the focus's reach still answer.
Button* UiNavigation::FirstWithShortcut(const std::vector<Button*>& buttons, int shortcut, const SceneObject* modal) {
  Button* found = nullptr;
  for (Button* button : buttons) {
    if (static_cast<int>(button->shortcut) != shortcut || !button->interactable || !OnScreen(*button)) continue;
    if (!Inside(button->object(), modal)) continue;
    // The one drawn on top wins.
    if (!found || World::PrecedesInHierarchy(found->object(), button->object())) found = button;
  }
  return found;
}

void UiNavigation::HandleShortcuts(const InputState& input, const std::vector<Button*>& buttons, const SceneObject* modal) {
  const bool escape = input.GetKeyDown(Key::Escape);
  const bool back = escape || input.GetPadActionDown(PadAction::Back);
  const bool pause = input.GetActionDown(InputAction::Pause) || input.GetPadActionDown(PadAction::Pause);
  if (back || pause) visible_ = true;
  // Cancel is tried first and returns, so a key that means both back and pause clicks one button
  // at most.
  Button* cancel = back ? FirstWithShortcut(buttons, static_cast<int>(ButtonShortcut::Cancel), modal) : nullptr;
  if (cancel) {
    cancel->Click();
    return;
  }
  // Pause reaches its button even below a modal panel: it toggles that panel.
  if (pause)
    if (Button* pauseButton = FirstWithShortcut(buttons, static_cast<int>(ButtonShortcut::Pause), nullptr)) pauseButton->Click();
}

void UiNavigation::CallFocusLost(const std::vector<Button*>& buttons) {
  // The bindings are copied out before the first call, since a call may change the buttons being
  // walked.
  std::vector<OperationBinding> calls;
  for (const Button* button : buttons)
    if (OnScreen(*button)) calls.insert(calls.end(), button->onFocusLost.begin(), button->onFocusLost.end());
  for (const OperationBinding& call : calls) OperationInvoker::Invoke(call);
}

void UiNavigation::ShowFocus(const std::vector<Button*>& buttons) const {
  const Button* current = visible_ ? focused() : nullptr;
  for (Button* button : buttons) button->focused = (button == current);
}

void UiNavigation::Handle(const InputState& input, const std::vector<Button*>& buttons) {
  // A hold lasts one call and skips everything below, including hiding the focus and the
  // focus-lost bindings.
  if (held_) {
    held_ = false;
    return;
  }
  // Only the display is switched off; focused_ stays, so the next key resumes from the same
  // button.
  if (input.GetMouseButtonDown(0) || !input.Pointers().empty()) visible_ = false;

  SceneObject* modal = TopModal(buttons);
  GatherCandidates(buttons, modal);
  // The candidates are used only up to a click: a click may change the buttons.
  Button* current = focused();
  // Drops a focus whose button was hidden, turned off or left outside the modal panel.
  if (current && std::find(candidates_.begin(), candidates_.end(), current) == candidates_.end()) focused_ = {};
  // A panel that opens takes the focus.
  if (modal != topModal_.get()) {
    // Remembering the panel makes it take the focus once, on opening; otherwise every frame would
    // send it back to the first button.
    topModal_ = modal ? modal->ref() : ObjectRef();
    if (modal && !candidates_.empty()) focused_ = OrderedCandidates().front()->objectPtr();
  }

  if (Move move = ReadMove(input); move != Move::None) ApplyMove(move, OrderedCandidates());
  const bool submit = input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) || input.GetPadActionDown(PadAction::Confirm);
  if (submit) {
    Button* target = focused();
    if (target && visible_) {
      // The early return skips the later ShowFocus, so the flags are brought up to date before the
      // click.
      ShowFocus(buttons);
      target->Click();
      return;
    }
    // With no focus shown, submit clicks nothing: ApplyMove takes its first branch and only
    // reveals the focus.
    ApplyMove(Move::Next, OrderedCandidates());
  }
  ShowFocus(buttons);
  if (input.FocusLost()) CallFocusLost(buttons);
  HandleShortcuts(input, buttons, modal);
}

}  // namespace engine
