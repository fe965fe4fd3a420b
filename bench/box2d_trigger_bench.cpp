// The trigger arena in Box2D, for comparison with BM_TriggerWorldStep: one dynamic body with a
// sensor circle per circle, begin and end from a contact listener, continuing contacts from a
// walk of the contact list.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "bench/trigger_arena.h"
#include "engine/physics/trigger_world.h"

namespace bench {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

class ContactTally : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++begins; }
  void EndContact(b2Contact*) override { ++ends; }
  std::size_t begins = 0, ends = 0;
};

class Box2DArena {
 public:
  explicit Box2DArena(const TriggerArena& arena) : arena_(arena), world_(b2Vec2(0, 0)) {
    world_.SetContactListener(&tally_);
    b2CircleShape circle;
    circle.m_radius = TriggerArena::kRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    for (std::size_t i = 0; i < arena.positions().size(); ++i) {
      b2BodyDef body;
      body.type = b2_dynamicBody;
      body.allowSleep = false;
      body.position.Set(arena.positions()[i].x, arena.positions()[i].y);
      body.linearVelocity.Set(arena.velocities()[i].x, arena.velocities()[i].y);
      bodies_.push_back(world_.CreateBody(&body));
      bodies_.back()->CreateFixture(&fixture);
    }
  }

  // Returns the number of touching contacts, the pairs of this step.
  std::size_t Step() {
    for (b2Body* body : bodies_) {
      b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
      engine::Vec2 bounced = arena_.Bounced({p.x, p.y}, {v.x, v.y});
      if (bounced.x != v.x || bounced.y != v.y)
        body->SetLinearVelocity(b2Vec2(bounced.x, bounced.y));
    }
    world_.Step(TriggerArena::kStepSeconds, kVelocityIterations, kPositionIterations);
    std::size_t touching = 0;
    for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext())
      if (contact->IsTouching()) ++touching;
    return touching;
  }

  const ContactTally& tally() const { return tally_; }

 private:
  const TriggerArena& arena_;
  b2World world_;
  ContactTally tally_;
  std::vector<b2Body*> bodies_;
};

void BM_TriggerStepBox2D(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  TriggerArena arena(count);
  Box2DArena box2d(arena);
  // The trigger world follows along during warm-up, to compare pair counts at the same step.
  // Box2D reports what touched before the step moved its bodies, so it is compared with the
  // positions the step started from.
  engine::TriggerWorld world;
  std::size_t pairsBox2D = 0;
  for (int i = 0; i < TriggerArena::kWarmUpSteps; ++i) {
    world.Step(arena.BuildProxies(), engine::CollisionMatrix{});
    arena.Step();
    pairsBox2D = box2d.Step();
  }
  const double pairRatio = static_cast<double>(pairsBox2D) / static_cast<double>(world.PairCount());

  std::size_t pairs = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) pairs += box2d.Step();
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(box2d.tally());
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_collider"] = elapsed.count() / (iterations * static_cast<double>(count));
  state.counters["pairs"] = static_cast<double>(pairs) / iterations;
  state.counters["pairs_vs_trigger_world"] = pairRatio;
}
BENCHMARK(BM_TriggerStepBox2D)->RangeMultiplier(2)->Range(1024, 8192);

}  // namespace
}  // namespace bench
