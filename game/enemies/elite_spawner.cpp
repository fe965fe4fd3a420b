/*
 * Brings in elites on a schedule kept against the survival clock. When a turn is due, Update asks
 * CurrentKinds which elites have their ordinary kind's spawner open, draws one and hands its index
 * to Bring, which places it at a screen edge, sets its health and announces it. The same index
 * picks the template and its title. A turn is used up before the kinds are checked, so one without
 * candidates is lost, not postponed.
 */
#include "game/enemies/elite_spawner.h"

#include <cmath>

#include "engine/audio/audio_cue.h"
#include "engine/core/contract.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/enemies/elite_attack.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/survival_timer.h"
#include "game/stats/run_statistics.h"
#include "game/turrets/level_up_banner.h"
#include "game/ui/field_banner.h"

namespace game {

namespace {
constexpr int kSides = 4;
// How far along its edge an elite may come in, either way, in world units.
constexpr float kEdgeSpread = 4;
}  // namespace

void EliteSpawner::Describe(engine::FieldVisitor& v) {
  v.Field("firstSeconds", firstSeconds, engine::NumberRange{0, 3600});
  v.Field("intervalSeconds", intervalSeconds, engine::NumberRange{1, 3600});
  v.Field("healthFactor", healthFactor, engine::NumberRange{1, 1000});
  v.Field("elites", elites, engine::Needs<Enemy, EliteAttack>{});
  v.NeedsListSize("elites", elites.size(), 1);
  v.Field("titles", titles);
  // Bring looks up the title by the elite's index, so the two lists must run in step.
  v.NeedsListSize("titles", titles.size(), elites.size());
  v.Field("banner", banner, engine::Needs<LevelUpBanner>{});
  v.NeedsComponent<engine::AudioCue>();
  v.LooksUp(kSpawners);
  v.LooksUp(kCrystalBase);
  v.LooksUp(kMainCamera);
  v.LooksUp(kSurvivalTimer);
  v.LooksUp(FieldBanner::kHolder);
  v.NeedsSingleton<ObjectPool>();
}

// The first scheduled time that is not before `seconds`. With first 60 and interval 45, second 100
// gives 60 + 1 * 45 = 105, and second 105 itself also gives 105.
float EliteSpawner::NextAt(float seconds, float first, float interval) {
  if (seconds <= first) return first;
  return first + std::ceil((seconds - first) / interval) * interval;
}

// With base 100, growth 0.5, 120 seconds and factor 5: 5 * (100 + 60) = 800.
float EliteSpawner::EliteHealth(float baseHealth, float growScale, float seconds, float factor) {
  return factor * (baseHealth + growScale * seconds);
}

// A chance scale of 2 halves the wait. A scale of 0 or less falls back to the plain interval
// instead of dividing by it.
float EliteSpawner::Interval() const {
  const float chance = HeatLadder::Scale(HeatEffect::EliteChance);
  return chance > 0 ? intervalSeconds / chance : intervalSeconds;
}

void EliteSpawner::Update() {
  const 计时器* clock = engine::FindAtPath(kSurvivalTimer, *this);
  if (!clock || !clock->isStart) return;
  const float seconds = clock->timer;
  // A negative next_ means nothing is scheduled yet. Starting from the clock's present time skips
  // turns already past, which would otherwise come one per frame.
  if (next_ < 0) next_ = NextAt(seconds, firstSeconds, Interval());
  if (seconds < next_) return;
  // Adds to the due time, not to the current time, so a late frame doesn't push back the elites
  // after it.
  next_ += Interval();
  const std::vector<std::size_t> kinds = CurrentKinds();
  if (kinds.empty()) return;  // no spawner open yet: this elite is skipped
  Bring(kinds[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(kinds.size())))], seconds);
}

std::vector<std::size_t> EliteSpawner::CurrentKinds() const {
  std::vector<std::size_t> kinds;
  const engine::SceneObject* spawners = engine::FindAtPath(kSpawners, *this);
  const 炮塔槽* base = engine::FindAtPath(kCrystalBase, *this);
  if (!spawners || !base) return kinds;
  for (std::size_t i = 0; i < elites.size(); ++i) {
    const EliteAttack* attack = elites[i] ? elites[i]->GetComponent<EliteAttack>() : nullptr;
    if (!attack) continue;
    for (const engine::SceneObject* child : spawners->children()) {
      const auto* spawner = child->GetComponent<生成敌人>();
      // The base's level must exceed the spawner's demand: a demand of 2 is met from level 3.
      if (spawner && spawner->isActiveAndEnabled() && spawner->enemy == attack->kind && base->level > spawner->demandLevel) {
        kinds.push_back(i);
        // One open spawner is enough; going on could list the same elite twice and raise its odds
        // in the draw.
        break;
      }
    }
  }
  return kinds;
}

void EliteSpawner::Bring(std::size_t index, float seconds) {
  ObjectPool* pool = ObjectPool::Instance();
  const engine::Camera* camera = engine::FindAtPath(kMainCamera, *this);
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !camera) return;
  // CurrentKinds lists only indices whose template is set, so the dereference relies on the index
  // coming from there.
  const engine::SceneObject& kind = *elites[index];
  engine::SceneObject& elite = pool->GetObject(kind);
  engine::Random& random = engine().random();
  const int side = random.Range(0, kSides);
  const float along = random.Range(-kEdgeSpread, kEdgeSpread);
  const engine::Vec3 edge = 生成敌人::EdgePoint(side, camera->orthographicSize);
  // Sides 0 and 1 are shifted along y and the other two along x, by up to 4 units either way, so
  // that elites don't all enter at the same point.
  elite.SetPosition(edge + (side < 2 ? engine::Vec3{0, along, 0} : engine::Vec3{along, 0, 0}));
  // The health its ordinary kind has now, times the factor.
  const EliteAttack* attack = kind.GetComponent<EliteAttack>();
  const Enemy* model = attack && attack->kind ? attack->kind->GetComponent<Enemy>() : nullptr;
  if (auto* enemy = elite.GetComponent<Enemy>(); enemy && model) {
    // The base and growth come from the ordinary enemy's template, not from the elite's own. Both
    // fields are written, since a new maximum alone would leave the current health as it was.
    enemy->fullHealth = EliteHealth(model->fullHealth, model->growScale, seconds, healthFactor);
    enemy->health = enemy->fullHealth;
  }
  RunStatistics::ReportElite();
  if (auto* cue = object().GetComponent<engine::AudioCue>()) cue->Play();
  FieldBanner::Show(*this, banner, index < titles.size() ? titles[index] : std::string(), {});
}

}  // namespace game
