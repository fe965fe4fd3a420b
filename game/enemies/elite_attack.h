#pragma once
// What makes an enemy an elite: beside its `Enemy` it walks in with an outline (its "Outline"
// child) and, every `cooldownSeconds` once it is within `reach` of the crystal and at least
// `viewMargin` inside the main camera's view (so that the player sees it), stops and
// telegraphs its one attack (its "Telegraph" child shows, points at the crystal and grows for
// `telegraphSeconds`), then does it:
//   Charge      a dash at the crystal at `chargeSpeed` for `chargeSeconds`;
//   Spit        a fan of `spitCount` spit shots at the crystal, `spitFanDegrees` wide;
//   ShieldWall  its "Shield" child rises for `shieldSeconds`, and hits do `shieldDamageFactor`
//               of their damage meanwhile.
// When it is killed it drops its `chest`; reaching the crystal drops nothing.

#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/scene_path.h"

namespace game {

class Enemy;

enum class EliteMove { Charge, Spit, ShieldWall };

class EliteAttack : public engine::Behaviour {
  ENGINE_COMPONENT(EliteAttack)
 public:
  static constexpr std::string_view kMoveNames[] = {"Charge", "Spit", "ShieldWall"};
  static constexpr std::string_view kOutlineChild = "Outline";
  static constexpr std::string_view kTelegraphChild = "Telegraph";
  static constexpr std::string_view kShieldChild = "Shield";
  static constexpr engine::ScenePath<engine::SceneObject> kCrystal{"水晶"};

  // The ordinary enemy this is the elite of: it comes while that kind's spawner is open.
  engine::TemplateRef kind;
  EliteMove attack = EliteMove::Charge;
  float cooldownSeconds = 6;
  float telegraphSeconds = 1;
  float reach = 9;
  float viewMargin = 1.5f;
  float chargeSpeed = 6;
  float chargeSeconds = 0.8f;
  engine::TemplateRef spit;
  std::int32_t spitCount = 5;
  float spitFanDegrees = 40;
  float shieldSeconds = 3;
  float shieldDamageFactor = 0.2f;
  // Dropped where it is killed.
  engine::TemplateRef chest;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  // Runs after the enemy's own update (it comes after `Enemy` on the object), so its moves win.
  void Update() override;

  // The share of a hit's damage that lands now (below 1 behind the shield wall).
  float DamageTakenFactor() const { return phase_ == Phase::Acting && attack == EliteMove::ShieldWall ? shieldDamageFactor : 1; }
  bool telegraphing() const { return phase_ == Phase::Telegraphing; }
  bool acting() const { return phase_ == Phase::Acting; }

 private:
  enum class Phase { Walking, Telegraphing, Acting };

  void Walk();
  void Telegraph();
  void Act();
  void BeginAct();
  void EndAct();
  void SpitFan();
  void DropChest();
  void ShowChild(std::string_view name, bool shown);
  engine::Vec2 ToCrystal() const;
  bool InView() const;
  void Hold(engine::Vec2 velocity);

  Phase phase_ = Phase::Walking;
  float phaseLeft_ = 0;
  bool dropped_ = false;
  engine::Vec2 chargeDirection_{};
  Enemy* enemy_ = nullptr;
};

}  // namespace game
