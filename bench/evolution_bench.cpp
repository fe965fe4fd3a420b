// What an evolution is worth: each shipped recipe's evolved turret against its two parts, in the
// sandbox arena with a ring of brutes kept topped up around the crystal. The parts are one
// turret of the evolving card and the partner: a second turret when the partner is a build card,
// its skill granted to the gun when it is a skill (the evolved turret fights with that skill
// too, since its recipe needs it held). Counters: the damage per second of each and their ratio,
// over a minute of play after five seconds to settle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/core/object_pool.h"
#include "game/progression/build_card.h"
#include "game/progression/card_evolutions.h"
#include "game/progression/evolution_recipe.h"
#include "game/progression/skill_card.h"
#include "game/stats/run_statistics.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSettleSeconds = 5;
constexpr int kMeasureSeconds = 60;
constexpr int kCrowd = 12;
constexpr float kRingRadius = 3.2f;

const engine::SceneObject* TurretOf(const engine::TemplateRef& card) {
  const auto* build = card ? card->GetComponent<game::cardbuff>() : nullptr;
  return build && build->build ? build->build.get() : nullptr;
}

// Damage per second of `turrets` (with `skill` granted first, if any) in a fresh sandbox.
double DamagePerSecond(bench::ShippedData& data, int recipeIndex, bool evolved, std::string& name) {
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!scenes.LoadNow("sandbox").empty()) return -1;
  engine::World& world = engine.world();
  if (engine::SceneObject* base = world.FindPath("炮塔阵")) base->SetActive(false);
  const game::CardEvolutions* evolutions = game::CardEvolutions::Instance();
  const engine::SceneObject* brute = world.FindTemplate("Brute");
  if (!evolutions || !brute) return -1;
  const std::vector<game::EvolutionRecipe*> recipes = evolutions->Recipes();
  if (recipeIndex >= static_cast<int>(recipes.size())) return -1;
  const game::EvolutionRecipe& recipe = *recipes[static_cast<std::size_t>(recipeIndex)];
  name = recipe.object().name();

  std::vector<const engine::SceneObject*> turrets;
  if (evolved) {
    turrets.push_back(TurretOf(recipe.evolved));
  } else {
    turrets.push_back(TurretOf(recipe.card));
    turrets.push_back(TurretOf(recipe.partner));
  }
  if (recipe.partner && recipe.partner->GetComponent<game::cardSkill>()) {
    engine::SceneObject& skill = world.Instantiate(*recipe.partner);
    skill.GetComponent<game::cardSkill>()->Effect();
    world.Destroy(skill);
  }
  float x = turrets.size() > 1 ? -0.6f : 0;
  for (const engine::SceneObject* turret : turrets) {
    if (!turret) continue;
    world.Instantiate(*turret, {x, 0, 0}, 0);
    x += 1.2f;
  }

  std::vector<engine::ObjectRef> alive;
  int spawned = 0;
  auto topUp = [&] {
    std::erase_if(alive, [](const engine::ObjectRef& e) { return !e || !e->activeSelf(); });
    game::ObjectPool* pool = game::ObjectPool::Instance();
    while (pool && static_cast<int>(alive.size()) < kCrowd) {
      const float angle = static_cast<float>(spawned) * 2.39996f;
      engine::SceneObject& enemy = pool->GetObject(*brute);
      enemy.SetPosition({std::cos(angle) * kRingRadius, std::sin(angle) * kRingRadius, 0});
      alive.push_back(enemy.ref());
      ++spawned;
    }
  };
  auto run = [&](int seconds) {
    for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
      topUp();
      engine.Step();
    }
  };
  const game::RunStatistics* stats = game::RunStatistics::Instance();
  if (!stats) return -1;
  run(kSettleSeconds);
  const double before = stats->Figures().DamageDealt();
  run(kMeasureSeconds);
  return (stats->Figures().DamageDealt() - before) / kMeasureSeconds;
}

void BM_EvolvedTurretAgainstItsParts(benchmark::State& state) {
  bench::ShippedData data;
  const int recipe = static_cast<int>(state.range(0));
  std::string name;
  const double parts = DamagePerSecond(data, recipe, false, name);
  const double evolved = DamagePerSecond(data, recipe, true, name);
  if (parts < 0 || evolved < 0) {
    state.SkipWithError("the sandbox, its brutes or this recipe are missing");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(evolved);
  state.SetLabel(name);
  state.counters["partsDps"] = parts;
  state.counters["evolvedDps"] = evolved;
  state.counters["ratio"] = parts > 0 ? evolved / parts : 0;
}
BENCHMARK(BM_EvolvedTurretAgainstItsParts)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
