#pragma once
// The crystal base on "炮塔阵": the base's health, the experience the orbs bring, the crystal
// level, the gold balance and the end of the run. Each frame it shows the health, levels up
// (pausing the game and opening the card panel, or the skill panel when leaving every fourth
// level), fills the experience bar, runs the game-over slow-down and releases the boss once the
// survival timer reaches the boss mark. The children of its object are the turret build slots.

#include <cstdint>

#include "engine/audio/audio_cue.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"
#include "engine/scene/singleton.h"
#include "engine/sequence/sequence_waits.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/text_label.h"
#include "game/ui/crystal_hurt.h"
#include "game/ui/hurt_flash.h"

namespace game {

class 炮塔槽 : public engine::Behaviour {
  ENGINE_COMPONENT(炮塔槽)
 public:
  // Level-ups happen up to this level, so a run tops out one above it.
  static constexpr std::int32_t kLastLevelUpLevel = 56;
  // Every this many levels the skill panel opens instead of the card panel.
  static constexpr std::int32_t kSkillLevelStep = 4;
  // Experience bar rise, in bar lengths per scaled second.
  static constexpr float kBarRisePerSecond = 0.5f;
  // Game over: seconds of frame time that take the time scale from 1 to 0, the music's pitch
  // drop per scaled second, the menu's fade-in (real seconds) and its music's delay.
  static constexpr float kSlowDownSeconds = 2.5f;
  static constexpr float kPitchDropPerSecond = 0.5f;
  static constexpr float kOverMenuFadeSeconds = 3.5f;
  static constexpr float kOverMusicDelaySeconds = 4.5f;

  engine::ObjectRef boss;
  // Gamepad rumbles, strength 0..1 and seconds: a short one when the crystal is hit, a long one
  // when the boss arrives.
  engine::Vec2 hurtRumble{0.45f, 0.15f};
  engine::Vec2 bossRumble{0.9f, 1.2f};
  std::int32_t level = 0;
  std::int32_t demandEXP = 0;
  // Experience needed to leave the current level: demandEXP + level × (level − 1).
  std::int32_t maxExp = 0;
  // The base's health; a hit never takes it below 0, and a broken crystal takes no more hits.
  std::int32_t health = 0;
  // Experience gathered towards the next level.
  float exp = 0;
  engine::ObjectRef cardSelect;
  engine::ObjectRef skillSelect;
  // Index of the next free build slot among this object's children.
  std::int32_t buildNum = 0;
  bool isOver = false;
  // The boss has fallen (the win menu says so): the crystal takes no more hits or level-ups.
  bool won = false;
  // The game-over panel: a panel alpha, an audio cue, two rows whose first child is a label.
  engine::ObjectRef overMenu;
  // The gold balance in memory, loaded from the store's "Gold".
  std::int32_t Gold = 0;
  // A practice arena (the sandbox, the boss fight, the late game): its runs pay no gold and stay
  // out of the run history.
  bool practice = false;
  // Run-wide shares the stat blocks add (cards, the Forge): of each hit the crystal does not take,
  // added to each orb's experience, to every turret shot's damage and to the run's pay.
  float armour = 0;
  float expGain = 0;
  float turretDamage = 0;
  float goldGain = 0;
  // The part of a hit that armour has left over, taken with the next hits.
  float hitCarry = 0;

  // Scene objects the crystal base looks up. The experience bar's first child carries the bar
  // image.
  static constexpr engine::ScenePath<engine::AudioCue> kLevelUpCue{"音乐/升级"};
  static constexpr engine::ScenePath<engine::AudioCue> kHurtCue{"音乐/扣血"};
  static constexpr engine::ScenePath<engine::AudioCue> kGameMusic{"音乐/游戏bgm"};
  static constexpr engine::ScenePath<engine::TextLabel> kHealthLabel{"Canvas/操作面板/生命值显示"};
  static constexpr engine::ScenePath<engine::SceneObject> kExperienceBar{"Canvas/炮塔填充"};
  static constexpr engine::ScenePath<HurtFlash> kHurtOverlay{"Canvas/扣血"};
  static constexpr engine::ScenePath<CrystalHurt> kCrystal{"水晶"};

  static 炮塔槽* Instance() { return engine::Instance<炮塔槽>(); }
  static std::int32_t ThresholdFor(std::int32_t level, std::int32_t demandEXP);

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void DecreaseHealth(std::int32_t damage);
  // Writes "Gold" as the balance plus the run's pay (RunPay) and returns the pay. Paying again
  // writes the same sum with the pay of that moment, so a run is never paid twice.
  std::int32_t PayOut();
  // What the run pays if it ends now: nothing in a practice arena, else the score with the
  // Forge's gold bonus and the Heat's share (what PayOut writes).
  std::int32_t RunPay() const;
  // The gold a run of this score pays: the score and the gold gained on it.
  std::int32_t PayFor(std::int32_t score) const;
  // What a hit of `damage` takes from the health after armour, keeping the remainder for later.
  std::int32_t DamageAfterArmour(std::int32_t damage);
  // The experience one orb brings.
  float OrbExperience() const { return 1.0f + expGain; }
  static float SurvivalSeconds();
  static std::int32_t RunScore();
  // The hurt pulse of `obj` (the health label).
  engine::Sequence ScaleChange(engine::ObjectRef obj);
  engine::Sequence OverMusic();

 private:
  void ShowHealth();
  void TryLevelUp();
  void RaiseExperienceBar();
  void EndRun();
  void SlowDown();
  void ReleaseBoss();

  engine::FillImage* ExperienceBar();
  // The component at a looked-up path, remembered until its object goes.
  template <class T>
  T* Cached(engine::Ref<T>& cache, const engine::ScenePath<T>& where);
  // Opens the panel of a level-up; false (logged once) when the scene gives none.
  bool OpenLevelUpPanel(engine::ObjectRef& panel, std::string_view field);

  engine::Ref<engine::AudioCue> levelUpAud;
  engine::Ref<engine::AudioCue> hurtAud;
  engine::Ref<engine::TextLabel> healthLabel;
  engine::Ref<engine::FillImage> experienceBar;
  void CloseLevelUpPanels();

  engine::Ref<HurtFlash> hurtOverlay;
  engine::Ref<CrystalHurt> crystalHurt;
  bool bossReleased = false;
  engine::Ref<engine::AudioCue> gameMusic;
};

}  // namespace game
