/*
 * Hands the concrete enemies behaviours to the registry, one Register call per type, and keeps no
 * state of its own.
 */
#include "game/enemies/enemies_components.h"

#include "engine/data/component_registry.h"
#include "game/enemies/boss.h"
#include "game/enemies/boss_state.h"
#include "game/enemies/damage_number.h"
#include "game/enemies/elite_attack.h"
#include "game/enemies/elite_spawner.h"
#include "game/enemies/elite_spit.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_formation.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/enemy_state.h"
#include "game/enemies/experience_orb.h"
#include "game/enemies/rotating_group.h"
#include "game/enemies/splitting_enemy.h"

namespace game {

// A new behaviour needs both its include above and a line here. Concrete classes are listed, not
// their bases: Enemy is registered, Afflicted is not.
void RegisterEnemiesComponents(engine::ComponentRegistry& registry) {
  registry.Register<experience>();
  registry.Register<伤害数字>();
  registry.Register<Enemy>();
  registry.Register<分裂敌人>();
  registry.Register<EnemyState>();
  registry.Register<BossState>();
  registry.Register<Boss>();
  registry.Register<生成敌人>();
  registry.Register<敌人阵>();
  registry.Register<旋转敌人>();
  registry.Register<EliteAttack>();
  registry.Register<EliteSpit>();
  registry.Register<EliteSpawner>();
}

}  // namespace game
