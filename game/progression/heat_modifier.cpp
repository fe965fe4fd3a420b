/*
 * Lets a visitor reach a rung's texts, its effect by name and its amount.
 */
#include "game/progression/heat_modifier.h"

namespace game {

void HeatModifier::Describe(engine::FieldVisitor& v) {
  v.Field("title", title);
  v.Field("words", words);
  v.Field("effect", effect, kEffectNames);
  v.Field("amount", amount);
}

}  // namespace game
