#pragma once
// The menu's Forge screen: one row per upgrade of the Forge (made from the row template when the
// screen first shows, in columns), the gold to spend, a line that says what the last press did
// (a Buy with too little gold says how much is missing) and a switch for the whole Forge.
// `Toggle` shows and hides it.

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace game {

class Forge;

class ForgePanel : public engine::Behaviour {
  ENGINE_COMPONENT(ForgePanel)
 public:
  engine::TemplateRef forge;
  // One upgrade's row; copies, named after their upgrade's key, go under `rows`, `columns`
  // side by side, `rowStep` apart (x between columns, y between rows, downwards).
  engine::TemplateRef row;
  engine::ObjectRef rows;
  std::int32_t columns = 2;
  engine::Vec2 rowStep{600, 80};
  engine::Ref<engine::TextLabel> message;
  // A button with a text label: the whole Forge on or off.
  engine::ObjectRef allSwitch;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;

  void Toggle() { object().SetActive(!object().activeSelf()); }
  void Buy(std::int32_t upgrade);
  void Refund(std::int32_t upgrade);
  // Switches one upgrade off or back on.
  void Switch(std::int32_t upgrade);
  void SwitchAll();

 private:
  const Forge* Upgrades() const;
  bool Valid(std::int32_t upgrade) const;
  void MakeRows();
  void Refresh();
  void Say(const std::string& text);
};

}  // namespace game
