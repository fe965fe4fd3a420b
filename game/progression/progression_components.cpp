/*
 * Makes the progression behaviours known to the component registry, one Register call per type.
 * HeatLadder and HeatModifier belong together: the ladder finds its rungs by looking for a
 * HeatModifier on each child, and a child without one has no effect on the rules.
 */
#include "game/progression/progression_components.h"

#include "engine/data/component_registry.h"
#include "game/progression/build_card.h"
#include "game/progression/card_draw.h"
#include "game/progression/card_focus.h"
#include "game/progression/character_build_cards.h"
#include "game/progression/crystal_base.h"
#include "game/progression/elite_chest.h"
#include "game/progression/endless_run.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/heat_modifier.h"
#include "game/progression/skill_card.h"
#include "game/progression/survival_timer.h"

namespace game {

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.Register<炮塔槽>();
  registry.Register<计时器>();
  registry.Register<炮塔选择>();
  registry.Register<道具增加>();
  registry.Register<cardbuff>();
  registry.Register<cardSkill>();
  registry.Register<CardFocus>();
  registry.Register<EliteChest>();
  registry.Register<HeatModifier>();
  registry.Register<HeatLadder>();
  registry.Register<EndlessRun>();
}

}  // namespace game
