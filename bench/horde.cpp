/*
 * Keeps a fixed number of enemy slots filled from the object pool for a benchmark. Ready must
 * succeed first, since it looks up the templates, pool, camera and crystal that Refill uses
 * unchecked. Refill then runs before each engine step, renewing the held values, noting deaths and
 * filling empty slots.
 */
#include "bench/horde.h"

#include "game/enemies/enemy_spawner.h"
#include "game/progression/crystal_base.h"

#include <utility>

namespace bench {

// The names are kept as views, so their characters must outlive the call to Ready.
Horde::Horde(engine::Engine& engine, int size, std::span<const std::string_view> enemyTemplates, Health health)
    : engine_(engine),
      members_(static_cast<std::size_t>(size)),
      countedDeath_(members_.size()),
      health_(health),
      names_(enemyTemplates.begin(), enemyTemplates.end()) {}

bool Horde::Ready() {
  engine::World& world = engine_.world();
  for (std::string_view name : names_) {
    const engine::SceneObject* found = world.FindTemplate(name);
    if (!found) return false;
    templates_.push_back(found);
  }
  pool_ = game::ObjectPool::Instance();
  camera_ = engine::Camera::main(engine::Engine::Current().world());
  auto* base = game::炮塔槽::Instance();
  if (templates_.empty() || !pool_ || !camera_ || !base) return false;
  // A scene without this object still passes; only the lookups above can fail.
  if (engine::SceneObject* spawners = world.Find("Spawners")) spawners->SetActive(false);
  base_ = base;
  HoldCrystal();
  return true;
}

bool Horde::ReadyOrSkip(benchmark::State& state) {
  if (Ready()) return true;
  state.SkipWithError("the sandbox lacks a horde's enemy template, the pool, the camera or the crystal");
  return false;
}

// Held every frame: the gun sets the crystal's health from its own when it starts.
void Horde::HoldCrystal() {
  base_->health = kUnbreakable;
  base_->demandEXP = kUnbreakable;
}

// A dying enemy is left alone, so holding health does not interfere with a death under way.
void Horde::HoldHealth(game::Enemy& enemy) {
  if (health_ == Health::Held && !enemy.dying()) enemy.health = kUnbreakable;
}

void Horde::Refill() {
  HoldCrystal();
  for (std::size_t i = 0; i < members_.size(); ++i) {
    engine::ObjectRef& member = members_[i];
    if (member && member->activeSelf()) {
      auto* enemy = member->GetComponent<game::Enemy>();
      if (!enemy) continue;
      HoldHealth(*enemy);
      // A dying member can stay active over several calls; the slot's flag makes it count once.
      if (enemy->dying() && !countedDeath_[i]) ++deaths_;
      countedDeath_[i] = enemy->dying();
      continue;
    }
    // The slot picks the kind, so replacements keep the mix: with three templates, slot 4 always
    // takes index 1.
    engine::SceneObject& enemy = pool_->GetObject(*templates_[i % templates_.size()]);
    enemy.SetPosition(EdgePlace());
    member = enemy.ref();
    countedDeath_[i] = false;
    if (auto* fresh = enemy.GetComponent<game::Enemy>()) HoldHealth(*fresh);
  }
}

int Horde::AliveCount() const {
  int alive = 0;
  for (const engine::ObjectRef& member : members_)
    if (member && member->activeInHierarchy())
      if (const auto* enemy = member->GetComponent<game::Enemy>(); enemy && !enemy->dying()) ++alive;
  return alive;
}

// Reading resets the tally: after 5 deaths it returns 5, then 0 until Refill sees another.
int Horde::TakeDeaths() { return std::exchange(deaths_, 0); }

engine::Vec3 Horde::EdgePlace() {
  const int side = std::uniform_int_distribution<int>(0, 3)(random_);
  const engine::Vec3 edge = game::生成敌人::EdgePoint(side, camera_->orthographicSize);
  const float along = std::uniform_real_distribution<float>(-1, 1)(random_);
  // Sides 0 and 1 spread along y, 2 and 3 along x.
  if (side < 2) return edge + engine::Vec3{0, along * game::生成敌人::kSideOffsetMax, 0};
  return edge + engine::Vec3{along * game::生成敌人::kTopOffsetMax, 0, 0};
}

}  // namespace bench
