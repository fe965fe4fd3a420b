/*
 * Sets its object active or inactive once, at start, from the store's held-elsewhere state.
 */
#include "game/ui/save_notice.h"

#include "engine/ui/text_label.h"

namespace game {

void SaveNotice::Describe(engine::FieldVisitor& v) { v.NeedsComponent<engine::TextLabel>(); }

void SaveNotice::Start() { object().SetActive(engine().store().heldElsewhere()); }

}  // namespace game
