/*
 * Writes the saved gold to the object's label on every update, so a change in the store shows
 * without a notification; a missing balance reads as 0.
 */
#include "game/ui/gold_label.h"

#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/progression/gold_purse.h"

namespace game {

void GoldLabel::Describe(engine::FieldVisitor& v) { v.NeedsComponent<engine::TextLabel>(); }

void GoldLabel::Update() {
  if (auto* label = object().GetComponent<engine::TextLabel>())
    label->text = GoldPurse::Text(engine().store().GetInt("Gold", 0));
}

}  // namespace game
