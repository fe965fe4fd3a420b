#pragma once
// A turret: a stationary gun the player gains during a run, built by a build card on a slot of
// the crystal, or left behind for a few seconds by the Engineer's kills. It locks on to the first
// enemy its range reports, turns to it and fires volleys of pooled bullets with recoil, gains a
// point of experience per volley and levels up: its own statistics grow, and the build card
// bonus on its object is applied to the player once more. Each turret keeps a level label on the
// interface and shows a banner at each level-up.

#include <cstdint>

#include "engine/audio/audio_cue.h"
#include "engine/physics/trigger_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 炮塔 : public engine::Behaviour {
  ENGINE_COMPONENT(炮塔)
 public:
  // Seconds between the shots of a volley.
  static constexpr float kShotSpacing = 0.03f;
  // The squash of each volley: scale and seconds each way.
  static constexpr float kSquashScale = 0.85f;
  static constexpr float kSquashSeconds = 0.15f;
  // Recoil: seconds out and back.
  static constexpr float kRecoilOutSeconds = 0.1f;
  static constexpr float kRecoilBackSeconds = 0.2f;
  // A new turret pops up over this many seconds.
  static constexpr float kPopSeconds = 0.5f;
  // The level-up particle appears this far below the turret.
  static constexpr float kParticleDrop = 0.45f;
  // An engineer build lasts this long, then shrinks away and is gone shortly after.
  static constexpr float kEngineBuildSeconds = 5;
  static constexpr float kVanishSeconds = 0.5f;
  static constexpr float kVanishDestroySeconds = 0.6f;

  static constexpr engine::ScenePath<engine::SceneObject> kCanvas{"Canvas"};
  static constexpr engine::ScenePath<engine::SceneObject> kBannerHolder{"Canvas/升级提示"};
  static constexpr engine::ScenePath<engine::AudioCue> kShotCue{"音乐/射击1"};
  static constexpr engine::ScenePath<engine::AudioCue> kLevelUpCue{"音乐/炮塔升级"};

  bool isEngineBuild = false;
  engine::TemplateRef levelText;
  engine::TemplateRef levelParticle;
  engine::TemplateRef bullet;
  engine::TemplateRef levelUpShow;
  // Experience per level: the next level needs levelUpScale × level.
  float levelUpScale = 0;
  float maxExp = 0;
  float exp = 0;
  std::int32_t level = 1;
  float fireBack = 0;
  float damage = 0;
  float shootCD = 0;
  float bulletScale = 0;
  float bulletDistance = 0;
  std::int32_t bulletAcross = 0;
  std::int32_t multiBulletNum = 0;
  // Degrees between neighbouring bullets of a fan.
  float fireAngle = 0;
  std::int32_t fireNum = 0;
  // Growth per level.
  float damageBuff = 0;
  float shootCDBuff = 0;
  float bulletScaleBuff = 0;
  // Kept beside the other bonuses; penetration does not grow.
  std::int32_t bulletAcrossBuff = 0;
  std::int32_t multiBulletNumBuff = 0;
  std::int32_t fireNumBuff = 0;
  // Every bullet of the turret carries these elements.
  bool isThunder = false;
  bool isWhite = false;
  bool isBlack = false;
  bool isFire = false;
  bool isIce = false;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::TriggerCollider& other) override;
  // The range is searched only while the turret has no target.
  bool WantsStays() const override { return !enemy; }

  void Shoot();
  engine::Sequence Fire();
  engine::Sequence ScaleChange(engine::ObjectRef obj);
  engine::Sequence FireBack();
  engine::Sequence Fade();
  void LevelUp();
  // Up to `target` at once, grown as that many level-ups would have grown it and the player given
  // their bonuses, without their show: for an arena that starts late in a run.
  void GrowTo(std::int32_t target);

  // The current target and aim, for the game's other parts and for tests.
  engine::SceneObject* target() const { return enemy.get(); }
  engine::Vec2 aim() const { return dir; }
  engine::SceneObject* label() const { return leveltext.get(); }

 private:
  void Aim();
  void CountDown();
  void LaunchBullet(int index, int centre);
  void MakeLabel();
  void ShowLevel();
  void Grow();
  void ShowBanner();
  // Unit vector towards the target, or the current aim once the target is gone.
  engine::Vec3 RecoilDirection() const;

  engine::Vec3 startPos;
  engine::Vec2 dir;
  float timer = 0;
  engine::ObjectRef enemy;
  engine::ObjectRef leveltext;
  engine::Ref<engine::AudioCue> shootAud;
  engine::Ref<engine::AudioCue> upAud;
};

}  // namespace game
