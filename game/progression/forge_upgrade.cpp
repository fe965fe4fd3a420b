/*
 * Presents one upgrade's fields to a visitor, with price and ranks given ranges that start at 1.
 */
#include "game/progression/forge_upgrade.h"

namespace game {

void ForgeUpgrade::Describe(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("title", title);
  v.Field("effect", effect);
  v.Field("price", price, engine::NumberRange{1, 1e9});
  v.Field("ranks", ranks, engine::NumberRange{1, 10});
  perRank.DescribeFields(v);
}

}  // namespace game
