#pragma once
// The operations of the menu buttons: quit, start the game scene, go back to the menu scene,
// close the panel this behaviour sits on, and bring game time back to normal speed.

#include "engine/scene/behaviour.h"

namespace game {

class 场景控制 : public engine::Behaviour {
  ENGINE_COMPONENT(场景控制)
 public:
  static constexpr int kMenuScene = 0;
  static constexpr int kGameScene = 1;

  void Describe(engine::FieldVisitor& v) override;

  void Quit();
  // Loads the game scene, started as the current one was when it is the game scene (a daily
  // run plays again as a daily run); the time scale stays as it is.
  void Load();
  // Loads the menu scene, then sets the time scale to 1.
  void Back();
  // Destroys this behaviour's object.
  void Hide();
  // Sets the time scale to 1 at the end of the frame, after a load asked for in it. "Play again"
  // after the end-of-run slow-down calls it with Load, so that the new run does not start frozen.
  void ResetTime();
};

}  // namespace game
