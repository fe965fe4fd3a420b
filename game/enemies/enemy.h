#pragma once
// Every ordinary enemy. It walks straight at the crystal, shows its health in one of four
// sprites, takes damage through `Hurt` (a number, a squash and a knock-back), and on the killing
// hit drops experience orbs, releases a frost shard per frost stack, splits when it is a
// splitter, shrinks away and goes back to the pool. Reaching the crystal's contact area hurts the
// base and leaves without drops. Burning, frost, thunder and the status display are `Afflicted`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_path.h"
#include "game/enemies/afflicted.h"

namespace game {

class 炮塔槽;
class EliteAttack;

class Enemy : public Afflicted {
  ENGINE_COMPONENT(Enemy)
 public:
  // Health-stage sprites: at least this many, from nearly dead (0) to healthy (3).
  static constexpr std::size_t kHealthStages = 4;
  // Experience orbs dropped on death: a draw in [1, 4).
  static constexpr int kMinOrbs = 1;
  static constexpr int kOrbDrawEnd = 4;
  // Each frost stack slows the walk by this fraction of the speed.
  static constexpr float kFrostSlowPerStack = 0.15f;
  // Knock-back: the smallest push factor and how long the walk is held.
  static constexpr float kMinPush = 0.1f;
  static constexpr float kKnockBackSeconds = 0.3f;
  // Hit squash: how much smaller, and each half's length.
  static constexpr float kSquash = 0.25f;
  static constexpr float kSquashSeconds = 0.12f;
  // Shrinking away on death or when leaving, and the time until the return to the pool.
  static constexpr float kShrinkSeconds = 0.8f;
  static constexpr float kResetSeconds = 1;
  // Damage numbers appear within this distance of the enemy on each axis.
  static constexpr float kNumberSpread = 0.35f;

  static constexpr engine::ScenePath<engine::SceneObject> kCrystal{"水晶"};
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};

  float growScale = 0;
  float speed = 0;
  // Knock-back resistance, taken off the force of every hit.
  float Force = 0;
  // What the crystal base loses when this enemy reaches it.
  std::int32_t damage = 0;
  std::vector<std::string> state;
  engine::TemplateRef exp;
  bool canMove = true;
  bool isDivide = false;
  // The pop shown where the enemy dies (its animation gives it back to the pool); may be empty.
  engine::TemplateRef deathEffect;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::TriggerCollider& other) override;

  void Hurt(engine::Vec3 dir, float force, float damage, engine::Color color,
            DamageSource source = DamageSource::Bullet) override;
  engine::Sequence HurtBack(engine::Vec3 dir, float force);
  engine::Sequence ScaleChange(engine::ObjectRef obj);
  engine::Sequence Reset(float time);

  float normalScale() const { return startScale_; }
  // What this enemy takes off the crystal when it reaches it.
  std::int32_t HitOnCrystal() const;

 private:
  void LeaveField();
  // Counted among the enemies alive: from its enabling to its death, its arrival or its disabling.
  bool onField_ = false;
  void Walk();
  void ShowHealthStage();
  void Die();
  void DropOrbs();
  void ShowDeathEffect();
  // The Engineer's kills may leave a temporary turret where they fall.
  void LeaveEngineerBuild();
  void ReachHome();
  void ShrinkAway();

  float startScale_ = 1;
  // The Heat's and endless's factor on this life's health.
  float toughness_ = 1;
  // Found at Start (a copy's own renderer; components never leave a living object).
  engine::SpriteRenderer* sprite_ = nullptr;
  // An elite's attack (its shield wall softens hits); null on an ordinary enemy.
  const EliteAttack* elite_ = nullptr;
};

}  // namespace game
