// The window's held crowd (--hold-crowd) and its count of live enemies, on the small fight.
#include "app/held_crowd.h"
#include "app/live_enemies.h"
#include "enemy_scene.h"
#include "game/enemies/enemy_spawner.h"

namespace game {
namespace {

class HeldCrowdTest : public EnemyScene {
 protected:
  void HoldFor(app::HeldCrowd& crowd, int frames) {
    for (int i = 0; i < frames; ++i) {
      crowd.Hold(engine);
      Run(1);
    }
  }
};

TEST_F(HeldCrowdTest, TakesOverTheSpawnersAndKeepsItsSizeAliveAndTheCrystalWhole) {
  app::HeldCrowd crowd(12);
  HoldFor(crowd, 2);
  EXPECT_EQ(app::LiveEnemies::Count(world), 0) << "no spawner yet: nothing to copy";

  auto& spawner = world.CreateObject("敌人生成器").AddComponent<生成敌人>();
  spawner.enemy = enemyTemplate;
  HoldFor(crowd, 2);
  EXPECT_FALSE(spawner.enabled());
  EXPECT_EQ(app::LiveEnemies::Count(world), 12);

  // Hits that would kill any of them, and the crystal hurt: the next frame holds them all.
  for (engine::SceneObject* member : Active("Slime")) member->GetComponent<Enemy>()->health = 1;
  base->health = 1;
  HoldFor(crowd, 1);
  for (engine::SceneObject* member : Active("Slime")) EXPECT_GT(member->GetComponent<Enemy>()->health, 1000000);
  EXPECT_GT(base->health, 1000000);
}

TEST_F(HeldCrowdTest, AMemberThatLeavesIsReplacedAndOnlyTheLivingAreCounted) {
  auto& spawner = world.CreateObject("敌人生成器").AddComponent<生成敌人>();
  spawner.enemy = enemyTemplate;
  app::HeldCrowd crowd(5);
  HoldFor(crowd, 2);
  std::vector<engine::SceneObject*> members = Active("Slime");
  ASSERT_EQ(members.size(), 5u);
  // One reaches the crystal and goes back to the pool.
  pool->PushObject(*members[0]);
  EXPECT_EQ(app::LiveEnemies::Count(world), 4);
  HoldFor(crowd, 1);
  EXPECT_EQ(app::LiveEnemies::Count(world), 5);
  EXPECT_EQ(ActiveCount("Slime"), 5);
}

}  // namespace
}  // namespace game
