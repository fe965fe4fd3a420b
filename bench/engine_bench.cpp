// Benchmarks of the engine's per-frame paths through the real scene: the trigger step with its
// dispatch to behaviours, tweens, and pool-style deactivate/activate cycles.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/trigger_arena.h"
#include "engine/audio/audio_cue.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

// The totals are static, so all the circles add to one shared set, and the counts carry on from
// one benchmark run to the next.
class ContactCounter : public Behaviour {
  ENGINE_COMPONENT(ContactCounter)
 public:
  static inline std::uint64_t enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter(TriggerCollider&) override { ++enters; }
  void OnTriggerStay(TriggerCollider&) override { ++stays; }
  void OnTriggerExit(TriggerCollider&) override { ++exits; }
};

// The arena's circles as scene objects with a rigid body, a trigger circle and a listener, filed
// under one group as the pool files enemies and bullets.
void BM_TriggerStep(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  bench::TriggerArena arena(count);
  Engine engine;
  World& world = engine.world();
  SceneObject& group = world.CreateObject("SlimePool");
  // These pointers are used on every step, so a body must keep its address while later components
  // and objects are added.
  std::vector<RigidBody*> bodies;
  for (std::size_t i = 0; i < count; ++i) {
    SceneObject& o = world.CreateObject("Slime(Clone)", &group);
    o.SetPosition(arena.positions()[i]);
    auto& body = o.AddComponent<RigidBody>();
    body.velocity = arena.velocities()[i];
    o.AddComponent<TriggerCircle>().radius = bench::TriggerArena::kRadius;
    o.AddComponent<ContactCounter>();
    bodies.push_back(&body);
  }
  // Steps the physics directly instead of through engine.Step(), so the measured time holds only
  // this velocity loop and the physics step. Velocities are settled first, from the positions as
  // they stand before the step.
  auto step = [&] {
    for (RigidBody* body : bodies) body->velocity = arena.Bounced(body->object().position().xy(), body->velocity);
    engine.physics().Step(world, bench::TriggerArena::kStepSeconds);
  };
  for (int i = 0; i < bench::TriggerArena::kWarmUpSteps; ++i) step();

  // Read after the warm-up, so building the scene and the first growth of buffers stay out of the
  // allocations per step.
  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) step();
  double iterations = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / iterations;
  // The contact count as the last step left it, not an average over the iterations.
  state.counters["pairs"] = static_cast<double>(engine.physics().contactCount());
  // The rate divides by the measured time and the inversion turns it over, leaving seconds per
  // collider and step: 1,024 circles over 1,000 iterations in 0.1 s give about 97.7e-9, which the
  // console shows with an n suffix.
  state.counters["ns_per_collider"] = benchmark::Counter(
      static_cast<double>(count) * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TriggerStep)->RangeMultiplier(2)->Range(1024, 8192)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate(benchmark::State& state) {
  constexpr int kTweens = 10000;
  Engine engine;
  World& world = engine.world();
  for (int i = 0; i < kTweens; ++i) {
    SceneObject& o = world.CreateObject("Orb");
    // Long enough never to end during the benchmark; all kinds of tween.
    switch (i % 3) {
      // The remainder deals the kinds out evenly: of 10,000 tweens, 3,334 move, 3,333 scale and
      // 3,333 run unscaled along x.
      case 0: engine.tweens().Move(o, {10, 5, 0}, 1e9f); break;
      case 1: engine.tweens().Scale(o, 0, 1e9f); break;
      default: engine.tweens().MoveX(o, 3, 1e9f).Unscaled(); break;
    }
  }
  // One advance before the baseline keeps any first-time work out of the count.
  engine.tweens().Advance(1.0f / 60, 1.0f / 60);
  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) engine.tweens().Advance(1.0f / 60, 1.0f / 60);
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
  // Counts single tweens, so 50 iterations report 500,000 items.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// Keeps a net count per object: a disable takes back what an enable added, so a full off and on
// cycle leaves it unchanged.
class Listener : public Behaviour {
  ENGINE_COMPONENT(Listener)
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { --enables; }
};

// A bullet-like object of five components, given back to the pool and taken again.
void BM_InstantiatePooledStyle(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  SceneObject& prefab = world.CreateTemplate("Bullet");
  prefab.AddComponent<SpriteRenderer>().sprite = "bullet";
  prefab.AddComponent<RigidBody>();
  prefab.AddComponent<TriggerCircle>();
  prefab.AddComponent<AudioCue>().sound = "shot";
  prefab.AddComponent<Listener>();
  SceneObject& group = world.CreateObject("BulletPool");
  // Instantiated once, outside the timed loop; the benchmark measures only the switching of this
  // one object.
  SceneObject& bullet = world.Instantiate(prefab, &group);
  for (int i = 0; i < 100; ++i) {
    bullet.SetActive(false);
    bullet.SetActive(true);
  }
  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  // One iteration is a whole cycle, so the reported time covers both the deactivation and the
  // activation.
  for (auto _ : state) {
    bullet.SetActive(false);
    bullet.SetActive(true);
  }
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InstantiatePooledStyle);

}  // namespace
