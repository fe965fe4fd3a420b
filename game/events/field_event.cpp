/*
 * Describes the two banner fields that derived events share.
 */
#include "game/events/field_event.h"

namespace game {

void FieldEvent::DescribeWords(engine::FieldVisitor& v) {
  v.Field("title", title);
  v.Field("text", text);
}

}  // namespace game
