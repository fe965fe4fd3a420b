#pragma once
// A button: clicked by a pointer pressed and released on it. Handlers come from code and from
// scene data (operation bindings).

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/operation.h"

namespace engine {

// What a keyboard or gamepad shortcut does with a button, wherever the focus is: Cancel is
// Escape or the gamepad's B (back), Pause is the gamepad's Start or Escape when no Cancel button
// is on screen.
enum class ButtonShortcut { None, Cancel, Pause };

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  static constexpr std::string_view kShortcutNames[] = {"None", "Cancel", "Pause"};

  bool interactable = true;
  std::vector<OperationBinding> onClick;
  // Reached by the focus (arrow keys, Tab, the gamepad's pad); false for buttons that have a
  // shortcut of their own in play, so that walking never moves the focus.
  bool navigable = true;
  ButtonShortcut shortcut = ButtonShortcut::None;
  // Called when the window loses the input focus while this button is on screen.
  std::vector<OperationBinding> onFocusLost;

  void Describe(FieldVisitor& v) override {
    v.Field("interactable", interactable);
    v.Field("onClick", onClick);
    v.Field("navigable", navigable);
    v.Field("shortcut", shortcut, kShortcutNames);
    v.Field("onFocusLost", onFocusLost);
  }

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Runs the scene-data bindings, then the code handlers.
  void Click();

  // Pointer feedback for the frontend.
  bool hovered = false;
  bool pressed = false;
  // Holds the keyboard and gamepad focus, and the focus is shown.
  bool focused = false;

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
