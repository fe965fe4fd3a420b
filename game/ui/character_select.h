#pragma once
// The character selection screen of the game scene, and the start of the run. While the player
// chooses, the camera is zoomed in on the character, whose movement and gun are switched off.
// The start control calls Ready; the next frames zoom out to the play size while the screen's
// six children slide and fade away by position, the control panel fades in, the character and
// the survival timer start, and the spawners come on once the zoom-out ends.
//
// The screen's object has a panel alpha and six children, by position: 0 slides left, 1 slides
// right, 2 fades, 3 slides down, 4 fades (its first child shows the gold balance), 5 is
// switched off at once.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 选择人物 : public engine::Behaviour {
  ENGINE_COMPONENT(选择人物)
 public:
  static constexpr float kSelectionSize = 2.5f;
  static constexpr float kPlaySize = 5.4f;
  // Orthographic size added per scaled second while zooming out.
  static constexpr float kZoomRate = 2;
  static constexpr float kReticleSelectionScale = 0.5f;
  static constexpr float kReticleTweenSeconds = 0.3f;
  static constexpr float kPanelFadeSeconds = 1;
  static constexpr engine::Vec3 kPlayCameraPosition{0, 0, -10};
  static constexpr int kScreenChildren = 6;
  static constexpr engine::ScenePath<engine::SceneObject> kReticle{"瞄准镜"};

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
  // The key of the character the player chose (the roster's buttons keep it here); empty until
  // a button has seen its character on display or been clicked.
  std::string chosen;

  static 选择人物* Instance();

  void Describe(engine::FieldVisitor& v) override;
  // A touch device (or --touch on a desktop) turns the touch controls on, whatever the scene says.
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Ready() { isSelect = true; }
  void GameStart();
  engine::Sequence timeUp();

 private:
  void Zoom();
  void BeginRun();
  void ShowGold();
};

}  // namespace game
