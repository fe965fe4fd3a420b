#pragma once
// Endless: once the boss falls in a run with endless on, the run goes on until the crystal
// breaks. The regular spawner comes back on and the game music with it; every whole minute
// since that first fall adds `growthPerMinute` to the enemies' health and to what they take off
// the crystal; every `bossEverySeconds` the boss returns, each time `bossGrowth` stronger. The
// first fall is the run's win on its Heat (the ladder's record); the time the run lasted is the
// character's endless record. The behaviour sits beside the ladder; without endless it does
// nothing.

#include <cstdint>

#include "engine/engine.h"
#include "engine/scene/scene_path.h"
#include "engine/scene/singleton.h"
#include "game/enemies/boss.h"

namespace game {

class EndlessRun : public engine::Behaviour {
  ENGINE_COMPONENT(EndlessRun)
 public:
  // The regular spawner the boss stops; it comes back on after each fall.
  static constexpr std::string_view kRegularSpawner = "敌人生成器";

  float growthPerMinute = 0;
  float bossEverySeconds = 0;
  float bossGrowth = 0;

  static EndlessRun* Instance() { return engine::Instance<EndlessRun>(); }
  // The enemies' growth now: 1 before the first fall and outside endless.
  static float Growth();
  // The boss fell: true when endless takes it from here (the boss is put away, no win menu).
  static bool TakeFallenBoss(Boss& fallen);

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  std::int32_t bossesFallen() const { return fallen_; }
  float nextBossSeconds() const { return nextBossAt_; }
  // The growth after `minutes` whole minutes past the first fall.
  float GrowthAfter(std::int32_t minutes) const;
  // How much stronger the boss's `returns`th return is (1 for its first arrival).
  float BossStrength(std::int32_t returns) const;

 private:
  void BossFell(Boss& fallen);
  void ResumeRegularPlay();

  std::int32_t fallen_ = 0;
  float firstFallAt_ = 0;
  float nextBossAt_ = 0;
  // The boss that fell, kept (inactive) for its return.
  engine::Ref<Boss> boss_;
};

}  // namespace game
