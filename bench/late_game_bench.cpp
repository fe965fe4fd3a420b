// The late game from the shipped data: the sandbox run advanced by code to the flood before the
// boss — the crystal levelled, the survival timer held near 590 s, every skill card and a level's
// worth of stat and build cards applied (the gun fires fans of bullets with every element), 50
// turrets round the crystal held at the level ten minutes of firing gives them — with N enemies
// of every kind alive, walking in from the edges (their health held, so only those reaching the
// crystal are replaced), and the character firing all round. Reports the median step, each
// phase's share, what the frame holds, the heap allocations per frame and the resident memory,
// beside the data-oriented yardstick's frame at the same counts (late_game_reference.h).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/horde.h"
#include "bench/late_game_reference.h"
#include "bench/resident_memory.h"
#include "bench/shipped_data.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/physics/trigger_collider.h"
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
// Enough for the horde to close in; then on until the pools and the sequences' frames hold what
// the horde and the guns need (a run of frames without a heap allocation), up to a limit, and
// then a fixed count of frames.
constexpr int kWarmUpFrames = 600;
constexpr int kSteadyFrames = 120;
constexpr int kMostWarmUpFrames = 6000;
constexpr int kMeasuredFrames = 300;
constexpr int kReferenceWarmUpFrames = 60;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr std::string_view kEffectLayer = "Effect";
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

// What one frame of the late game holds, counted over the live objects.
struct FrameCensus {
  double alive = 0, bullets = 0, effects = 0, largeEffects = 0, pairs = 0, tweens = 0;

  void Add(engine::Engine& engine, const bench::Horde& horde, int effectLayer) {
    alive += horde.AliveCount();
    bullets += CountLive<game::子弹>(engine.world());
    for (const engine::SceneObject* root : engine.world().roots()) CountEffects(*root, effectLayer);
    pairs += static_cast<double>(engine.physics().contactCount());
    tweens += static_cast<double>(engine.tweens().count());
  }
  // Effects are the live objects of the effect layer (whose children are their parts); the
  // large ones collide.
  void CountEffects(const engine::SceneObject& object, int effectLayer) {
    if (!object.activeInHierarchy()) return;
    if (object.layer() == effectLayer) {
      ++effects;
      if (auto* collider = object.GetComponent<engine::TriggerCollider>(); collider && collider->enabled()) ++largeEffects;
      return;
    }
    for (const engine::SceneObject* child : object.children()) CountEffects(*child, effectLayer);
  }
  void Average(double frames) {
    for (double* figure : {&alive, &bullets, &effects, &largeEffects, &pairs, &tweens}) *figure /= frames;
  }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The yardstick's frame at the game's counts, timed like the game's: the median of as many
// frames after a warm-up.
double ReferenceFrameMs(const bench::LateGameReference::Counts& counts, int frames) {
  bench::LateGameReference reference(counts);
  for (int i = 0; i < kReferenceWarmUpFrames; ++i) reference.Step(kFrameSeconds);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    reference.Step(kFrameSeconds);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(reference.lerpSum());
  return Median(std::move(times));
}

int LayerNamed(const engine::LayerTable& layers, std::string_view name) {
  const engine::EnumNames names = layers.names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// N enemies held alive (their health held, as the crystal's is) in the late game; a warm-up
// until steady fills the pools, then each of a fixed number of frames is timed. Reports the median
// step beside the figures of the frame (alive enemies, bullets, effects, pairs, tweens and
// allocations per frame) and the yardstick's median frame at the same counts: "ratio" is how
// many times slower the game's frame is.
void BM_LateGame(benchmark::State& state) {
  bench::ShippedData data;
  engine::EngineOptions options;
  options.audio = std::make_unique<engine::SilentAudioDevice>();  // as a headless run plays
  engine::Engine engine(std::move(options));
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  bench::Horde horde(engine, static_cast<int>(state.range(0)), kEnemies, bench::Horde::Health::Held);
  if (!horde.ReadyOrSkip(state)) return;
  LateGame run(engine);
  if (std::string missing = run.Advance(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  const int effectLayer = LayerNamed(data.catalog().layers(), kEffectLayer);
  engine::InputState& input = engine.input();
  input.PushMouseButton(0, true);
  const engine::Vec2 centre = engine.viewport() * 0.5f;
  int frame = 0;
  auto step = [&] {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame % static_cast<int>(kAimTurnFrames)) / kAimTurnFrames;
    input.PushMouseScreen(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * kAimRadiusPixels);
    run.HoldTime();
    horde.Refill();
    engine.Step();
    ++frame;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) step();
  int warmUpFrames = kWarmUpFrames;
  for (int quiet = 0; quiet < kSteadyFrames && warmUpFrames < kMostWarmUpFrames; ++warmUpFrames) {
    const std::uint64_t before = bench::AllocationCounter::Count();
    step();
    quiet = bench::AllocationCounter::Count() == before ? quiet + 1 : 0;
  }
  horde.TakeDeaths();

  std::array<double, engine::StepTimings::kPhaseCount> phases{};
  std::vector<double> stepMs;
  stepMs.reserve(kMeasuredFrames);
  FrameCensus census;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Allocations are counted around the frame alone: the census and the timing list make none,
    // but the benchmark library may.
    const std::uint64_t before = bench::AllocationCounter::Count();
    step();
    allocations += bench::AllocationCounter::Count() - before;
    const engine::StepTimings& timings = engine.lastStepTimings();
    for (std::size_t p = 0; p < phases.size(); ++p) phases[p] += timings.seconds(static_cast<engine::StepPhase>(p));
    stepMs.push_back(1000 * timings.totalSeconds());
    census.Add(engine, horde, effectLayer);
  }
  const auto frames = static_cast<double>(state.iterations());
  census.Average(frames);
  const double stepSeconds = std::accumulate(phases.begin(), phases.end(), 0.0);
  const double medianMs = Median(stepMs);
  bench::LateGameReference::Counts counts;
  counts.enemies = static_cast<int>(census.alive);
  counts.bullets = static_cast<int>(census.bullets);
  counts.largeEffects = static_cast<int>(census.largeEffects);
  counts.lerps = static_cast<int>(census.tweens);
  counts.turrets = CountLive<game::炮塔>(engine.world());
  const double referenceMs = ReferenceFrameMs(counts, kMeasuredFrames);

  state.counters["step_ms"] = medianMs;
  state.counters["ref_ms"] = referenceMs;
  state.counters["ratio"] = referenceMs > 0 ? medianMs / referenceMs : 0;
  state.counters["allocs"] = static_cast<double>(allocations) / frames;
  state.counters["warm_frames"] = warmUpFrames;
  state.counters["alive"] = census.alive;
  state.counters["deaths"] = horde.TakeDeaths() / frames;
  state.counters["bullets"] = census.bullets;
  state.counters["effects"] = census.effects;
  state.counters["pairs"] = census.pairs;
  state.counters["tweens"] = census.tweens;
  state.counters["turrets"] = counts.turrets;
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
  state.counters["rss_MB"] = static_cast<double>(bench::ResidentBytes()) / (1 << 20);
  for (std::size_t p = 0; p < phases.size(); ++p)
    state.counters[std::string(engine::StepTimings::Name(static_cast<engine::StepPhase>(p))) + "%"] =
        stepSeconds > 0 ? 100 * phases[p] / stepSeconds : 0;
}
BENCHMARK(BM_LateGame)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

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
