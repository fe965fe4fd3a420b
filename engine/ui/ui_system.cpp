/*
 * Routes the mouse and other pointers to the registered widgets and fits the canvases. A press
 * goes through HitTest and is then remembered as capturedPointer on a stick or slider, or as an
 * entry in presses_ for a button; later frames find the holder by pointer id. The widget lists
 * hold plain pointers, so a widget must be unregistered before it is destroyed, while a press
 * holds an object reference that is resolved on release.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"

namespace engine {

bool UiSystem::AnswersFocusLoss() const {
  return std::any_of(buttons_.begin(), buttons_.end(),
                     [](const Button* button) { return !button->onFocusLost.empty() && UiNavigation::OnScreen(*button); });
}

void UiSystem::Unregister(const Component& widget) {
  // Compares addresses, so lists that don't hold the widget are left unchanged.
  std::erase(buttons_, &widget);
  std::erase(joysticks_, &widget);
  std::erase(canvases_, &widget);
  std::erase(sliders_, &widget);
}

bool UiSystem::Interactive(const Component& widget) {
  const SceneObject& object = widget.object();
  // Requiring a RectSize here lets HitTest use it without a null check.
  return widget.enabled() && object.activeInHierarchy() && object.GetComponent<RectSize>() &&
         PanelAlpha::PointerAllowed(object);
}

Component* UiSystem::HitTest(Vec2 world) const {
  Component* best = nullptr;
  // A showing modal panel keeps the pointer to itself.
  const SceneObject* modal = UiNavigation::TopModal(buttons_);
  auto consider = [&](Component* widget) {
    if (!Interactive(*widget)) return;
    auto* slider = dynamic_cast<Slider*>(widget);
    // A slider that isn't draggable is passed over, so the pointer reaches what lies beneath it.
    if (slider ? !slider->draggable || !slider->Grabs(world) : !widget->object().GetComponent<RectSize>()->Contains(world)) return;
    if (!UiNavigation::Inside(widget->object(), modal)) return;
    // Later in hierarchy order is drawn on top.
    if (!best || World::PrecedesInHierarchy(best->object(), widget->object())) best = widget;
  };
  // Hierarchy order is compared across the three kinds, so the order of these loops doesn't put
  // one kind above another.
  for (Button* b : buttons_) consider(b);
  for (Joystick* j : joysticks_) consider(j);
  for (Slider* s : sliders_) consider(s);
  return best;
}

void UiSystem::DragJoystick(Joystick& joystick, Vec2 world) {
  // Converts the range to world units, with a floor that prevents division by zero. A range of 80
  // at scale 0.01 is 0.8, so a finger 0.4 to the right reads 0.5.
  float range = joystick.handleRange * std::max(joystick.object().lossyScale().x, 1e-6f);
  joystick.SetValue((world - joystick.object().position().xy()) / range);
}

Joystick* UiSystem::FloatingJoystickAt(Vec2 world) const {
  if (!floatingJoysticks_) return nullptr;
  const SceneObject* modal = UiNavigation::TopModal(buttons_);
  // Where areas overlap, the first free stick in list order wins, not the topmost.
  for (Joystick* joystick : joysticks_)
    if (joystick->capturedPointer == Joystick::kNoPointer && Interactive(*joystick) &&
        UiNavigation::Inside(joystick->object(), modal) && joystick->FloatAreaContains(world))
      return joystick;
  return nullptr;
}

void UiSystem::Capture(Joystick& joystick, int pointer, Vec2 world) {
  joystick.capturedPointer = pointer;
  DragJoystick(joystick, world);
}

void UiSystem::PointerDown(int pointer, Vec2 world) {
  Component* target = HitTest(world);
  // A button or slider under the finger comes first; elsewhere in its area a floating stick
  // comes to the finger.
  const bool widgetFirst = dynamic_cast<Button*>(target) || dynamic_cast<Slider*>(target);
  if (Joystick* floating = widgetFirst ? nullptr : FloatingJoystickAt(world)) {
    // Must precede Capture, which measures the finger from the stick's centre: once the stick is
    // under the finger, the drag starts at zero.
    floating->PlaceAt(world);
    Capture(*floating, pointer, world);
  } else if (auto* joystick = dynamic_cast<Joystick*>(target); joystick && joystick->capturedPointer == Joystick::kNoPointer) {
    Capture(*joystick, pointer, world);
  } else if (auto* slider = dynamic_cast<Slider*>(target); slider && slider->capturedPointer == Slider::kNoPointer) {
    slider->capturedPointer = pointer;
    slider->DragTo(world);
  } else if (auto* button = dynamic_cast<Button*>(target); button && button->interactable) {
    button->pressed = true;
    // A button that isn't interactable still wins the hit test, so pressing it does nothing and
    // the press doesn't fall through to a widget below.
    presses_.push_back({pointer, button->objectPtr()});
  }
}

void UiSystem::PointerHeld(int pointer, Vec2 world) {
  // Matches on the captured id, not the position, so a drag goes on after the pointer leaves the
  // widget.
  for (Joystick* joystick : joysticks_)
    if (joystick->capturedPointer == pointer) DragJoystick(*joystick, world);
  for (Slider* slider : sliders_)
    if (slider->capturedPointer == pointer) slider->DragTo(world);
}

void UiSystem::PointerUp(int pointer, Vec2 world) {
  for (Joystick* joystick : joysticks_)
    if (joystick->capturedPointer == pointer) {
      joystick->capturedPointer = Joystick::kNoPointer;
      joystick->SetValue({0, 0});
      joystick->ReturnToRest();
    }
  for (Slider* slider : sliders_)
    if (slider->capturedPointer == pointer) slider->capturedPointer = Slider::kNoPointer;
  // Find the press first: a click handler may change every list here.
  ObjectRef pressed;
  for (auto it = presses_.begin(); it != presses_.end(); ++it)
    if (it->pointer == pointer) {
      // Copied out before the erase, which destroys the entry.
      pressed = it->button;
      presses_.erase(it);
      break;
    }
  // The button may have gone between press and release; the release then ends here without a
  // click.
  SceneObject* object = pressed.get();
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return;
  // Cleared before Click, after which the button may no longer exist.
  button->pressed = false;
  // A second hit test cancels the click when the pointer was dragged off or something now covers
  // the button.
  if (HitTest(world) == button) button->Click();
}

void UiSystem::UpdateHover(Vec2 mouseWorld) {
  Component* top = HitTest(mouseWorld);
  for (Button* b : buttons_) b->hovered = (b == top);
}

void UiSystem::ApplyJoystickOverrides(const InputState& input) {
  for (Joystick* joystick : joysticks_) {
    // A finger on the stick takes priority over a gamepad or script. Without an override the value
    // is left as it was.
    if (joystick->capturedPointer != Joystick::kNoPointer) continue;
    if (auto value = input.JoystickOverride(joystick->object().name())) joystick->SetValue(*value);
  }
}

void UiSystem::HandlePointers(const InputState& input, const Camera* camera, Vec2 viewport) {
  // Without a camera there is no world position, so the joystick overrides are skipped too.
  if (!camera) return;
  auto toWorld = [&](Vec2 pixels) { return camera->ScreenToWorld(pixels, viewport).xy(); };

  Vec2 mouse = toWorld(input.MouseScreen());
  if (input.GetMouseButtonDown(0)) PointerDown(kMousePointer, mouse);
  if (input.GetMouseButton(0)) PointerHeld(kMousePointer, mouse);
  if (!input.GetMouseButton(0)) {
    // Looks for a hold while the mouse button is up instead of waiting for a release event, so a
    // press whose button is already up again is released in the same call.
    bool mouseHolds = std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return p.pointer == kMousePointer; }) ||
                      std::any_of(joysticks_.begin(), joysticks_.end(), [](const Joystick* j) { return j->capturedPointer == kMousePointer; }) ||
                      std::any_of(sliders_.begin(), sliders_.end(), [](const Slider* s) { return s->capturedPointer == kMousePointer; });
    if (mouseHolds) PointerUp(kMousePointer, mouse);
  }
  // Comes after the mouse's press and release, since a click may change what is on top.
  UpdateHover(mouse);

  for (const Pointer& pointer : input.Pointers()) {
    Vec2 world = toWorld(pointer.position);
    // Down, held, then up, so a tap that begins and ends in one frame still clicks.
    if (pointer.wentDown) PointerDown(pointer.id, world);
    if (pointer.held) PointerHeld(pointer.id, world);
    if (pointer.wentUp) PointerUp(pointer.id, world);
  }
  // Runs last, so that a stick released this frame can take its override instead of staying at
  // zero.
  ApplyJoystickOverrides(input);
}

void UiSystem::FitCanvases(const Camera* camera, Vec2 viewport, float pixelsPerPoint) {
  if (!camera) return;
  for (Canvas* canvas : canvases_)
    if (canvas->object().activeInHierarchy()) canvas->FitTo(*camera, viewport, interfaceScale_, pixelsPerPoint);
}

}  // namespace engine
