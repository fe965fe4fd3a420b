#pragma once
// The Heat picker on the selection screen: "<" and ">" step the run's Heat within what is
// unlocked, a toggle turns endless on and off once the first win has opened it, and the labels
// say the Heat's newest rung in words, the gold it pays and the character's records (best Heat
// won, longest endless run). Its buttons are ordinary buttons, so pointer, touch, keys and pad
// reach them all. When the run begins the choice holds; a daily run shows its own two rungs.

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace game {

class HeatLadder;

class HeatPicker : public engine::Behaviour {
  ENGINE_COMPONENT(HeatPicker)
 public:
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::TextLabel> wordsText;
  engine::Ref<engine::TextLabel> recordText;
  engine::Ref<engine::TextLabel> endlessText;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  void Easier();
  void Harder();
  void ToggleEndless();

  // "12:34" for 754 seconds.
  static std::string Clock(std::int32_t seconds);

 private:
  void Show(const HeatLadder& ladder, const std::string& character);

  // What the labels show now, so that they are rewritten only when it changes.
  std::int32_t shownHeat_ = -1;
  int shownEndless_ = -1;
  std::string shownCharacter_;
  bool fixed_ = false;
};

}  // namespace game
