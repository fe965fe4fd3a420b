// The late game from the shipped data: the sandbox run advanced by code to the flood before the
// boss — the crystal levelled, the survival timer held near 590 s, every skill card and a level's
// worth of stat and build cards applied (the gun fires fans of bullets with every element), 50
// turrets round the crystal held at the level ten minutes of firing gives them — with N enemies of every kind walking in from the edges (kept at N)
// and the character firing all round. Reports the whole step per frame, each phase's share of
// it, the live objects, colliders and bullets, the heap allocations per frame ("allocs") and the
// process's resident memory once the run has been played for a while.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <string_view>

#include "bench/allocation_counter.h"
#include "bench/horde.h"
#include "bench/resident_memory.h"
#include "bench/shipped_data.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/player/bullet.h"
#include "game/progression/build_card.h"
#include "game/progression/crystal_base.h"
#include "game/progression/skill_card.h"
#include "game/progression/survival_timer.h"
#include "game/turrets/turret.h"

namespace {

constexpr std::string_view kEnemies[] = {"Slime", "Runner", "Slime", "Brute", "Runner"};
constexpr std::string_view kTurretTemplates[] = {"TurretGatling", "TurretCannon", "TurretScatter", "TurretTesla",
                                                 "TurretFlame",   "TurretFrost",  "TurretHalo",    "TurretVoid"};
constexpr std::int32_t kCrystalLevel = 40;
constexpr float kLateSeconds = 590;
// Stat and build picks: the level-ups that were not skill picks.
constexpr int kStatPicks = kCrystalLevel - kCrystalLevel / game::炮塔槽::kSkillLevelStep;
constexpr int kTurrets = 50;
// Ten minutes of firing take a turret to about level 16; held here, so the scene stays the same
// from frame to frame (turrets have no top level and would otherwise keep growing).
constexpr std::int32_t kTurretLevel = 12;
// Turrets beyond the crystal's slots stand on rings round it.
constexpr float kTurretRingRadius = 2.6f, kTurretRingStep = 0.9f;
constexpr int kTurretsPerRing = 14;
constexpr int kWarmUpFrames = 900;
constexpr float kAimTurnFrames = 120;
constexpr float kAimRadiusPixels = 300;

template <class T>
int CountLive(const engine::SceneObject& object) {
  if (!object.activeInHierarchy()) return 0;
  int count = 0;
  if (auto* found = object.GetComponent<T>(); found && found->enabled()) ++count;
  for (const engine::SceneObject* child : object.children()) count += CountLive<T>(*child);
  return count;
}

template <class T>
int CountLive(const engine::World& world) {
  int count = 0;
  for (const engine::SceneObject* root : world.roots()) count += CountLive<T>(*root);
  return count;
}

// The run as it stands near the tenth minute, reached by code.
class LateGame {
 public:
  explicit LateGame(engine::Engine& engine) : engine_(engine), world_(engine.world()) {}

  // Empty when the run was advanced; what is missing otherwise.
  std::string Advance() {
    auto* base = game::炮塔槽::Instance();
    auto* timer = engine::Instance<game::计时器>();
    if (!base || !timer) return "the sandbox lacks the crystal base or the survival timer";
    timer_ = timer;
    base->level = kCrystalLevel;
    HoldTime();
    // Every skill once, and the stat and build cards in turn for the other level-ups.
    std::vector<const engine::SceneObject*> buildCards;
    for (const engine::SceneObject* card : world_.templates()) {
      if (card->GetComponent<game::cardSkill>()) Pick<game::cardSkill>(*card, [](game::cardSkill& c) { c.Effect(); });
      if (card->GetComponent<game::cardbuff>()) buildCards.push_back(card);
    }
    if (buildCards.empty()) return "no build or stat cards are loaded";
    for (int i = 0; i < kStatPicks; ++i)
      Pick<game::cardbuff>(*buildCards[static_cast<std::size_t>(i) % buildCards.size()], [](game::cardbuff& c) { c.Effect(true); });
    engine_.Step();  // the picks' destructions and the new turrets' first frame
    if (std::string missing = AddTurrets(); !missing.empty()) return missing;
    LevelTurrets();
    return {};
  }

  // The timer and the turrets' levels stay where the late game has them.
  void HoldTime() {
    timer_->timer = kLateSeconds;
    for (const engine::Ref<game::炮塔>& turret : turrets_)
      if (turret) turret->exp = 0;
  }

 private:
  template <class Card, class Apply>
  void Pick(const engine::SceneObject& card, Apply apply) {
    engine::SceneObject& copy = world_.Instantiate(card);
    apply(*copy.GetComponent<Card>());
    world_.Destroy(copy);
  }

  std::string AddTurrets() {
    int built = CountLive<game::炮塔>(world_);
    for (int i = built; i < kTurrets; ++i) {
      const engine::SceneObject* turret = world_.FindTemplate(kTurretTemplates[static_cast<std::size_t>(i) % std::size(kTurretTemplates)]);
      if (!turret) return "a turret template is not loaded";
      int place = i - built, ring = place / kTurretsPerRing;
      float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(place % kTurretsPerRing) / kTurretsPerRing + 0.3f * static_cast<float>(ring);
      float radius = kTurretRingRadius + kTurretRingStep * static_cast<float>(ring);
      world_.Instantiate(*turret, {radius * std::cos(angle), radius * std::sin(angle), 0}, 0);
    }
    return {};
  }

  // Each step with a full experience bar is one level-up of every turret.
  void LevelTurrets() {
    engine_.Step();  // the new turrets start
    CollectTurrets(world_.roots());
    for (std::int32_t level = 1; level < kTurretLevel; ++level) {
      for (const engine::Ref<game::炮塔>& turret : turrets_)
        if (turret) turret->exp = turret->maxExp;
      engine_.Step();
    }
  }

  void CollectTurrets(std::span<engine::SceneObject* const> objects) {
    for (engine::SceneObject* object : objects) {
      if (auto* turret = object->GetComponent<game::炮塔>()) turrets_.emplace_back(turret);
      CollectTurrets(object->children());
    }
  }

  engine::Engine& engine_;
  engine::World& world_;
  game::计时器* timer_ = nullptr;
  std::vector<engine::Ref<game::炮塔>> turrets_;
};

void BM_LateGame(benchmark::State& state) {
  bench::ShippedData data;
  engine::EngineOptions options;
  options.audio = std::make_unique<engine::SilentAudioDevice>();  // as a headless run plays
  engine::Engine engine(std::move(options));
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  bench::Horde horde(engine, static_cast<int>(state.range(0)), kEnemies);
  if (!horde.ReadyOrSkip(state)) return;
  LateGame run(engine);
  if (std::string missing = run.Advance(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  engine::InputState& input = engine.input();
  input.PushMouseButton(0, true);
  const engine::Vec2 centre = engine.viewport() * 0.5f;
  int frame = 0;
  std::array<double, engine::StepTimings::kPhaseCount> phases{};
  auto step = [&] {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame % static_cast<int>(kAimTurnFrames)) / kAimTurnFrames;
    input.PushMouseScreen(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * kAimRadiusPixels);
    run.HoldTime();
    horde.Refill();
    engine.Step();
    ++frame;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) step();

  const std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  double stepSeconds = 0;
  for (auto _ : state) {
    step();
    const engine::StepTimings& timings = engine.lastStepTimings();
    for (std::size_t p = 0; p < phases.size(); ++p) phases[p] += timings.seconds(static_cast<engine::StepPhase>(p));
    stepSeconds += timings.totalSeconds();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / iterations;
  state.counters["step_ms"] = 1000 * stepSeconds / iterations;
  for (std::size_t p = 0; p < phases.size(); ++p)
    state.counters[std::string(engine::StepTimings::Name(static_cast<engine::StepPhase>(p))) + "%"] =
        stepSeconds > 0 ? 100 * phases[p] / stepSeconds : 0;
  state.counters["rss_MB"] = static_cast<double>(bench::ResidentBytes()) / (1 << 20);
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
  state.counters["colliders"] = static_cast<double>(engine.physics().colliderCount());
  state.counters["bullets"] = CountLive<game::子弹>(engine.world());
  state.counters["turrets"] = CountLive<game::炮塔>(engine.world());
}
BENCHMARK(BM_LateGame)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Ten minutes of play under a horde of 1,000 from a fresh scene (the crystal never levels up, so
// no card panel pauses it): the resident memory after each of minutes 1, 2, 5 and 10, which must
// level off after the first minutes.
void BM_TenMinuteMemory(benchmark::State& state) {
  constexpr int kHorde = 1000;
  constexpr int kFramesPerMinute = 3600;
  for (auto _ : state) {
    bench::ShippedData data;
    engine::EngineOptions options;
    options.audio = std::make_unique<engine::SilentAudioDevice>();  // as a headless run plays
    engine::Engine engine(std::move(options));
    engine::SceneManager scenes(engine, data.registry(), data.catalog());
    if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
    bench::Horde horde(engine, kHorde, kEnemies);
    if (!horde.ReadyOrSkip(state)) return;
    engine.input().PushMouseButton(0, true);
    const engine::Vec2 centre = engine.viewport() * 0.5f;
    for (int minute = 1; minute <= 10; ++minute) {
      for (int frame = 0; frame < kFramesPerMinute; ++frame) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame % static_cast<int>(kAimTurnFrames)) / kAimTurnFrames;
        engine.input().PushMouseScreen(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * kAimRadiusPixels);
        horde.Refill();
        engine.Step();
      }
      if (minute == 1 || minute == 2 || minute == 5 || minute == 10)
        state.counters["rss_MB_" + std::to_string(minute) + "min"] = static_cast<double>(bench::ResidentBytes()) / (1 << 20);
    }
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
  }
}
BENCHMARK(BM_TenMinuteMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
