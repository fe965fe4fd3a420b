#include "game/ui/touch_hint.h"

#include "engine/ui/text_label.h"

namespace game {

void TouchHint::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<engine::TextLabel>();
  v.Field("touchText", touchText);
}

void TouchHint::Start() {
  if (!engine::Engine::Current().touchControls() || touchText.empty()) return;
  if (auto* label = object().GetComponent<engine::TextLabel>()) label->text = touchText;
}

}  // namespace game
