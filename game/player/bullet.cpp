#include "game/player/bullet.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/contract.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/audio/audio_cue.h"
#include "engine/physics/trigger_collider.h"
#include "game/core/object_pool.h"
#include "game/enemies/afflicted.h"
#include "game/enemies/enemy.h"
#include "game/player/black_hole.h"
#include "game/player/halo.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/enemies/enemy_tags.h"

namespace game {

namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// The gambler's jitter of each new bullet object, applied once at its creation hook.
constexpr float kGamblerDamageJitter = 5;
constexpr float kGamblerSpeedJitterLow = -6;
constexpr float kGamblerSpeedJitterHigh = 4;
constexpr float kGamblerScaleJitterLow = -0.5f;
constexpr float kGamblerScaleJitterHigh = 1;
}  // namespace

void 子弹::Describe(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("speed", speed);
  v.Field("bulletForce", bulletForce);
  v.Field("isThunder", isThunder);
  v.Field("thunder", thunder, engine::Needs<engine::AudioCue>{});
  v.Field("isWhite", isWhite);
  v.Field("white", white, engine::Needs<光环, engine::AudioCue>{});
  v.Field("isBlack", isBlack);
  v.Field("black", black, engine::Needs<黑洞, engine::TriggerCircle, engine::AudioCue>{});
  v.Field("isFire", isFire);
  v.Field("isIce", isIce);
  v.Field("normalColor", normalColor);
  v.Field("thunderColor", thunderColor);
  v.Field("waterColor", waterColor);
  v.Field("musicColor", musicColor);
  // Any flight may carry any element (the gun's chances, a turret's element, the skill cards).
  v.NeedsTemplate("thunder", thunder, "the strike of a thunder flight");
  v.NeedsTemplate("white", white, "the halo of a white flight");
  v.NeedsTemplate("black", black, "the black hole of a black flight");
  v.NeedsComponent<engine::RigidBody>();
  v.NeedsSingleton<ObjectPool>();
  v.Operation("DestroyBull", engine::ArgKind::Float,
              [&](const engine::OperationArgument& a) { DestroyBull(a.number); });
}

// A flight uses the gun's element damage of the moment the bullet was taken, whoever launches it.
void 子弹::OnEnable() {
  if (Gun* gun = Gun::Instance()) {
    thunderDamage = gun->thunderDamage;
    whiteDamage = gun->whiteDamage;
  }
}

void 子弹::Start() {
  FindAnimator();
  rb = object().GetComponent<engine::RigidBody>();
  if (Player* player = Player::Instance(); player && player->isGambler) JitterForGambler();
}

void 子弹::Update() {
  distance = engine::Vec3::Distance(startPos, object().position());
  if (distance > bulletDistance && !isDestroy) Expire();
  if (direction != engine::Vec2{}) object().SetRotation(std::atan2(direction.y, direction.x) * kDegreesPerRadian);
  if (rb) rb->velocity = direction * speed;
}

void 子弹::OnTriggerEnter(engine::TriggerCollider& other) {
  engine::SceneObject& target = other.object();
  if (!target.CompareTag(kEnemyTag) && !target.CompareTag(kBossTag)) return;
  if (across >= 1)
    --across;
  else
    Stop();
  Afflicted* hit = target.GetComponent<Afflicted>();
  if (!hit) return;  // a target without health (a practice dummy) only stops the bullet
  SetOffElements(target, *hit);
  // The boss takes no knock-back and ignores the direction and force.
  const float radians = object().rotation() / kDegreesPerRadian;
  hit->Hurt({std::cos(radians), std::sin(radians), 0}, bulletForce, damage, normalColor, source);
}

// Stopped where it hit: the hit animation ends the flight, or the bullet shrinks away.
void 子弹::Stop() {
  if (rb) rb->constraints = engine::BodyConstraints::FreezePosition;
  if (anim) {
    anim->SetTrigger("trigger");
    return;
  }
  engine().tweens().Scale(object(), 0, kShrinkSeconds);
  StartSequence(destroy(kShrinkSeconds));
}

// Every element of the flight takes effect once, at the first enemy or boss it touches.
void 子弹::SetOffElements(engine::SceneObject& target, Afflicted& hit) {
  const Gun* gun = Gun::Instance();
  if (isThunder) StartSequence(Thunder(target.ref()));
  if (isWhite) {
    isWhite = false;
    if (SK_EXPECT(white, "no halo template")) 光环::Spawn(*white, target.position(), whiteDamage, 1);
  }
  if (isBlack) {
    isBlack = false;
    SpawnBlackHole(target.position());
  }
  if (isFire) {
    isFire = false;
    if (gun && hit.fireNum < gun->fireMax) ++hit.fireNum;
  }
  if (isIce) {
    isIce = false;
    if (hit.iceNum <= 4) ++hit.iceNum;
    hit.iceTimer = Afflicted::FrostSeconds();
    if (gun && gun->isIceToWhite && SK_EXPECT(white, "no halo template")) 光环::Spawn(*white, target.position(), whiteDamage, 1);
  }
}

void 子弹::SpawnBlackHole(engine::Vec3 where) {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(black, "no black hole template")) return;
  engine::SceneObject& hole = pool->GetObject(*black);
  const Gun* gun = Gun::Instance();
  const float size = (gun ? gun->extraBlackScale : 0) + kBlackHoleBase;
  if (auto* pull = hole.GetComponent<黑洞>()) pull->force = size;
  if (auto* circle = hole.GetComponent<engine::TriggerCircle>()) circle->radius = size;
  hole.SetPosition(where);
  if (auto* sound = hole.GetComponent<engine::AudioCue>()) sound->Play();
}

// Strikes the one object the bullet touched each time, with the bullet's thunder damage; it ends
// with the bullet's flight, or when the target is gone.
engine::Sequence 子弹::Thunder(engine::ObjectRef obj) {
  for (int strike = 0;; ++strike) {
    // The chain's length is the gun's: it ends with the character.
    const Gun* gun = Gun::Instance();
    if (!gun || strike >= gun->extraThunderNum + 1) co_return;
    isThunder = false;
    Afflicted* target = obj ? obj->GetComponent<Afflicted>() : nullptr;
    if (!target) co_return;  // gone since the hit
    target->TakeStrike(thunder.get(), thunderDamage, thunderColor);
    co_await engine::WaitSeconds(kThunderStrikeSeconds);
  }
}

void 子弹::Move(engine::Vec2 dir, float _damage, float _scale, std::int32_t _across, float _distance) {
  isDestroy = false;
  source = DamageSource::Bullet;
  startPos = object().position();
  bulletDistance = _distance;
  across = _across;
  damage = _damage;
  direction = dir;
  const float scale = _scale > kMaxScale ? kMaxScale : _scale;
  object().SetLocalScale({scale, scale, scale});
}

void 子弹::DestroyBull(float time) { StartSequence(destroy(time)); }

engine::Sequence 子弹::destroy(float time) {
  co_await engine::WaitSeconds(time);
  if (rb) rb->constraints = engine::BodyConstraints::None;
  // The hit animation may have changed the sprite.
  if (anim && !startSprite.empty()) {
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) sprite->sprite = startSprite;
  }
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

void 子弹::FindAnimator() {
  anim = engine::Ref<engine::Animator>(object().GetComponent<engine::Animator>());
  if (!anim) return;  // a plain bullet shrinks away instead
  if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) startSprite = sprite->sprite;
}

// Past its range the bullet shrinks away while it keeps flying, then goes back to the pool.
void 子弹::Expire() {
  isDestroy = true;
  engine().tweens().Scale(object(), 0, kShrinkSeconds);
  StartSequence(destroy(kShrinkSeconds));
}

// Damage and size are reset at every launch, the speed never: only the first flight of a bullet
// object keeps all three offsets.
void 子弹::JitterForGambler() {
  engine::Random& random = engine().random();
  damage += random.Range(-kGamblerDamageJitter, kGamblerDamageJitter);
  speed += random.Range(kGamblerSpeedJitterLow, kGamblerSpeedJitterHigh);
  const float grow = random.Range(kGamblerScaleJitterLow, kGamblerScaleJitterHigh);
  object().SetLocalScale(object().localScale() + engine::Vec3{grow, grow, grow});
}

}  // namespace game
