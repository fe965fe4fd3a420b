#include "game/ui/gold_label.h"

#include <string>

#include "engine/ui/text_label.h"

namespace game {

void GoldLabel::Describe(engine::FieldVisitor& v) { v.NeedsComponent<engine::TextLabel>(); }

void GoldLabel::Update() {
  if (auto* label = object().GetComponent<engine::TextLabel>())
    label->text = std::to_string(engine().store().GetInt("Gold", 0));
}

}  // namespace game
