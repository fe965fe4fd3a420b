/*
 * Reports the surrender to the run statistics first and only then sets the base's health to 0;
 * without a base, just the report is made.
 */
#include "game/ui/give_up.h"

#include "engine/scene/path_lookup.h"
#include "game/progression/crystal_base.h"
#include "game/stats/run_statistics.h"

namespace game {

void over::Describe(engine::FieldVisitor& v) {
  v.LooksUp(kCrystalBase);
  v.Operation("Over", engine::ArgKind::None, [&](const engine::OperationArgument&) { Over(); });
}

void over::Over() {
  RunStatistics::ReportGaveUp();
  if (炮塔槽* base = engine::FindAtPath(kCrystalBase, *this)) base->health = 0;
}

}  // namespace game
