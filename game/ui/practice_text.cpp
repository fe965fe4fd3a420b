/*
 * Picks the label's text each time the object is enabled, by whether the crystal base is in
 * practice.
 */
#include "game/ui/practice_text.h"

#include "engine/ui/text_label.h"
#include "game/progression/crystal_base.h"

namespace game {

void PracticeText::Describe(engine::FieldVisitor& v) {
  v.Field("practiceText", practiceText);
  v.NeedsComponent<engine::TextLabel>();
}

void PracticeText::OnEnable() {
  auto* label = object().GetComponent<engine::TextLabel>();
  if (!label) return;
  // Read only the first time: later the label may already hold `practiceText`, which would then
  // replace its own text for good.
  if (!read) runText = label->text;
  read = true;
  const 炮塔槽* base = 炮塔槽::Instance();
  label->text = base && base->practice ? practiceText : runText;
}

}  // namespace game
