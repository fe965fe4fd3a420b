/*
 * Replaces the label's text once, at start, and changes nothing without touch controls, a touch
 * text or a label.
 */
#include "game/ui/touch_hint.h"

#include "engine/ui/text_label.h"

namespace game {

void TouchHint::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<engine::TextLabel>();
  v.Field("touchText", touchText);
  v.Field("touchFontSize", touchFontSize, engine::NumberRange{0, 1000});
}

void TouchHint::Start() {
  if (!engine().touchControls() || touchText.empty()) return;
  auto* label = object().GetComponent<engine::TextLabel>();
  if (!label) return;
  label->text = touchText;
  // The size changes only together with the text.
  if (touchFontSize > 0) label->fontSize = touchFontSize;
}

}  // namespace game
