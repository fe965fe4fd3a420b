/*
 * Runs an enemy's life from pool to pool. OnEnable sets the health for this life, Update walks it
 * and picks its sprite, and Hurt takes health off until Die, while touching the base goes through
 * ReachHome instead. Both endings shrink the enemy and start Reset, which restores the object and
 * pushes it back to the pool. The flag onField_ keeps the count of living enemies right whichever
 * way it leaves, and canMove lets a knock-back hold the walk.
 */
#include "game/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contract.h"
#include "engine/engine.h"
#include "engine/physics/trigger_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/enemies/elite_attack.h"
#include "game/enemies/experience_orb.h"
#include "game/enemies/splitting_enemy.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"
#include "game/progression/endless_run.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/survival_timer.h"
#include "game/stats/display_name.h"
#include "game/stats/run_statistics.h"
#include "game/turrets/engineer.h"

namespace game {

void Enemy::Describe(engine::FieldVisitor& v) {
  DescribeStatusDisplay(v);
  v.NeedsComponent<DisplayName>();  // the statistics page names the kills
  v.Field("fullHealth", fullHealth);
  v.Field("growScale", growScale);
  v.Field("speed", speed);
  v.Field("Force", Force);
  v.Field("damage", damage);
  v.AssetField("state", state, engine::AssetKind::Sprite);
  v.NeedsListSize("state", state.size(), kHealthStages);
  v.Field("exp", exp, engine::Needs<experience>{});
  v.NeedsTemplate("exp", exp, "the orbs it drops");
  DescribeDamageNumber(v);
  v.Field("canMove", canMove);
  DescribeFrostShard(v);
  v.Field("health", health);
  v.Field("stateShow", stateShow);
  DescribeEffects(v);
  DescribeStacks(v);
  v.Field("isDivide", isDivide);
  v.Field("deathEffect", deathEffect);
  v.NeedsComponent<engine::RigidBody>();
  v.NeedsComponent<engine::SpriteRenderer>();
  v.NeedsComponent<engine::AudioCue>();
  v.NeedsChildren(1, "the frost overlay, shown while frost stacks remain");
  v.LooksUp(kCrystal);
  v.LooksUp(kCrystalBase);
  v.NeedsSingleton<ObjectPool>();
}

void Enemy::OnEnable() {
  isFire = false;
  shownNumbers = {};  // a new life's hits start numbers of their own
  const float growth = HeatLadder::Scale(HeatEffect::EnemyGrowth);
  if (计时器* timer = 计时器::OnMainCamera(object().world())) fullHealth += timer->timer * (growth == 1 ? growScale : growScale * growth);
  // The factor is stored for the whole life, so ShowHealthStage measures against the same full
  // health this life began with, even if the endless growth changes later. With fullHealth 100 and
  // a factor of 1.5 the enemy starts at 150, while fullHealth itself stays unscaled.
  toughness_ = HeatLadder::Scale(HeatEffect::EnemyHealth) * EndlessRun::Growth();
  health = toughness_ == 1 ? fullHealth : fullHealth * toughness_;
  TakeStatusDisplay();
  onField_ = true;
  RunStatistics::ReportEnemyEntered();
}

// Catches an enemy switched off while still on the field. After a death or an arrival onField_ is
// already false, so this reports nothing a second time.
void Enemy::OnDisable() { LeaveField(); }

// What reaching the crystal takes off it: the enemy's damage, with the Heat's extra and the
// endless growth (rounded up, so that growth always shows).
std::int32_t Enemy::HitOnCrystal() const {
  const std::int32_t plain = damage + HeatLadder::Shift(HeatEffect::EnemyDamage);
  const float growth = EndlessRun::Growth();
  if (growth == 1) return plain;
  // Damage 2 with a Heat shift of 1 and a growth of 1.1 gives 3.3, so the crystal loses 4.
  return static_cast<std::int32_t>(std::ceil(static_cast<float>(plain) * growth));
}

// An enemy leaves the field once: by dying, by reaching the base, or by being switched off.
void Enemy::LeaveField() {
  if (!onField_) return;
  onField_ = false;
  RunStatistics::ReportEnemyLeft();
}

void Enemy::Start() {
  // Squash and Reset both return to this scale, so it has to be read before any tween has changed
  // the object's size.
  startScale_ = object().localScale().x;
  sprite_ = object().GetComponent<engine::SpriteRenderer>();
  elite_ = object().GetComponent<EliteAttack>();
  CacheParts();
}

void Enemy::Update() {
  // Walk overwrites the velocity every frame, so it must pause while HurtBack has the enemy flying
  // backwards.
  if (canMove) Walk();
  ShowHealthStage();
  UpdateAfflictions();
}

void Enemy::Walk() {
  const engine::SceneObject* crystal = engine::FindAtPath(kCrystal, *this);
  if (!crystal || !SK_EXPECT(rb, "no RigidBody on the enemy")) return;
  const engine::Vec2 toCrystal = (crystal->position() - object().position()).xy().Normalized();
  const float heatSpeed = HeatLadder::Scale(HeatEffect::EnemySpeed);
  const float walk = heatSpeed == 1 ? speed : speed * heatSpeed;
  // Frost slows linearly: at speed 2 with three stacks the factor is 1 - 0.45, so the enemy walks
  // at 1.1. The velocity is built afresh from speed, so the slowdown goes as soon as the stacks
  // do.
  rb->velocity = toCrystal * (walk * (1 - kFrostSlowPerStack * static_cast<float>(iceNum)));
}

// Exactly 75 % and 50 % show stage 2; exactly 25 % shows stage 1.
void Enemy::ShowHealthStage() {
  // Below zero the last sprite stays on while the enemy shrinks away.
  if (health < 0) return;
  engine::SpriteRenderer* sprite = sprite_;
  if (!SK_EXPECT(sprite, "no SpriteRenderer on the enemy") || !SK_EXPECT(state.size() >= kHealthStages, "too few health stages"))
    return;
  const double current = health;
  // With a full health of 200, 151 shows stage 3, 150 and 100 show stage 2, 50 shows stage 1 and
  // 49 shows stage 0.
  const double full = toughness_ == 1 ? fullHealth : fullHealth * toughness_;
  std::size_t stage = 0;
  if (current > 0.75 * full)
    stage = 3;
  else if (current >= 0.5 * full)
    stage = 2;
  else if (current >= 0.25 * full)
    stage = 1;
  if (sprite->sprite != state[stage]) sprite->sprite = state[stage];
}

// A stray strike of a thunder chain can still reach an enemy resting in the pool: it is ignored,
// since no sequence could run on the inactive enemy to bring it back.
void Enemy::Hurt(engine::Vec3 dir, float force, float damage_, engine::Color color, DamageSource source) {
  if (!object().activeInHierarchy()) return;
  // The elite's factor comes first, so the statistics, the health and the number shown all use the
  // same reduced damage.
  if (elite_) damage_ *= elite_->DamageTakenFactor();
  RunStatistics::ReportDamage(source, damage_);
  health -= damage_;
  if (hurtAud) hurtAud->Play();
  ShowDamageNumber(damage_, color, source, {}, {kNumberSpread, kNumberSpread});
  // A hit on an enemy already dying must not run Die again, or it would count a second kill and
  // drop more orbs. ScaleChange returns at once in that case because health is not above zero, so
  // only the knock-back sequence goes on.
  if (health > 0 || isDeath) {
    StartSequence(ScaleChange(object().ref()));
    StartSequence(HurtBack(dir, force));
    return;
  }
  Die();
}

// Sets isDeath before anything else, so that later hits take the other branch in Hurt. The enemy
// leaves the count of the living now, not when it reaches the pool, and its collider goes off for
// the time it shrinks. The shrink (0.8 s) has to stay shorter than the Reset wait (1 s), since
// Reset puts the full scale back.
void Enemy::Die() {
  isDeath = true;
  RunStatistics::ReportKill(object());
  LeaveField();
  DropOrbs();
  SetColliderEnabled(false);
  engine().tweens().Scale(object(), 0, kShrinkSeconds);
  StartSequence(Reset(kResetSeconds));
  // Walk and HurtBack may still set a velocity during the shrink; the frozen position keeps the
  // body where it fell.
  if (rb) rb->constraints = engine::BodyConstraints::FreezePosition;
  // Splitting needs both the flag and the component; with either one missing the enemy just dies.
  if (isDivide)
    if (auto* splitter = object().GetComponent<分裂敌人>()) splitter->Divide();
  ShatterFrost();
  LeaveEngineerBuild();
  ShowDeathEffect();
}

void Enemy::LeaveEngineerBuild() {
  const Player* player = Player::Instance();
  if (!player || !player->isEngineer) return;
  if (const auto* engineer = player->object().GetComponent<Engineer>()) engineer->TryBuild(object().position());
}

// An enemy without a death effect only shrinks away.
void Enemy::ShowDeathEffect() {
  ObjectPool* pool = ObjectPool::Instance();
  if (SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) && deathEffect)
    pool->GetObject(*deathEffect).SetPosition(object().position());
}

void Enemy::DropOrbs() {
  // The end of the draw is exclusive: without a shift, 4 gives one to three orbs. A shift of -5
  // would make it -1, so it is held at 2, which still yields exactly one orb.
  const int drawEnd = std::max(kOrbDrawEnd + HeatLadder::Shift(HeatEffect::OrbsPerKill), kMinOrbs + 1);
  const int count = engine().random().Range(kMinOrbs, drawEnd);
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(exp, "no orb template")) return;
  for (int i = 0; i < count; ++i) pool->GetObject(*exp).SetPosition(object().position());
}

engine::Sequence Enemy::HurtBack(engine::Vec3 dir, float force) {
  // A hit without a direction, such as a zero vector, neither pushes the enemy nor interrupts its
  // walk.
  if (dir.SqrLength() < 1e-10f) co_return;
  canMove = false;
  // Resistance weakens a push but never cancels it: force 5 against Force 2 pushes with 3, force 1
  // against 2 with 0.1. The result multiplies dir as given, so a longer dir also pushes harder.
  const float push = force - Force > kMinPush ? force - Force : kMinPush;
  if (rb) rb->velocity = engine::Vec2{dir.x, dir.y} * push;
  co_await engine::WaitSeconds(kKnockBackSeconds);
  canMove = true;
}

engine::Sequence Enemy::ScaleChange(engine::ObjectRef obj) {
  if (health <= 0) co_return;
  engine::TweenSystem& tweens = engine().tweens();
  tweens.Scale(*obj, startScale_ - kSquash, kSquashSeconds);
  co_await engine::WaitSeconds(kSquashSeconds);
  // The object may have been destroyed during the wait, for instance together with its formation,
  // so the reference is tested again before use.
  if (obj) tweens.Scale(*obj, startScale_, kSquashSeconds);
}

// The shared end of Die and ReachHome. Burning and the status display stop at once; scale,
// constraints and collider come back only after the wait, when the shrink is over, so that the
// next life starts whole. Health is not restored here but in OnEnable.
engine::Sequence Enemy::Reset(float time) {
  fireNum = 0;
  isFire = false;
  HideStatusDisplay();
  co_await engine::WaitSeconds(time);
  object().SetLocalScale({startScale_, startScale_, startScale_});
  isDeath = false;
  if (rb) {
    rb->constraints = engine::BodyConstraints::None;
    rb->constraints = engine::BodyConstraints::FreezeRotation;
  }
  SetColliderEnabled(true);
  // The push has to stay last: an inactive enemy runs no sequence, so steps after it could be
  // lost.
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)))
    pool->PushObject(object());
}

void Enemy::OnTriggerEnter(engine::TriggerCollider& other) {
  if (!other.object().CompareTag("home")) return;
  ReachHome();
}

// Reaching the base is not a death: no orbs, no split, no frost shards.
void Enemy::ReachHome() {
  // Counts the enemy out on arrival instead of a second later, when Reset puts it in the pool.
  LeaveField();
  if (炮塔槽* base = engine::FindAtPath(kCrystalBase, *this)) base->DecreaseHealth(HitOnCrystal());
  SetColliderEnabled(false);
  engine().tweens().Scale(object(), 0, kShrinkSeconds);
  StartSequence(Reset(kResetSeconds));
  if (rb) rb->constraints = engine::BodyConstraints::FreezePosition;
}

}  // namespace game
