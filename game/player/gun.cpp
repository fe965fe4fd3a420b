#include "game/player/gun.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/contract.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/core/volley_ranges.h"
#include "game/player/aim_assist.h"
#include "game/player/bullet.h"
#include "game/player/player.h"
#include "game/player/reload_bar.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"
#include "game/settings/game_settings.h"

namespace game {

namespace {
// The pulse of the gun and of the clip display on each volley.
constexpr float kPulseScale = 0.85f;
constexpr float kPulseSeconds = 0.15f;

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Positive angles turn from +x towards +y.
engine::Vec2 Rotated(engine::Vec2 v, float degrees) {
  const float radians = degrees / kDegreesPerRadian;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Gun::Describe(engine::FieldVisitor& v) {
  v.Field("shootJoy", shootJoy);
  v.Field("bulletNum", bulletNum, kClipRounds);
  v.Field("bullet", bullet, engine::Needs<子弹>{});
  v.Field("extraFireCD", extraFireCD);
  v.Field("health", health);
  v.Field("shootCD", shootCD);
  v.Field("fillTime", fillTime);
  v.Field("fullBulletNum", fullBulletNum, kClipRounds);
  v.Field("multiBulletNum", multiBulletNum, kVolleyFan);
  v.Field("fireAngle", fireAngle);
  v.Field("offsetAngle", offsetAngle);
  v.Field("fireNum", fireNum, kVolleyShots);
  v.Field("damage", damage);
  v.Field("bulletScale", bulletScale);
  v.Field("distance", distance);
  v.Field("across", across);
  v.Field("thunderProba", thunderProba);
  v.Field("whiteProba", whiteProba);
  v.Field("blackProba", blackProba);
  v.Field("fireProba", fireProba);
  v.Field("iceProba", iceProba);
  v.Field("thunderDamage", thunderDamage);
  v.Field("whiteDamage", whiteDamage);
  v.Field("blackDamage", blackDamage);
  v.Field("fireMax", fireMax);
  v.Field("iceDamageRate", iceDamageRate);
  v.Field("isThunderToFire", isThunderToFire);
  v.Field("isFireToThunder", isFireToThunder);
  v.Field("isBalckToWhite", isBalckToWhite);
  v.Field("isIceBuffBlack", isIceBuffBlack);
  v.Field("isIceToWhite", isIceToWhite);
  v.Field("extraThunderNum", extraThunderNum, kExtraStrikes);
  v.Field("extraBlackScale", extraBlackScale);
  v.Field("isGambler", isGambler);
  v.Field("bulletList", bulletList, engine::Needs<子弹>{});
  v.NeedsChildren(1, "the muzzle, where bullets leave");
  v.NeedsSingleton<ObjectPool>();
  v.LooksUp(kCrystalBase);
  v.LooksUp(kClipLabel);
  v.LooksUp(kShotCue);
  v.LooksUp(kShootJoystick);
  v.LooksUp(kReloadBar);
}

void Gun::Start() {
  if (炮塔槽* base = engine::FindAtPath(kCrystalBase, *this)) base->health = HeatLadder::CrystalHealth(health);
  // The clip starts full unless the scene data (a dump read back) says how full it is.
  if (bulletNum == 0) bulletNum = fullBulletNum;
  bulletNumTex = engine::FindAtPath(kClipLabel, *this);
  shootAud = engine::FindAtPath(kShotCue, *this);
  if (!shootJoy) shootJoy = engine::FindAtPath(kShootJoystick, *this);
}

void Gun::Update() {
  Turn(StickValue());
  if (Player* player = Player::Instance()) object().SetPosition(player->object().position());
  Shoot();
}

void Gun::Shoot() {
  const engine::Vec2 stick = StickValue();
  mousePos = engine().MouseWorld().xy();
  Aim(stick);
  CountDown();
  if (TriggerHeld(stick) && timer == 0 && bulletNum >= 1) StartVolley();
  const engine::InputState& input = engine().input();
  if (bulletNum <= 0 || input.GetActionDown(engine::InputAction::Reload) || input.GetPadActionDown(engine::PadAction::Reload)) Reload();
}

engine::Sequence Gun::Fire() {
  const int centre = multiBulletNum / 2;
  for (int shot = 0; shot < fireNum; ++shot) {
    for (int i = 0; i < multiBulletNum; ++i) LaunchBullet(i, centre);
    if (shootAud) shootAud->Play();
    co_await engine::WaitSeconds(extraFireCD);
  }
}

engine::Sequence Gun::ScaleChange(engine::ObjectRef obj) {
  engine::TweenSystem& tweens = engine().tweens();
  tweens.Scale(*obj, kPulseScale, kPulseSeconds);
  co_await engine::WaitSeconds(kPulseSeconds);
  if (obj) tweens.Scale(*obj, 1, kPulseSeconds);
}

bool Gun::IsMobile() {
  Player* player = Player::Instance();
  return player && player->isMobile;
}

// A gamepad's right stick drives the shoot joystick, hidden or not; in mouse-and-keyboard play it
// takes over from the mouse while it is pushed.
engine::Vec2 Gun::StickValue() const { return shootJoy ? shootJoy->value() : engine::Vec2{}; }

bool Gun::StickAims(engine::Vec2 stick) { return IsMobile() || stick != engine::Vec2{}; }

// Touch play only: a gamepad's stick in mouse-and-keyboard play aims as it is.
engine::Vec2 Gun::StickDirection(engine::Vec2 stick) const {
  const engine::Vec2 aim = stick.Normalized();
  if (aim == engine::Vec2{} || !IsMobile() || !shootJoy || !GameSettings::TouchAimAssist(engine().settings())) return aim;
  const auto* assist = shootJoy->object().GetComponent<AimAssist>();
  return assist && assist->enabled() ? assist->Assisted(object().position().xy(), aim) : aim;
}

// The gun's art points along its local y axis; a zero aim keeps the rotation.
void Gun::Turn(engine::Vec2 stick) {
  const engine::Vec2 aim = StickAims(stick) ? StickDirection(stick) : dir;
  if (aim == engine::Vec2{}) return;
  object().SetRotation(std::atan2(aim.y, aim.x) * kDegreesPerRadian - 90);
}

void Gun::Aim(engine::Vec2 stick) {
  if (StickAims(stick)) {
    if (stick.x != 0 || stick.y != 0) dir = StickDirection(stick);
    return;
  }
  dir = (mousePos - object().position().xy()).Normalized();
}

void Gun::CountDown() {
  if (timer == 0) return;
  timer -= engine().time().dt();
  if (timer <= 0) timer = 0;
}

// Touch: the shoot joystick pushed off both axes. Mouse: the left button held.
bool Gun::TriggerHeld(engine::Vec2 stick) const {
  if (IsMobile()) return stick.x != 0 && stick.y != 0;
  return engine().input().GetMouseButton(0) || stick != engine::Vec2{};
}

void Gun::StartVolley() {
  StartSequence(ScaleChange(object().ref()));
  --bulletNum;
  if (bulletNumTex) {
    bulletNumTex->text = std::to_string(bulletNum);
    StartSequence(ScaleChange(bulletNumTex->object().ref()));
  }
  StartSequence(Fire());
  timer = shootCD;
}

void Gun::Reload() {
  bulletNum = 0;
  if (装弹条* bar = engine::FindAtPath(kReloadBar, *this)) bar->Fill(object(), fillTime);
}

// A gambler with an empty list fires its plain bullet; a gun without any template fires nothing.
const engine::SceneObject* Gun::PickTemplate() const {
  if (!isGambler || bulletList.empty()) return bullet.get();
  const int count = static_cast<int>(bulletList.size());
  return bulletList[engine().random().Range(0, count)].get();
}

void Gun::LaunchBullet(int index, int centre) {
  engine::Random& random = engine().random();
  const engine::SceneObject* prefab = PickTemplate();
  ObjectPool* pool = ObjectPool::Instance();
  const engine::SceneObject* muzzle = object().child(0);
  if (!prefab) return;  // a gun without a template fires nothing
  // A template that is no bullet is never taken: its copy would stay out of the pool for good.
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(muzzle, "no muzzle child on the gun") ||
      !SK_EXPECT(prefab->GetComponent<子弹>(), "the bullet template \"" + prefab->name() + "\" has no 子弹"))
    return;
  engine::SceneObject& copy = pool->GetObject(*prefab);
  copy.SetPosition(muzzle->position());

  float angle = fireAngle * static_cast<float>(index - centre) + random.Range(-offsetAngle, offsetAngle);
  // An even fan is shifted by half the bullet count in degrees, not by half the fan angle.
  if (multiBulletNum % 2 == 0) angle += static_cast<float>(multiBulletNum / 2);

  子弹* shot = copy.GetComponent<子弹>();
  shot->Move(Rotated(dir, angle), damage, bulletScale, across, distance);
  shot->isThunder = Proc(thunderProba);
  shot->isWhite = Proc(whiteProba);
  shot->isBlack = Proc(blackProba);
  shot->isFire = Proc(fireProba);
  shot->isIce = Proc(iceProba);
}

bool Gun::Proc(float chancePercent) const {
  return ChanceCovers(chancePercent, engine().random().Range(1, 101));
}

}  // namespace game
