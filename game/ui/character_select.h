#pragma once
// The character selection screen of the game scene. For now it holds the selection's state and
// the control mode; picking characters and starting the run build on these fields.

#include "engine/engine.h"

namespace game {

class 选择人物 : public engine::Behaviour {
  ENGINE_COMPONENT(选择人物)
 public:
  // The start control was pressed and the zoom-out is running.
  bool isSelect = false;
  // The one-time start steps have been done.
  bool isHide = false;
  // The enemy spawner's object, switched on when the zoom-out ends.
  engine::ObjectRef enemy;
  // Shown only during the selection.
  engine::ObjectRef pos;
  // The in-game control panel (a panel alpha; children "移动摇杆" and "射击摇杆").
  engine::ObjectRef panel;
  // True on touch devices (on-screen joysticks), false for mouse and keyboard.
  bool isMobile = false;

  void Describe(engine::FieldVisitor& v) override {
    v.Field("isSelect", isSelect);
    v.Field("isHide", isHide);
    v.Field("enemy", enemy);
    v.Field("pos", pos);
    v.Field("panel", panel);
    v.Field("isMobile", isMobile);
  }

  // A touch device (or --touch on a desktop) turns the touch controls on, whatever the scene says.
  void OnEnable() override {
    if (engine::Engine::Current().touchControls()) isMobile = true;
  }
};

}  // namespace game
