/*
 * Drives an elite's special attack as a loop of three phases: walking until the attack is due,
 * telegraphing, acting, then walking again. A single countdown, phaseLeft_, is reloaded at each
 * change of phase. The direction to the crystal is taken once, when the telegraph starts, and the
 * telegraph, the dash and the spit fan all use it. Death is checked before the phases, so a dying
 * elite drops its chest once and attacks no more.
 */
#include "game/enemies/elite_attack.h"

#include <cmath>
#include <numbers>

#include "engine/camera/camera.h"
#include "engine/core/contract.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/enemies/elite_spit.h"
#include "game/enemies/enemy.h"
#include "game/progression/elite_chest.h"
#include "game/stats/run_statistics.h"

namespace game {

namespace {
// The lower bound stays above 0 because Telegraph divides by telegraphSeconds.
constexpr engine::NumberRange kSeconds{0.05, 120};
// The telegraph grows from this share of its size to its full size.
constexpr float kTelegraphStartScale = 0.4f;
}  // namespace

void EliteAttack::Describe(engine::FieldVisitor& v) {
  v.Field("kind", kind, engine::Needs<Enemy>{});
  v.NeedsTemplate("kind", kind, "the ordinary enemy it is the elite of");
  v.Field("attack", attack, kMoveNames);
  v.Field("cooldownSeconds", cooldownSeconds, kSeconds);
  v.Field("telegraphSeconds", telegraphSeconds, kSeconds);
  v.Field("reach", reach, engine::NumberRange{0, 100});
  v.Field("viewMargin", viewMargin, engine::NumberRange{0, 20});
  v.Field("chargeSpeed", chargeSpeed, engine::NumberRange{0, 100});
  v.Field("chargeSeconds", chargeSeconds, kSeconds);
  v.Field("spit", spit, engine::Needs<EliteSpit>{});
  // The shot template is demanded only of an elite that spits; the others may leave it empty.
  if (attack == EliteMove::Spit) v.NeedsTemplate("spit", spit, "the shots of its spit");
  v.Field("spitCount", spitCount, engine::NumberRange{1, 32});
  v.Field("spitFanDegrees", spitFanDegrees, engine::NumberRange{0, 360});
  v.Field("shieldSeconds", shieldSeconds, kSeconds);
  v.Field("shieldDamageFactor", shieldDamageFactor, engine::NumberRange{0, 1});
  v.Field("chest", chest, engine::Needs<EliteChest>{});
  v.NeedsTemplate("chest", chest, "the chest it drops when killed");
  v.NeedsComponent<Enemy>();
  v.LooksUp(kCrystal);
  v.NeedsSingleton<ObjectPool>();
}

// A reused elite would otherwise keep the phase, the dropped flag and the visible children of its
// last life. The first attack waits a full cooldown.
void EliteAttack::OnEnable() {
  phase_ = Phase::Walking;
  phaseLeft_ = cooldownSeconds;
  dropped_ = false;
  ShowChild(kTelegraphChild, false);
  ShowChild(kShieldChild, false);
  ShowChild(kOutlineChild, true);
}

void EliteAttack::Start() { enemy_ = object().GetComponent<Enemy>(); }

void EliteAttack::Update() {
  if (!SK_EXPECT(enemy_, "an elite without its Enemy")) return;
  if (enemy_->dying()) {
    // Dying lasts more than one update, and the flag keeps the chest and the kill report to one
    // each.
    if (!dropped_) DropChest();
    return;
  }
  switch (phase_) {
    case Phase::Walking: Walk(); break;
    case Phase::Telegraphing: Telegraph(); break;
    case Phase::Acting: Act(); break;
  }
}

void EliteAttack::Walk() {
  phaseLeft_ -= engine().time().dt();
  // The countdown keeps running below 0 while the elite is too far away or out of view, so it
  // telegraphs on the first frame that meets both conditions.
  if (phaseLeft_ > 0 || ToCrystal().Length() > reach || !InView()) return;
  phase_ = Phase::Telegraphing;
  phaseLeft_ = telegraphSeconds;
  // Fixed here for the whole attack: what moves during the telegraph no longer changes the aim.
  chargeDirection_ = ToCrystal().Normalized();
  ShowChild(kTelegraphChild, true);
}

void EliteAttack::Telegraph() {
  // Zero velocity on each frame of the telegraph keeps the elite standing.
  Hold({});
  phaseLeft_ -= engine().time().dt();
  if (engine::SceneObject* telegraph = object().FindChild(kTelegraphChild)) {
    // With telegraphSeconds 1 and 0.25 s left, grown is 0.75 and the scale 0.4 + 0.6 * 0.75 =
    // 0.85. The max stops it at full size when the last frame overshoots.
    const float grown = 1 - std::max(phaseLeft_, 0.0f) / telegraphSeconds;
    const float scale = kTelegraphStartScale + (1 - kTelegraphStartScale) * grown;
    telegraph->SetLocalScale({scale, scale, 1});
    // The telegraph is drawn pointing up; it turns to the crystal, whatever the elite's own turn.
    const float degrees = std::atan2(chargeDirection_.y, chargeDirection_.x) * 180 / std::numbers::pi_v<float>;
    // The angle counts from the x axis, while the drawing points along y. A crystal straight to
    // the right gives 0 degrees, so the telegraph turns to -90.
    telegraph->SetRotation(degrees - 90);
  }
  if (phaseLeft_ > 0) return;
  ShowChild(kTelegraphChild, false);
  BeginAct();
}

void EliteAttack::BeginAct() {
  phase_ = Phase::Acting;
  switch (attack) {
    case EliteMove::Charge: phaseLeft_ = chargeSeconds; break;
    // All shots leave at once, and the countdown of 0 makes the next update's Act end the phase.
    case EliteMove::Spit:
      SpitFan();
      phaseLeft_ = 0;
      break;
    case EliteMove::ShieldWall:
      // The Acting phase itself lowers DamageTakenFactor; the child only shows it.
      phaseLeft_ = shieldSeconds;
      ShowChild(kShieldChild, true);
      break;
  }
}

void EliteAttack::Act() {
  if (attack == EliteMove::Charge) Hold(chargeDirection_ * chargeSpeed);
  phaseLeft_ -= engine().time().dt();
  if (phaseLeft_ <= 0) EndAct();
}

void EliteAttack::EndAct() {
  // Runs after every kind of move; for a charge or a spit the shield is already hidden.
  ShowChild(kShieldChild, false);
  phase_ = Phase::Walking;
  phaseLeft_ = cooldownSeconds;
}

void EliteAttack::SpitFan() {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(spit, "a spitting elite without its spit")) return;
  const float aim = std::atan2(chargeDirection_.y, chargeDirection_.x);
  const float fan = spitFanDegrees * std::numbers::pi_v<float> / 180;
  for (std::int32_t i = 0; i < spitCount; ++i) {
    // Spreads the shots evenly from -0.5 to 0.5 of the fan: five shots over 40 degrees fly at -20,
    // -10, 0, 10 and 20 degrees from the aim. A single shot goes straight, which also avoids
    // dividing by 0.
    const float share = spitCount > 1 ? static_cast<float>(i) / static_cast<float>(spitCount - 1) - 0.5f : 0;
    const float angle = aim + fan * share;
    engine::SceneObject& shot = pool->GetObject(*spit);
    shot.SetPosition(object().position());
    if (auto* flight = shot.GetComponent<EliteSpit>()) flight->Launch({std::cos(angle), std::sin(angle)});
  }
}

void EliteAttack::DropChest() {
  dropped_ = true;
  // Leaving the phase here ends a shield wall or telegraph cut short by death, so the state
  // queries no longer report it.
  phase_ = Phase::Walking;
  ShowChild(kTelegraphChild, false);
  ShowChild(kShieldChild, false);
  // Reported ahead of the checks below, so the kill counts even when no chest can be dropped.
  RunStatistics::ReportEliteKilled();
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(chest, "an elite without its chest")) return;
  pool->GetObject(*chest).SetPosition(object().position());
}

void EliteAttack::ShowChild(std::string_view name, bool shown) {
  if (engine::SceneObject* child = object().FindChild(name)) child->SetActive(shown);
}

engine::Vec2 EliteAttack::ToCrystal() const {
  const engine::SceneObject* crystal = engine::FindAtPath(kCrystal, *this);
  if (!crystal) return {};
  return (crystal->position() - object().position()).xy();
}

// Inside the main camera's view by the margin (a scene without a camera shows everything).
bool EliteAttack::InView() const {
  const engine::Camera* camera = engine::Camera::main(object().world());
  if (!camera) return true;
  const engine::Vec2 viewport = engine().viewport();
  // The orthographic size is half the view's height. At size 5, a 1920 by 1080 viewport and margin
  // 1.5, the elite must be within about 7.39 units sideways and 3.5 up or down. A viewport without
  // height counts as square.
  const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1;
  const engine::Vec3 offset = object().position() - camera->object().position();
  return std::abs(offset.x) <= camera->orthographicSize * aspect - viewMargin &&
         std::abs(offset.y) <= camera->orthographicSize - viewMargin;
}

void EliteAttack::Hold(engine::Vec2 velocity) {
  if (auto* body = object().GetComponent<engine::RigidBody>()) body->velocity = velocity;
}

}  // namespace game
