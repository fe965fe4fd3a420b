/*
 * Runs a turret from target to volley to level-up. A trigger stay supplies the target, Update
 * counts the cooldown down and turns the turret, and Shoot starts sequences that launch the
 * bullets and animate squash and recoil beside the frame updates. Volleys earn the experience that
 * Update turns into levels. The level label lives under the canvas, not under the turret, so the
 * code here moves, scales and destroys it separately.
 */
#include "game/turrets/turret.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/contract.h"
#include "engine/engine.h"
#include "engine/scene/path_lookup.h"
#include "engine/ui/text_label.h"
#include "game/core/object_pool.h"
#include "game/core/volley_ranges.h"
#include "game/enemies/enemy_tags.h"
#include "game/player/bullet.h"
#include "game/player/player.h"
#include "game/progression/build_card.h"
#include "game/progression/crystal_base.h"
#include "game/stats/display_name.h"
#include "game/stats/run_statistics.h"
#include "game/turrets/engineer.h"
#include "game/turrets/level_up_banner.h"
#include "game/turrets/level_up_feed.h"
#include "game/turrets/turret_level_label.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Positive angles turn from +x towards +y.
engine::Vec2 Rotated(engine::Vec2 v, float degrees) {
  const float radians = degrees / kDegreesPerRadian;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}


}  // namespace

void 炮塔::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<DisplayName>();  // the statistics page names the turrets
  v.Field("isEngineBuild", isEngineBuild);
  v.Field("levelText", levelText, engine::Needs<engine::TextLabel, 炮塔等级适应>{});
  v.Field("levelParticle", levelParticle);
  v.Field("bullet", bullet, engine::Needs<子弹>{});
  v.Field("levelUpShow", levelUpShow, engine::Needs<LevelUpBanner>{});
  v.Field("levelUpScale", levelUpScale);
  v.Field("maxExp", maxExp);
  v.Field("exp", exp);
  v.Field("level", level);
  v.Field("fireBack", fireBack);
  v.Field("damage", damage);
  v.Field("shootCD", shootCD);
  v.Field("bulletScale", bulletScale);
  v.Field("bulletDistance", bulletDistance);
  v.Field("bulletAcross", bulletAcross);
  v.Field("multiBulletNum", multiBulletNum, kVolleyFan);
  v.Field("fireAngle", fireAngle);
  v.Field("fireNum", fireNum, kVolleyShots);
  v.Field("damageBuff", damageBuff);
  // The lower bound keeps the divisor in Grow above zero: at -0.9 it is 0.1, which makes the
  // cooldown ten times longer per level.
  v.Field("shootCDBuff", shootCDBuff, engine::NumberRange{-0.9, 100});
  v.Field("bulletScaleBuff", bulletScaleBuff);
  v.Field("bulletAcrossBuff", bulletAcrossBuff);
  v.Field("multiBulletNumBuff", multiBulletNumBuff, kVolleyStep);
  v.Field("fireNumBuff", fireNumBuff, kVolleyStep);
  v.Field("isThunder", isThunder);
  v.Field("isWhite", isWhite);
  v.Field("isBlack", isBlack);
  v.Field("isFire", isFire);
  v.Field("isIce", isIce);
  v.NeedsTemplate("bullet", bullet, "its rounds");
  v.NeedsTemplate("levelText", levelText, "the level label under it");
  v.NeedsTemplate("levelUpShow", levelUpShow, "the banner of a level-up");
  v.NeedsComponent<cardbuff>();
  v.NeedsComponent<engine::TriggerCircle>();
  v.NeedsSingleton<ObjectPool>();
  v.LooksUp(kCanvas);
  v.LooksUp(kBannerHolder);
  v.LooksUp(kShotCue);
  v.LooksUp(kLevelUpCue);
}

// The range asks for its stays instead of tracking every enemy it covers: a target is looked
// for only while there is none.
void 炮塔::OnEnable() {
  if (auto* range = object().GetComponent<engine::TriggerCircle>()) range->SetOnDemand(true);
}

void 炮塔::Start() {
  // A new turret waits one full cooldown with a target before its first volley.
  timer = shootCD;
  startPos = object().position();
  engine().tweens().Scale(object(), object().localScale().x, kPopSeconds).From(0.0f);
  // The threshold is worked out from the level, replacing the value from the data. A levelUpScale
  // of 0 would make it 0, and Update would then level the turret up every frame.
  maxExp = levelUpScale * static_cast<float>(level);
  // The label has to exist before ShowLevel, which does nothing without it. That also lets GrowTo
  // run before this step: the level it set is shown here.
  MakeLabel();
  ShowLevel();
  startPos = object().position();
  shootAud = engine::FindAtPath(kShotCue, *this);
  upAud = engine::FindAtPath(kLevelUpCue, *this);
  if (isEngineBuild) StartSequence(Fade());
  RunStatistics::ReportTurret(*this);
}

void 炮塔::Update() {
  if (enemy) {
    Shoot();
    Aim();
  }
  // At most one level is gained per frame, because LevelUp sets exp back to 0.
  if (exp >= maxExp) LevelUp();
  // Clearing the target makes WantsStays true again, so the range looks for the next enemy.
  if (enemy && !enemy->activeInHierarchy()) enemy = {};
}

// The first enemy reported while the turret is idle becomes its target, and stays it until it is
// inactive; bosses are never targeted.
void 炮塔::OnTriggerStay(engine::TriggerCollider& other) {
  engine::SceneObject& candidate = other.object();
  if (!candidate.CompareTag(kEnemyTag) || enemy || !candidate.activeInHierarchy()) return;
  enemy = candidate.ref();
}

// Update calls this only while there is a target, so the cooldown stands still in between: a
// turret that loses its target with 0.4 s left waits those 0.4 s once it has a new one.
void 炮塔::Shoot() {
  CountDown();
  if (timer == 0 && enemy) {
    StartSequence(ScaleChange(object().ref()));
    StartSequence(Fire());
    timer = shootCD;
  }
}

void 炮塔::CountDown() {
  if (timer == 0) return;
  timer -= engine().time().dt();
  // Snapping to exactly zero is what makes the equality tests here and in Shoot work.
  if (timer <= 0) timer = 0;
}

// The turret's art points along its local x axis; a zero aim keeps the rotation.
void 炮塔::Aim() {
  dir = (enemy->position() - object().position()).Normalized().xy();
  if (dir != engine::Vec2{}) object().SetRotation(std::atan2(dir.y, dir.x) * kDegreesPerRadian);
}

// A volley gives one point of experience however many bullets it has. With fireNum 3 the shots
// leave at about 0, 0.03 and 0.06 s, and dir is read at each launch, so later shots follow a
// moving target.
engine::Sequence 炮塔::Fire() {
  const int centre = multiBulletNum / 2;
  exp += 1;
  for (int shot = 0; shot < fireNum; ++shot) {
    for (int i = 0; i < multiBulletNum; ++i) LaunchBullet(i, centre);
    StartSequence(FireBack());
    if (shootAud) shootAud->Play();
    co_await engine::WaitSeconds(kShotSpacing);
  }
}

void 炮塔::LaunchBullet(int index, int centre) {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(bullet, "no bullet template")) return;
  engine::SceneObject& copy = pool->GetObject(*bullet);
  copy.SetPosition(object().position());
  // With fireAngle 10, three bullets have centre 1 and go to -10, 0 and 10 degrees from the aim.
  // Four have centre 2 and start as -20, -10, 0 and 10; the shift below adds 2, giving -18, -8, 2
  // and 12.
  float angle = fireAngle * static_cast<float>(index - centre);
  // An even fan is shifted by half the bullet count in degrees, not by half the fan angle.
  if (multiBulletNum % 2 == 0) angle += static_cast<float>(multiBulletNum / 2);
  子弹* shot = copy.GetComponent<子弹>();
  if (!SK_EXPECT(shot, "the bullet template has no 子弹")) return;
  const 炮塔槽* base = 炮塔槽::Instance();
  // The base's bonus is applied at launch and not stored, so it reaches turrets already standing:
  // damage 10 with a turretDamage of 0.2 gives 12.
  const float shotDamage = base ? damage * (1 + base->turretDamage) : damage;
  shot->Move(Rotated(dir, angle), shotDamage, bulletScale, bulletAcross, bulletDistance);
  shot->source = DamageSource::Turret;
  // The flags are written even when false, because a pooled bullet may still carry the elements of
  // an earlier shot.
  shot->isThunder = isThunder;
  shot->isWhite = isWhite;
  shot->isBlack = isBlack;
  shot->isFire = isFire;
  shot->isIce = isIce;
}

// The scales are absolute, 0.85 and then 1, so turret and label are expected to rest at scale 1.
// The references are tested again after the wait because either object may be gone by then.
engine::Sequence 炮塔::ScaleChange(engine::ObjectRef obj) {
  if (obj) engine().tweens().Scale(*obj, kSquashScale, kSquashSeconds);
  if (leveltext) engine().tweens().Scale(*leveltext, kSquashScale, kSquashSeconds);
  co_await engine::WaitSeconds(kSquashSeconds);
  if (obj) engine().tweens().Scale(*obj, 1, kSquashSeconds);
  if (leveltext) engine().tweens().Scale(*leveltext, 1, kSquashSeconds);
}

engine::Vec3 炮塔::RecoilDirection() const {
  if (enemy) return (enemy->position() - object().position()).Normalized();
  return {dir.x, dir.y, 0};
}

engine::Sequence 炮塔::FireBack() {
  const engine::Vec3 d = RecoilDirection();
  // The recoil is measured from startPos, not from the present position. Shots follow 0.03 s apart
  // while one recoil takes 0.1 s out, so measuring from the present position would let the turret
  // drift.
  engine().tweens().Move(object(), startPos - d * fireBack, kRecoilOutSeconds);
  if (leveltext) engine().tweens().Move(*leveltext, object().position() - d * fireBack, kRecoilOutSeconds);
  co_await engine::WaitSeconds(kRecoilOutSeconds);
  engine().tweens().Move(object(), startPos, kRecoilBackSeconds);
  if (leveltext) engine().tweens().Move(*leveltext, startPos, kRecoilBackSeconds);
}

void 炮塔::LevelUp() {
  // The level is raised first because the new threshold and the label are worked out from it. With
  // levelUpScale 10, level 2 comes after 10 volleys and level 3 after 20 more.
  ++level;
  RunStatistics::ReportTurret(*this);
  exp = 0;
  maxExp = levelUpScale * static_cast<float>(level);
  ShowLevel();
  if (levelParticle) object().world().Instantiate(*levelParticle, object().position() + engine::Vec3{0, -kParticleDrop, 0}, 0);
  if (upAud) upAud->Play();
  Grow();
  if (auto* bonus = object().GetComponent<cardbuff>()) bonus->Effect(false);
  ShowBanner();
}

// Going from level 1 to 5 applies four growths and four bonuses. A target at or below the present
// level grows nothing but still resets exp.
void 炮塔::GrowTo(std::int32_t target) {
  cardbuff* bonus = object().GetComponent<cardbuff>();
  for (; level < target; ++level) {
    Grow();
    if (bonus) bonus->Effect(false);
  }
  exp = 0;
  maxExp = levelUpScale * static_cast<float>(level);
  ShowLevel();
  RunStatistics::ReportTurret(*this);
}

// Growth compounds: damage 10 with a damageBuff of 0.5 becomes 15, then 22.5. A shootCDBuff of
// 0.25 divides the cooldown by 1.25, so 1 s becomes 0.8 and then 0.64.
void 炮塔::Grow() {
  damage *= damageBuff + 1;
  multiBulletNum += multiBulletNumBuff;
  shootCD *= 1 / (shootCDBuff + 1);
  bulletScale *= bulletScaleBuff + 1;
  fireNum += fireNumBuff;
}

// The banner runs its own sequence, so it fades and goes even when its turret is gone first.
void 炮塔::ShowBanner() {
  engine::SceneObject* holder = engine::FindAtPath(kBannerHolder, *this);
  // A scene without the holder just shows no banner; the level-up itself is already complete, as
  // LevelUp calls this last.
  if (!SK_EXPECT(levelUpShow, "no level-up banner template") || !holder) return;
  engine::SceneObject& banner = object().world().Instantiate(*levelUpShow, holder);
  banner.SetRotation(0);
  if (auto* feed = holder->GetComponent<LevelUpFeed>())
    feed->Add(banner);
  else
    banner.SetPosition({0, 0, 0});
  if (auto* show = banner.GetComponent<LevelUpBanner>()) show->StartSequence(show->ScaleShow());
}

// Without a canvas or template leveltext stays null, which is why its users test it first.
void 炮塔::MakeLabel() {
  engine::SceneObject* canvas = engine::FindAtPath(kCanvas, *this);
  if (!SK_EXPECT(levelText, "no level label template") || !canvas) return;
  engine::SceneObject& label = object().world().Instantiate(*levelText, object().position(), 0, canvas);
  label.SetSiblingIndex(0);
  leveltext = label.ref();
}

void 炮塔::ShowLevel() {
  if (!leveltext) return;  // the label is made at the first step
  if (auto* text = leveltext->GetComponent<engine::TextLabel>()) text->text = "Lv" + std::to_string(level);
}

engine::Sequence 炮塔::Fade() {
  Player* player = Player::Instance();
  if (Engineer* engineer = player ? player->object().GetComponent<Engineer>() : nullptr) {
    // The level is assigned without Grow, so it sets the label and the threshold while damage and
    // the other figures stay as they are. A buildLevel of 0 gives a threshold of 0, which the next
    // Update meets, raising the turret to level 1.
    level = engineer->buildLevel;
    maxExp = levelUpScale * static_cast<float>(level);
    ShowLevel();
    ++engineer->buildLevel;
  }
  co_await engine::WaitSeconds(kEngineBuildSeconds);
  engine().tweens().Scale(object(), 0, kVanishSeconds);
  // The delay of 0.6 s outlasts the 0.5 s shrink, so the tween ends before the turret goes.
  object().world().Destroy(object(), kVanishDestroySeconds);
  if (leveltext) object().world().Destroy(*leveltext, kVanishDestroySeconds);
}

}  // namespace game
