#pragma once
// A Heat ladder for the tests: rungs made in code, the chosen Heat and endless put in the store
// (with the ladder opened that far) before the ladder starts, as the selection would leave them.

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/progression/endless_run.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/heat_records.h"

namespace game {

struct HeatRung {
  HeatEffect effect;
  float amount;
};

inline HeatLadder& AddHeatLadder(engine::Engine& engine, const std::vector<HeatRung>& rungs, std::int32_t heat,
                                 bool endless = false) {
  engine::KeyValueStore& store = engine.store();
  store.SetInt(HeatRecords::kUnlockedKey, static_cast<int>(rungs.size()));
  store.SetInt(HeatLadder::kChosenHeatKey, heat);
  store.SetInt(HeatLadder::kChosenEndlessKey, endless ? 1 : 0);
  engine::SceneObject& holder = engine.world().CreateObject("Heat");
  auto& ladder = holder.AddComponent<HeatLadder>();
  ladder.goldPerModifier = 0.1f;
  ladder.dailyModifiers = 2;
  for (std::size_t i = 0; i < rungs.size(); ++i) {
    auto& rung = engine.world().CreateObject("Heat" + std::to_string(i + 1), &holder).AddComponent<HeatModifier>();
    rung.title = "Rung " + std::to_string(i + 1);
    rung.words = "Changes " + std::string(HeatModifier::kEffectNames[static_cast<std::size_t>(rungs[i].effect)]);
    rung.effect = rungs[i].effect;
    rung.amount = rungs[i].amount;
  }
  return ladder;
}

}  // namespace game
