#pragma once
// The player's weapon and the holder of every weapon statistic of the run. Each frame it follows
// the player, turns towards the aim, counts down its cooldown and, while the trigger is held and
// the clip is not empty, fires a volley: `fireNum` shots `extraFireCD` seconds apart, each a fan
// of `multiBulletNum` pooled bullets. An empty clip, or the R key, hands the reload to the
// reload bar. Upgrade cards change the statistics during the run; bullets, halos, black holes
// and enemies read them.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_cue.h"
#include "engine/engine.h"
#include "engine/scene/scene_path.h"
#include "engine/scene/singleton.h"
#include "engine/sequence/sequence_waits.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text_label.h"

namespace game {

class 炮塔槽;
class 装弹条;

class Gun : public engine::Behaviour {
  ENGINE_COMPONENT(Gun)
 public:
  engine::Ref<engine::Joystick> shootJoy;
  // The clip count: volleys left before a reload.
  std::int32_t bulletNum = 0;
  engine::TemplateRef bullet;
  // Seconds between the shots of a volley.
  float extraFireCD = 0;
  // The crystal's starting health for this character.
  std::int32_t health = 30;
  float shootCD = 0;
  float fillTime = 0;
  std::int32_t fullBulletNum = 0;
  std::int32_t multiBulletNum = 0;
  // Degrees between neighbouring bullets of a fan.
  float fireAngle = 0;
  // Largest random deviation of each bullet, degrees.
  float offsetAngle = 0;
  std::int32_t fireNum = 0;
  float damage = 0;
  float bulletScale = 0;
  float distance = 0;
  std::int32_t across = 0;
  // Chances in percent that a bullet carries each element.
  float thunderProba = 0;
  float whiteProba = 0;
  float blackProba = 0;
  float fireProba = 0;
  float iceProba = 0;
  float thunderDamage = 0;
  float whiteDamage = 0;
  float blackDamage = 0;
  std::int32_t fireMax = 0;
  // Damage of a frost shard as a multiple of `damage`.
  float iceDamageRate = 0;
  bool isThunderToFire = false;
  bool isFireToThunder = false;
  bool isBalckToWhite = false;
  bool isIceBuffBlack = false;
  bool isIceToWhite = false;
  std::int32_t extraThunderNum = 0;
  float extraBlackScale = 0;
  // Each bullet's template is drawn from `bulletList`.
  bool isGambler = false;
  std::vector<engine::TemplateRef> bulletList;

  // Scene objects the gun looks up.
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};
  static constexpr engine::ScenePath<engine::TextLabel> kClipLabel{"Canvas/操作面板/子弹显示"};
  static constexpr engine::ScenePath<engine::AudioCue> kShotCue{"音乐/射击1"};
  static constexpr engine::ScenePath<engine::Joystick> kShootJoystick{"Canvas/操作面板/射击摇杆"};
  static constexpr engine::ScenePath<装弹条> kReloadBar{"Canvas/操作面板/装弹条"};

  // The chosen character's gun: null until a character is chosen, like Player::Instance().
  static Gun* Instance() { return engine::Instance<Gun>(); }
  // Whether a chance in percent covers a roll of 1..100: 100 or more always, 0 or less never,
  // and a fractional chance works as its whole part.
  static bool ChanceCovers(float chancePercent, int roll) { return chancePercent >= static_cast<float>(roll); }

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void Shoot();
  engine::Sequence Fire();
  engine::Sequence ScaleChange(engine::ObjectRef obj);

 private:
  // The player's control mode: touch (the shoot joystick) or mouse.
  static bool IsMobile();
  // The shoot joystick's deflection (touch, or a gamepad's right stick).
  engine::Vec2 StickValue() const;
  // Whether the stick, not the mouse, aims: always on touch devices, while pushed otherwise.
  static bool StickAims(engine::Vec2 stick);
  // The pushed stick's direction, turned by the touch aim assist when the player has it on.
  engine::Vec2 StickDirection(engine::Vec2 stick) const;
  void Turn(engine::Vec2 stick);
  void Aim(engine::Vec2 stick);
  void CountDown();
  bool TriggerHeld(engine::Vec2 stick) const;
  void StartVolley();
  void Reload();
  const engine::SceneObject* PickTemplate() const;
  void LaunchBullet(int index, int centre);
  // Draws a roll of 1..100 for the chance.
  bool Proc(float chancePercent) const;

  engine::Ref<engine::AudioCue> shootAud;
  engine::Vec2 mousePos;
  // Aim direction, unit length or zero.
  engine::Vec2 dir;
  engine::Ref<engine::TextLabel> bulletNumTex;
  // Seconds left before the next volley may start; 0 = ready.
  float timer = 0;
};

}  // namespace game
