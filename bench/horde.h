#pragma once
// A horde kept at its size in a loaded game scene: every member that died or went back to the
// pool is replaced by a fresh enemy from the pool, placed along one of the four edges where the
// spawners put theirs. The scene's own spawners are switched off, and the crystal can neither
// fall nor level up, so the frames are steady play. With their health held, the members never
// die: only those that reach the crystal leave and are replaced.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/progression/crystal_base.h"

namespace bench {

class Horde {
 public:
  // Whether the members' health is held (as the crystal's is), so that they stay alive.
  enum class Health { Spent, Held };

  // Members are drawn in turn from the enemy templates named.
  Horde(engine::Engine& engine, int size, std::span<const std::string_view> enemyTemplates,
        Health health = Health::Spent);

  // False when the scene lacks an enemy template, the pool, the camera or the crystal.
  bool Ready();
  // Ready(), or false with the benchmark skipped and the reason given.
  bool ReadyOrSkip(benchmark::State& state);
  void Refill();
  // Members on the field now, and those that died since the last call.
  int AliveCount() const;
  int TakeDeaths();

 private:
  static constexpr std::int32_t kUnbreakable = 1 << 30;

  engine::Vec3 EdgePlace();
  void HoldCrystal();
  void HoldHealth(game::Enemy& enemy);

  engine::Engine& engine_;
  std::vector<engine::ObjectRef> members_;
  std::vector<bool> countedDeath_;
  Health health_;
  int deaths_ = 0;
  std::vector<std::string_view> names_;
  std::vector<const engine::SceneObject*> templates_;
  game::ObjectPool* pool_ = nullptr;
  engine::Camera* camera_ = nullptr;
  game::炮塔槽* base_ = nullptr;
  std::minstd_rand random_{7};
};

}  // namespace bench
