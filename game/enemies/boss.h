#pragma once
// The boss, the run's last opponent. The crystal base releases it at the boss mark: it switches
// the music to its own, roars, stops the regular spawner, grows in and shows its health bar
// across the top. It never walks: every `attackCD` seconds (the first after 5 s) it either
// shrinks away and reappears at one of four arena edges, or summons a fresh enemy where it
// stands. It burns, freezes and is struck by thunder like any enemy (`Afflicted`), but is never
// knocked back; hits shake it instead. Two seconds after the killing hit it is removed and the
// win menu shows.

#include <cstdint>
#include <vector>

#include "engine/scene/scene_path.h"
#include "game/enemies/afflicted.h"

namespace game {

class Boss : public Afflicted {
  ENGINE_COMPONENT(Boss)
 public:
  // The first attack comes this long after the arrival.
  static constexpr float kFirstAttackSeconds = 5;
  static constexpr float kGrowInSeconds = 2.5f;
  // A teleport: shrinking away, waiting, growing back at the new edge.
  static constexpr float kVanishSeconds = 2;
  static constexpr float kReappearSeconds = 1;
  // One attack in this many is a teleport (a draw in [1, kAttackDrawEnd) equal to 1).
  static constexpr int kAttackDrawEnd = 4;
  // Summons draw among the first this many entries of `enemys`.
  static constexpr int kSummonKinds = 4;
  // Hits: the shake, and where the numbers show (below the boss, spread twice as wide).
  static constexpr float kShakeSeconds = 0.05f;
  static constexpr float kShakeStrength = 0.15f;
  static constexpr engine::Vec3 kNumberOffset{0, -3.75f, 0};
  static constexpr engine::Vec2 kNumberSpread{0.7f, 0.35f};
  // The killing hit's two shrinks, and the time until the win.
  static constexpr float kDeathShrinkSeconds = 2;
  static constexpr float kDeathSecondShrinkSeconds = 0.8f;
  static constexpr float kDeathSeconds = 2;
  // The bar's child that carries the fill image.
  static constexpr std::size_t kBarFillChild = 1;

  // The four edges a teleport lands on: position and rotation about z.
  struct Edge {
    engine::Vec3 position;
    float rotation;
  };
  static constexpr Edge kEdges[4] = {
      {{10.9f, 0, 0}, -90}, {{-10.9f, 0, 0}, 90}, {{0, 6.75f, 0}, 0}, {{0, -6.75f, 0}, 180}};

  static constexpr engine::ScenePath<engine::AudioCue> kBossMusic{"音乐/bossbgm"};
  static constexpr engine::ScenePath<engine::AudioCue> kGameMusic{"音乐/游戏bgm"};
  static constexpr engine::ScenePath<engine::AudioCue> kRoar{"音乐/吼叫"};
  // The regular spawner; a scene without it has nothing to stop.
  static constexpr std::string_view kRegularSpawner = "敌人生成器";

  engine::ObjectRef winMenu;
  float attackCD = 0;
  std::vector<engine::TemplateRef> enemys;
  engine::ObjectRef bar;
  // Shown at the new edge as the boss reappears there (pooled; its animation gives it back).
  engine::TemplateRef teleportEffect;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Hurt(engine::Vec3 dir, float force, float damage, engine::Color color,
            DamageSource source = DamageSource::Bullet) override;
  engine::Sequence BossAttack();
  engine::Sequence Death();

  // Endless: the fallen boss leaves the field without the win menu, and comes back later
  // `strength` times as tough, from where it first stood, as it arrived the first time.
  void PutAway();
  void Return(float strength);

  // The edge of the last teleport, 1 to 4; 0 before the first.
  std::int32_t lastEdge() const { return recordNum; }
  float attackTimer() const { return timer; }

 private:
  void Arrive();
  void StopRegularSpawner();
  void CountDownAttack();
  void ShowHealth();
  void Summon();
  void AppearAt(int edge);
  void Die();

  float timer = kFirstAttackSeconds;
  std::int32_t recordNum = 0;
  // The scene's health before the Heat and a return scale it; below 0 until the first arrival.
  float plainHealth_ = -1;
  float strength_ = 1;
  // Where and how large it first arrived, for a return.
  engine::Vec3 arrivalPosition_{};
  float arrivalRotation_ = 0;
  float arrivalScale_ = 1;
};

}  // namespace game
