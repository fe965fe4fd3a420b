// The object pool's take-and-give-back cycle, as bullets and damage numbers go through it every
// frame: it must not allocate, whatever the template's name (a name longer than the small-string
// buffer, "DamageNumber(Clone)", once cost an allocation per give-back).

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/object_pool.h"

namespace {

void BM_PoolCycle(benchmark::State& state, const char* templateName) {
  engine::Engine engine;
  engine::World& world = engine.world();
  game::ObjectPool& pool = world.CreateObject("Pool").AddComponent<game::ObjectPool>();
  engine::SceneObject& prefab = world.CreateTemplate(templateName);
  prefab.AddComponent<engine::SpriteRenderer>().sprite = "bullet";
  prefab.AddComponent<engine::RigidBody>();
  prefab.AddComponent<engine::TriggerCircle>();
  auto cycle = [&] { pool.PushObject(pool.GetObject(prefab)); };
  for (int i = 0; i < 100; ++i) cycle();
  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) cycle();
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_PoolCycle, short_name, "Bullet");
BENCHMARK_CAPTURE(BM_PoolCycle, long_name, "DamageNumber");

}  // namespace
