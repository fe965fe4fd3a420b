#pragma once
// Keyboard and gamepad reach every button: the arrow keys and the gamepad's pad move the focus to
// the nearest button that way, Tab (Shift+Tab) steps through the buttons in hierarchy order,
// Enter, Space and the gamepad's confirm button (A at first) click the focused one. Escape and the
// pad's back button (B) click the Cancel button on screen; the pad's pause button (Start), or the
// pause key (Escape at first) when there is none, clicks the Pause button. Losing the window's
// focus calls the onFocusLost bindings of the buttons on screen. A modal panel that is showing
// keeps the focus among its own buttons; a panel that opens takes the focus to its first one.
// The focus is drawn only once a key or pad has moved it, and hidden again by the pointer.

#include <vector>

#include "engine/input/input_state.h"
#include "engine/math/vector.h"
#include "engine/scene/object_ref.h"

namespace engine {

class Button;
class SceneObject;

class UiNavigation {
 public:
  // After the pointers, before the game's updates. `buttons` in registration order.
  void Handle(const InputState& input, const std::vector<Button*>& buttons);
  void Clear();
  // The next frame's keys and pad buttons go to whoever holds the navigation (a controls row
  // waiting for the input to bind), not to the menus. Asked for again each frame while needed.
  void HoldForNextFrame() { held_ = true; }

  // The focused button, shown or not; null when there is none.
  Button* focused() const;

  // On screen: enabled, active, under the Canvas, visible and taking pointer input.
  static bool OnScreen(const Button& button);
  // The showing modal panel that comes last in hierarchy order, or null.
  static SceneObject* TopModal(const std::vector<Button*>& buttons);
  static bool Inside(const SceneObject& object, const SceneObject* panel);

 private:
  enum class Move { None, Up, Down, Left, Right, Next, Previous };

  static Move ReadMove(const InputState& input);
  // The buttons the focus may go to, in hierarchy order, into `candidates_`.
  void GatherCandidates(const std::vector<Button*>& buttons, const SceneObject* modal);
  const std::vector<Button*>& OrderedCandidates();
  static Button* Nearest(const Button& from, Vec2 direction, const std::vector<Button*>& candidates);
  static Button* Stepped(const Button* from, bool forward, const std::vector<Button*>& candidates);
  static Button* FirstWithShortcut(const std::vector<Button*>& buttons, int shortcut, const SceneObject* modal);
  void ApplyMove(Move move, const std::vector<Button*>& candidates);
  void HandleShortcuts(const InputState& input, const std::vector<Button*>& buttons, const SceneObject* modal);
  static void CallFocusLost(const std::vector<Button*>& buttons);
  void ShowFocus(const std::vector<Button*>& buttons) const;

  // Kept between frames, so that a frame allocates nothing once it has grown.
  std::vector<Button*> candidates_;
  bool candidatesSorted_ = false;
  ObjectRef focused_;
  ObjectRef topModal_;
  bool visible_ = false;
  bool held_ = false;
};

}  // namespace engine
