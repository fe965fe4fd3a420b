#pragma once
// The settings panel, a modal dialog over the menu or the pause panel: `Open` shows it (the
// focus goes to its first row), `Close` hides it again; its Back button is the Cancel shortcut,
// so Escape and the gamepad's B close it. It leaves the game's time as it found it.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class SettingsPanel : public engine::Behaviour {
  ENGINE_COMPONENT(SettingsPanel)
 public:
  void Describe(engine::FieldVisitor& v) override;

  void Open();
  void Close();
  bool open() const { return object().activeSelf(); }
};

}  // namespace game
