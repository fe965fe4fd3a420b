#pragma once
// A small arena for the card and turret tests: the main camera (orthographic size 5.4), the
// pool, a gun and a player with known statistics, the crystal base on "炮塔阵" with build slots,
// the Canvas with the skill panel "被动选择" and the turret banners' holder, and the cues the
// cards and turrets play. Builders make card, turret and enemy templates and fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_cue.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/text_label.h"
#include "game/core/object_pool.h"
#include "game/player/bullet.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/progression/build_card.h"
#include "game/progression/card_draw.h"
#include "game/progression/crystal_base.h"
#include "game/progression/skill_card.h"
#include "game/turrets/level_up_banner.h"
#include "game/turrets/turret.h"
#include "game/turrets/turret_level_label.h"

namespace game::card_test {

inline constexpr float kPlaySize = 5.4f;
inline constexpr int kSlots = 4;

class CardWorld {
 public:
  CardWorld() {
    camera = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera->object().SetTag("MainCamera");
    camera->orthographicSize = kPlaySize;
    world.CreateObject("Pool").AddComponent<ObjectPool>();
    BuildCanvas();
    BuildSounds();
    BuildCharacter();
    BuildCrystal();
  }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  void RunSeconds(float seconds) { Steps(static_cast<int>(seconds * 60 + 0.5f)); }
  engine::RecordingAudioDevice& audio() { return static_cast<engine::RecordingAudioDevice&>(engine.audio()); }

  // A card template as the panels deal them: a transparent button with a card behaviour.
  template <class Card>
  Card& MakeCard(const std::string& name) {
    engine::SceneObject& card = world.CreateTemplate(name);
    card.AddComponent<engine::RectSize>().size = {2, 3};
    card.AddComponent<engine::PanelAlpha>().alpha = 0;
    card.AddComponent<engine::Button>();
    return card.AddComponent<Card>();
  }

  // A closed panel under the Canvas dealing from `list`.
  炮塔选择& MakePanel(const std::string& name, std::vector<engine::TemplateRef> list, bool isBuild = false) {
    engine::SceneObject& object = world.CreateObject(name, canvas);
    object.SetActive(false);
    auto& panel = object.AddComponent<炮塔选择>();
    panel.buildList = std::move(list);
    panel.isBuild = isBuild;
    return panel;
  }

  // Opens the panel as a level-up does: pauses the game and activates it.
  void Open(炮塔选择& panel) {
    panel.object().SetActive(true);
    engine.time().SetTimeScale(0);
  }

  // The templates the panel's current cards were copied from, left to right.
  static std::vector<std::string> Dealt(const 炮塔选择& panel) {
    std::vector<std::string> names;
    for (engine::SceneObject* card : panel.Cards()) names.push_back(card->name());
    return names;
  }

  // A turret template: 炮塔 with a label, banner and bullet, its bonus card and a range of 3.
  炮塔& MakeTurretTemplate(const std::string& name = "Turret") {
    if (!world.FindTemplate("TurretBullet")) {
      engine::SceneObject& bulletTemplate = world.CreateTemplate("TurretBullet");
      bulletTemplate.AddComponent<子弹>().speed = 10;
      bulletTemplate.AddComponent<engine::RigidBody>();
      engine::SceneObject& label = world.CreateTemplate("Label");
      label.AddComponent<engine::RectSize>();
      label.AddComponent<engine::TextLabel>().text = "Lv1";
      label.AddComponent<炮塔等级适应>();
      engine::SceneObject& banner = world.CreateTemplate("Banner");
      banner.AddComponent<engine::PanelAlpha>();
      banner.AddComponent<LevelUpBanner>();
      world.CreateTemplate("Sparks");
    }
    engine::SceneObject& object = world.CreateTemplate(name);
    auto& turret = object.AddComponent<炮塔>();
    turret.bullet = world.FindTemplate("TurretBullet");
    turret.levelText = world.FindTemplate("Label");
    turret.levelUpShow = world.FindTemplate("Banner");
    turret.levelParticle = world.FindTemplate("Sparks");
    turret.levelUpScale = 2;
    turret.damage = 4;
    turret.shootCD = 1;
    turret.bulletScale = 1;
    turret.bulletDistance = 6;
    turret.multiBulletNum = 1;
    turret.fireNum = 1;
    object.AddComponent<cardbuff>();
    object.AddComponent<engine::TriggerCircle>().radius = 3;
    return turret;
  }

  // A turret standing at `at`, as a build card makes it.
  炮塔& PlaceTurret(const 炮塔& turretTemplate, engine::Vec3 at) {
    return *world.Instantiate(turretTemplate.object(), at, 0).GetComponent<炮塔>();
  }

  // An enemy-tagged body with a small trigger circle.
  engine::SceneObject& MakeEnemy(engine::Vec3 at, const std::string& tag = "enemy") {
    engine::SceneObject& enemy = world.CreateObject(tag == "enemy" ? "Slime" : tag);
    enemy.SetTag(tag);
    enemy.SetPosition(at);
    enemy.AddComponent<engine::RigidBody>();
    enemy.AddComponent<engine::TriggerCircle>().radius = 0.3f;
    return enemy;
  }

  // Bullets handed out by the pool and still in flight.
  std::vector<子弹*> BulletsInFlight() const {
    std::vector<子弹*> bullets;
    engine::SceneObject* group = world.FindPath("ObjectPool/TurretBulletPool");
    if (!group) return bullets;
    for (engine::SceneObject* copy : group->children())
      if (copy->activeSelf()) bullets.push_back(copy->GetComponent<子弹>());
    return bullets;
  }

  // Steps until the pool hands out the first turret bullet (at most `limit` frames); false if
  // none came.
  bool RunUntilShot(int limit = 600) {
    for (int i = 0; i < limit && BulletsInFlight().empty(); ++i) engine.Step();
    return !BulletsInFlight().empty();
  }

  // Flight angles in whole degrees of the bullets in the air, ascending (a bullet sets its velocity
  // in its first frame).
  std::vector<float> FlightAngles() const {
    std::vector<float> angles;
    for (子弹* bullet : BulletsInFlight()) {
      const engine::Vec2 v = bullet->object().GetComponent<engine::RigidBody>()->velocity;
      angles.push_back(std::round(std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>));
    }
    std::sort(angles.begin(), angles.end());
    return angles;
  }

  engine::Engine engine;
  engine::World& world = engine.world();
  engine::Camera* camera = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* bannerHolder = nullptr;
  engine::SceneObject* characterRoot = nullptr;
  Player* player = nullptr;
  Gun* gun = nullptr;
  炮塔槽* base = nullptr;

 private:
  void BuildCanvas() {
    canvas = &world.CreateObject("Canvas");
    bannerHolder = &world.CreateObject("升级提示", canvas);
  }
  void BuildSounds() {
    engine::SceneObject& music = world.CreateObject("音乐");
    world.CreateObject("选择", &music).AddComponent<engine::AudioCue>().sound = "pick";
    world.CreateObject("射击1", &music).AddComponent<engine::AudioCue>().sound = "shot";
    world.CreateObject("炮塔升级", &music).AddComponent<engine::AudioCue>().sound = "turret_up";
  }
  // The character's statistics: round numbers, switched off so that they only change by cards.
  void BuildCharacter() {
    characterRoot = &world.CreateObject("Ranger");
    engine::SceneObject& body = world.CreateObject("Body", characterRoot);
    player = &body.AddComponent<Player>();
    player->speed = 4;
    player->SetEnabled(false);
    gun = &world.CreateObject("Gun", characterRoot).AddComponent<Gun>();
    gun->SetEnabled(false);
    gun->shootCD = 0.5f;
    gun->fillTime = 1.5f;
    gun->fullBulletNum = 10;
    gun->fireNum = 1;
    gun->multiBulletNum = 1;
    gun->across = 0;
    gun->damage = 10;
    gun->bulletScale = 1;
    gun->distance = 9;
    gun->offsetAngle = 2;
    gun->fireAngle = 10;
    gun->thunderDamage = 6;
    gun->whiteDamage = 3;
    gun->blackDamage = 2;
    gun->fireMax = 3;
    gun->iceDamageRate = 0.5f;
  }
  void BuildCrystal() {
    engine::SceneObject& holder = world.CreateObject("炮塔阵");
    base = &holder.AddComponent<炮塔槽>();
    base->SetEnabled(false);
    base->health = 30;
    for (int i = 0; i < kSlots; ++i) world.CreateObject("Slot", &holder).SetPosition({2.0f * static_cast<float>(i + 1), 1, 0});
  }
};

// The same arena as a test fixture.
class CardScene : public ::testing::Test, public CardWorld {};

}  // namespace game::card_test
