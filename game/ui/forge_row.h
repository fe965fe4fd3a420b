#pragma once
// One upgrade's row on the Forge screen: its name and effect, the ranks owned, and its Buy,
// Refund and On/Off buttons, which call the Forge screen above it with the row's upgrade.

#include <cstdint>

#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace game {

class ForgeRow : public engine::Behaviour {
  ENGINE_COMPONENT(ForgeRow)
 public:
  // The upgrade's index in the Forge's list; set by the Forge screen that makes the row.
  std::int32_t upgrade = 0;
  engine::Ref<engine::TextLabel> title;
  engine::Ref<engine::TextLabel> effect;
  engine::Ref<engine::TextLabel> rank;
  // Buttons, each with a text label of its own.
  engine::ObjectRef buy;
  engine::ObjectRef refund;
  engine::ObjectRef toggle;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

  // Sets the text of a button's label and whether it can be pressed.
  static void ShowButton(const engine::ObjectRef& button, const std::string& text, bool pressable);

 private:
  void Listen(const engine::ObjectRef& button, void (*action)(ForgeRow&));
};

}  // namespace game
