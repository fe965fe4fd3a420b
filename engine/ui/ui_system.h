#pragma once
// Drives the widgets each frame: pointers (fingers, the mouse) press and click buttons and drag
// joysticks and draggable sliders; gamepad sticks and scripted input set joysticks by name; the Canvas is fitted to
// the main camera.

#include <array>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/math/vector.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/ui_navigation.h"

namespace engine {

class Button;
class Camera;
class Joystick;
class Canvas;
class Slider;
class Component;
class SceneObject;

class UiSystem {
 public:
  // The mouse's left button acts as this pointer.
  static constexpr int kMousePointer = -2;

  void Register(Button& button) { buttons_.push_back(&button); }
  void Register(Joystick& joystick) { joysticks_.push_back(&joystick); }
  void Register(Canvas& canvas) { canvases_.push_back(&canvas); }
  void Register(Slider& slider) { sliders_.push_back(&slider); }
  void Unregister(const Component& widget);

  // After input, before the game's updates; pointers are read through `camera` (the world's main
  // one; nothing is read without one).
  void HandlePointers(const InputState& input, const Camera* camera, Vec2 viewport);
  // After the pointers: focus, shortcuts and the window's focus loss (see UiNavigation).
  void HandleNavigation(const InputState& input) { navigation_.Handle(input, buttons_); }
  UiNavigation& navigation() { return navigation_; }
  // The showing modal panel on top, or null (see UiNavigation::TopModal).
  SceneObject* TopModal() const { return UiNavigation::TopModal(buttons_); }
  // Whether a button on screen answers the window's focus loss (a run that pauses then): what
  // shows now would be lost by leaving.
  bool AnswersFocusLoss() const;
  // After the frame's updates and tweens.
  void FitCanvases(const Camera* camera, Vec2 viewport, float pixelsPerPoint = 1);
  // Text and buttons at this share of their designed size (see Canvas::FitTo).
  void SetInterfaceScale(float scale) { interfaceScale_ = scale; }
  float interfaceScale() const { return interfaceScale_; }
  // Whether joysticks with a floating area go where a finger lands in it (see Joystick).
  void SetFloatingJoysticks(bool floating) { floatingJoysticks_ = floating; }
  bool floatingJoysticks() const { return floatingJoysticks_; }

  // The topmost interactive widget under a world point, or null.
  Component* HitTest(Vec2 worldPoint) const;

 private:
  struct Press {
    int pointer;
    ObjectRef button;
  };

  void PointerDown(int pointer, Vec2 world);
  void PointerHeld(int pointer, Vec2 world);
  void PointerUp(int pointer, Vec2 world);
  void UpdateHover(Vec2 mouseWorld);
  void ApplyJoystickOverrides(const InputState& input);
  static bool Interactive(const Component& widget);
  // A free floating joystick whose area holds the point, or null.
  Joystick* FloatingJoystickAt(Vec2 worldPoint) const;
  static void Capture(Joystick& joystick, int pointer, Vec2 world);
  static void DragJoystick(Joystick& joystick, Vec2 world);

  std::vector<Button*> buttons_;
  std::vector<Joystick*> joysticks_;
  std::vector<Canvas*> canvases_;
  std::vector<Slider*> sliders_;
  std::vector<Press> presses_;
  UiNavigation navigation_;
  float interfaceScale_ = 1;
  bool floatingJoysticks_ = false;
};

}  // namespace engine
