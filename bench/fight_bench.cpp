// A fight from the shipped data: the sandbox arena (its gun with its small element chances, its
// own spawners running) against a crowd of N more enemies of every kind, kept topped up from the
// pool at the view's edges as they die. Burning, frost, thunder, halos, black holes, splits, orbs, numbers and status
// displays all run; the counters report heap allocations per frame in steady play.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"

namespace {

void BM_ElementFight(benchmark::State& state) {
  bench::ShippedData data;
  // The sandbox with one enemy of each kind, switched off: the crowd is copied from them.
  std::ifstream in(std::string(SHARDKEEP_DATA_DIR) + "/scenes/sandbox.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(']');
  text.insert(end, R"(, {"name": "Kinds", "active": false, "children": [
    {"template": "Slime"}, {"template": "Runner"}, {"template": "Brute"}, {"template": "Splitter"}]})");
  const auto replace = [&text](std::string_view from, std::string_view to) {
    if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  };
  replace("\"name\": \"sandbox\"", "\"name\": \"fight\"");
  replace("\"index\": 2", "\"index\": 99");
  data.catalog().AddScene("fight", "bench/fight", text);
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (const auto problems = scenes.LoadNow("fight"); !problems.empty()) {
    state.SkipWithError(("the fight scene does not load: " + problems.front().message).c_str());
    return;
  }
  engine::World& world = engine.world();
  std::vector<const engine::SceneObject*> kinds;
  for (const char* name : {"Slime", "Runner", "Brute", "Splitter"})
    if (const engine::SceneObject* kind = world.FindPath(std::string("Kinds/") + name)) kinds.push_back(kind);
  if (kinds.empty()) {
    state.SkipWithError("no enemy templates");
    return;
  }
  // No level-ups: the card panel would pause the fight.
  if (engine::SceneObject* base = world.FindPath("炮塔阵")) base->SetActive(false);

  const int crowd = static_cast<int>(state.range(0));
  std::vector<engine::ObjectRef> alive;
  int spawned = 0;
  auto topUp = [&] {
    std::erase_if(alive, [](const engine::ObjectRef& e) { return !e || !e->activeSelf(); });
    game::ObjectPool* pool = game::ObjectPool::Instance();
    while (pool && static_cast<int>(alive.size()) < crowd) {
      const float angle = static_cast<float>(spawned) * 2.39996f;
      engine::SceneObject& enemy = pool->GetObject(*kinds[static_cast<std::size_t>(spawned) % kinds.size()]);
      enemy.SetPosition({std::cos(angle) * 10, std::sin(angle) * 6, 0});
      alive.push_back(enemy.ref());
      ++spawned;
    }
  };
  engine::InputState& input = engine.input();
  input.PushMouseButton(0, true);
  int frame = 0;
  auto step = [&] {
    // Sweep the aim round the crystal, a full turn every four seconds.
    const float aim = static_cast<float>(frame) * 0.026f;
    input.PushMouseScreen({640 + std::cos(aim) * 300, 360 - std::sin(aim) * 250});
    topUp();
    engine.Step();
    ++frame;
  };
  alive.reserve(static_cast<std::size_t>(crowd) * 2);
  for (int i = 0; i < 1200; ++i) step();  // twenty seconds: every pool and buffer has grown

  const std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) step();
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["spawned"] = static_cast<double>(spawned);
}
BENCHMARK(BM_ElementFight)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
