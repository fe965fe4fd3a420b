#include "game/progression/heat_ladder.h"
#include "game/enemies/afflicted.h"

#include <algorithm>

#include "engine/core/contract.h"
#include "engine/physics/trigger_collider.h"
#include "engine/ui/text_label.h"
#include "game/core/follow.h"
#include "game/core/hide.h"
#include "game/core/object_pool.h"
#include "game/enemies/damage_number.h"
#include "game/settings/game_settings.h"
#include "game/enemies/status_display.h"
#include "game/player/bullet.h"
#include "game/player/gun.h"

namespace game {

void Afflicted::DescribeStatusDisplay(engine::FieldVisitor& v) {
  v.Field("stateShowObj", stateShowObj, engine::Needs<StatusDisplay>{});
  v.NeedsTemplate("stateShowObj", stateShowObj, "the status display that floats above it");
}

void Afflicted::DescribeDamageNumber(engine::FieldVisitor& v) {
  v.Field("hurtText", hurtText, engine::Needs<伤害数字, engine::TextLabel>{});
  v.NeedsTemplate("hurtText", hurtText, "the number of each hit");
}

void Afflicted::DescribeFrostShard(engine::FieldVisitor& v) {
  v.Field("iceBullet", iceBullet, engine::Needs<子弹>{});
  v.NeedsTemplate("iceBullet", iceBullet, "the frost shards it sheds as it dies");
}

void Afflicted::DescribeEffects(engine::FieldVisitor& v) {
  v.Field("thunder", thunder, engine::Needs<engine::AudioCue>{});
  v.Field("fire", fire, engine::Needs<Follow, engine::AudioCue, Hide>{});
  v.NeedsTemplate("thunder", thunder, "the strike from above");
  v.NeedsTemplate("fire", fire, "the flame of each burn tick");
  // Displays, numbers, shards and effects all come from the pool.
  v.NeedsSingleton<ObjectPool>();
}

void Afflicted::DescribeStacks(engine::FieldVisitor& v) {
  v.Field("fireNum", fireNum);
  v.Field("isFire", isFire);
  v.Field("iceNum", iceNum);
  v.Field("iceTimer", iceTimer);
}

// Both references are filled here and not before, so code that may run earlier has to test them,
// as Boss::Hurt does with `hurtAud`.
void Afflicted::CacheParts() {
  rb = engine::Ref<engine::RigidBody>(object().GetComponent<engine::RigidBody>());
  hurtAud = engine::Ref<engine::AudioCue>(object().GetComponent<engine::AudioCue>());
}

void Afflicted::TakeStatusDisplay() {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(stateShowObj, "no status display template"))
    return;
  engine::SceneObject& display = pool->GetObject(*stateShowObj);
  stateShow = display.ref();
  if (auto* state = display.GetComponent<StatusDisplay>()) state->SetFollow(*this);
}

// A second hide of the same display would return it to the pool twice, perhaps after another
// enemy took it: the reference is dropped as the hide starts.
void Afflicted::HideStatusDisplay() {
  if (!stateShow) return;  // hidden already
  if (auto* state = stateShow->GetComponent<StatusDisplay>()) StartSequence(state->Hide());
  stateShow = {};
}

float Afflicted::FrostSeconds() {
  const float scale = HeatLadder::Scale(HeatEffect::FrostTime);
  return scale == 1 ? kFrostSeconds : kFrostSeconds * scale;
}

void Afflicted::UpdateAfflictions() {
  // Runs before the countdown, so the overlay goes off in the frame after the stacks expire.
  UpdateFrostOverlay();
  // The burn loop ends at once unless it has to begin, so it is only started when it will run.
  if (fireNum >= 1 && !isFire) StartSequence(Fire());
  CountDownFrost();
}

void Afflicted::UpdateFrostOverlay() {
  engine::SceneObject* overlay = object().child(0);
  if (!SK_EXPECT(overlay, "no frost overlay child on " + object().name())) return;
  const bool frozen = iceNum > 0;
  if (overlay->activeSelf() != frozen) overlay->SetActive(frozen);
}

void Afflicted::CountDownFrost() {
  if (iceTimer <= 0 || iceNum < 1) return;
  iceTimer -= engine().time().dt();
  if (iceTimer <= 0) {
    iceNum = 0;
    iceTimer = FrostSeconds();
  }
}

engine::Sequence Afflicted::Fire() {
  while (fireNum >= 1 && !isFire) {
    isFire = true;
    co_await engine::WaitSeconds(kBurnTickSeconds);
    Gun* gun = Gun::Instance();
    if (gun && gun->isFireToThunder && engine().random().Range(1, 3) == 1) StartSequence(Thunder());
    if (fireNum >= 1 && health >= 0) BurnTick();
    isFire = false;
  }
}

// The stack is spent before the hit: a tick that kills hands the enemy back to the pool, whose
// reset leaves it with none.
void Afflicted::BurnTick() {
  const std::int32_t stacks = fireNum--;
  Hurt({}, 0, static_cast<float>(stacks), kBurnColor, DamageSource::Burning);
  SpawnBurnEffect();
}

// Pooled like every other effect, so that burning allocates nothing: the effect's animation
// gives it back when it has played (for about a second).
void Afflicted::SpawnBurnEffect() {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(fire, "no burn effect template")) return;
  engine::SceneObject& copy = pool->GetObject(*fire);
  copy.SetPosition(object().position());
  copy.SetRotation(0);
  if (auto* sound = copy.GetComponent<engine::AudioCue>()) sound->Play();
  if (auto* follow = copy.GetComponent<Follow>()) follow->FollowObj(object(), kBurnTickOffset);
}

engine::Sequence Afflicted::Thunder() {
  for (int strike = 0;; ++strike) {
    // Every chain is the gun's thunder: it ends with the character.
    Gun* gun = Gun::Instance();
    if (!gun || strike >= gun->extraThunderNum + 1) co_return;
    TakeStrike(thunder.get(), gun->thunderDamage, kThunderColor);
    co_await engine::WaitSeconds(kThunderStrikeSeconds);
  }
}

void Afflicted::TakeStrike(const engine::SceneObject* effect, float damage, engine::Color color) {
  engine::SceneObject* strike = nullptr;
  ObjectPool* pool = ObjectPool::Instance();
  if (SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) && SK_EXPECT(effect, "no thunder strike template")) {
    strike = &pool->GetObject(*effect);
    strike->SetPosition(object().position() + kThunderOffset);
  }
  Hurt({}, 0, damage, color, DamageSource::Thunder);
  if (strike)
    if (auto* sound = strike->GetComponent<engine::AudioCue>()) sound->Play();
  const Gun* gun = Gun::Instance();
  if (gun && gun->isThunderToFire) fireNum = fireNum <= gun->fireMax - 3 ? fireNum + 3 : gun->fireMax;
}

void Afflicted::ShowDamageNumber(float damage, engine::Color color, DamageSource source, engine::Vec3 offset, engine::Vec2 spread) {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(hurtText, "no damage number template")) return;
  engine::Random& random = engine().random();
  const float u = random.Range(-spread.x, spread.x);
  const float v = random.Range(-spread.y, spread.y);
  // Drawn above even when hidden, so that the setting never changes the run's numbers.
  if (!GameSettings::DamageNumbersShown(engine().settings())) return;
  if (const auto* prefab = hurtText->GetComponent<伤害数字>(); prefab && !伤害数字::RoomFor(*prefab)) return;
  engine::SceneObject& number = pool->GetObject(*hurtText);
  number.SetPosition(object().position() + offset + engine::Vec3{u, v, 0});
  if (auto* shown = number.GetComponent<伤害数字>()) {
    shown->Style(source, color);
    StartSequence(shown->Show(damage));
  } else if (auto* label = number.GetComponent<engine::TextLabel>()) {
    label->color = color;
  }
}

void Afflicted::ShatterFrost() {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(iceBullet, "no frost shard template")) return;
  // The shards' damage is the gun's: without a character there are none.
  Gun* gun = Gun::Instance();
  if (!gun) return;
  engine::Random& random = engine().random();
  for (std::int32_t i = 0; i < iceNum; ++i) {
    engine::SceneObject& shard = pool->GetObject(*iceBullet);
    shard.SetPosition(object().position());
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    if (auto* bullet = shard.GetComponent<子弹>()) {
      bullet->Move(engine::Vec2{x, y}.Normalized(), gun->iceDamageRate * gun->damage, kShardScale, 0, kShardDistance);
      bullet->isIce = true;
      bullet->source = DamageSource::FrostShard;
    }
  }
}

void Afflicted::SetColliderEnabled(bool enabled) {
  if (auto* collider = object().GetComponent<engine::TriggerCollider>()) collider->SetEnabled(enabled);
}

}  // namespace game
