#pragma once
// Keeps the selection's start control honest: it can be pressed only while an owned character is
// on display, and its hint says why not otherwise. The character on display is the one whose
// movement is the scene's Player; a character no button offers counts as owned (the scene's
// default).

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

namespace game {

class 职业按钮;

class StartControl : public engine::Behaviour {
  ENGINE_COMPONENT(StartControl)
 public:
  // Shown while the character on display is not owned ("Buy this character to play").
  engine::ObjectRef lockedHint;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Whether the character on display may start a run.
  bool DisplayedCharacterOwned() const;

 private:
  std::vector<engine::Ref<职业按钮>> buttons_;
};

}  // namespace game
