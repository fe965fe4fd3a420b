/*
 * Each test gets its own world: SetUp extends RunScene's with the shared objects and then builds
 * the templates, which refer to one another by pointer or by name. Tests take copies through Spawn
 * and Launch, change public fields directly, and look up pooled results by template name. Both
 * helpers may advance the whole scene by a step, so anything already placed moves on with it.
 * Fields set on a template have to be set before the copies that should carry them are made.
 */
#pragma once
// A small fight for the enemy, affliction, bullet-hit, halo and black-hole tests: the pool, the
// survival timer, the crystal "水晶" with its base on "炮塔阵", a switched-off gun for the weapon
// statistics, and templates of an enemy (with everything it refers to), a bullet, a halo and a
// black hole. Enemies are taken from the pool as the spawners take them.

#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/follow.h"
#include "game/core/hide.h"
#include "game/enemies/damage_number.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state.h"
#include "game/enemies/experience_orb.h"
#include "game/enemies/splitting_enemy.h"
#include "game/player/black_hole.h"
#include "game/player/bullet.h"
#include "game/player/gun.h"
#include "game/player/halo.h"
#include "run_scene.h"

namespace game {

inline constexpr const char* kHitSound = "hit";
inline constexpr const char* kStrikeSound = "strike";

class EnemyScene : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    pool = &AddPool();
    AddCanvas();
    timer = &AddTimer();
    base = &AddCrystal();
    base->demandEXP = 100000;
    crystal = &world.CreateObject("水晶");
    // At the origin, so an enemy placed at a positive x walks towards negative x; the velocity
    // signs in the tests rely on this.
    crystal->SetPosition({0, 0, 0});
    engine::SceneObject& gunObject = world.CreateObject("Gun");
    gun = &gunObject.AddComponent<Gun>();
    gun->SetEnabled(false);
    gun->damage = 10;
    gun->iceDamageRate = 0.5f;
    gun->thunderDamage = 6;
    gun->whiteDamage = 3;
    gun->blackDamage = 2;
    gun->fireMax = 10;
    BuildTemplates();
  }

  // An enemy from the pool at `at`, enabled and past its creation step.
  Enemy& Spawn(engine::Vec3 at, engine::SceneObject* from = nullptr) {
    // Without `from` the copy comes from the "Slime" template. Another template must carry an
    // Enemy too, since the component is dereferenced unchecked.
    engine::SceneObject& copy = pool->GetObject(from ? *from : *enemyTemplate);
    copy.SetPosition(at);
    Enemy& enemy = *copy.GetComponent<Enemy>();
    // Only a copy that has not started needs the step. A reused one comes back without time
    // passing, so two calls may differ by one step for everything else in the scene.
    if (!enemy.started()) Run(1);
    return enemy;
  }

  // A bullet from the pool at `at`, launched along `dir`.
  子弹& Launch(engine::Vec3 at, engine::Vec2 dir = {1, 0}, std::int32_t across = 0, float damage = 10) {
    engine::SceneObject& copy = pool->GetObject(*bulletTemplate);
    copy.SetPosition(at);
    子弹& shot = *copy.GetComponent<子弹>();
    // Launched before the creation step, so a new bullet already has its direction and damage when
    // that step runs.
    shot.Move(dir, damage, 1, across, 50);
    if (!shot.started()) Run(1);
    return shot;
  }

  static engine::TriggerCollider& ColliderOf(const Afflicted& target) {
    // Asked for by the base collider type, which finds the TriggerCircle the templates use. The
    // target must have a collider, as the result is not checked for null.
    return *target.object().GetComponent<engine::TriggerCollider>();
  }

  // Active copies of a pooled template.
  std::vector<engine::SceneObject*> Active(const std::string& templateName) const {
    std::vector<engine::SceneObject*> found;
    // Copies are grouped by template name: "Orb" is looked up at "ObjectPool/OrbPool". With no
    // such group the list is empty, so a count reads 0 rather than failing.
    engine::SceneObject* group = world.FindPath("ObjectPool/" + templateName + "Pool");
    if (!group) return found;
    for (engine::SceneObject* copy : group->children())
      if (copy->activeSelf()) found.push_back(copy);
    return found;
  }
  int ActiveCount(const std::string& templateName) const { return static_cast<int>(Active(templateName).size()); }

  // These pointers are null until SetUp has run, so a derived fixture must not use them in its
  // constructor.
  ObjectPool* pool = nullptr;
  计时器* timer = nullptr;
  炮塔槽* base = nullptr;
  engine::SceneObject* crystal = nullptr;
  Gun* gun = nullptr;
  engine::SceneObject* enemyTemplate = nullptr;
  engine::SceneObject* bulletTemplate = nullptr;
  engine::SceneObject* haloTemplate = nullptr;
  engine::SceneObject* blackTemplate = nullptr;
  engine::SceneObject* displayTemplate = nullptr;

 private:
  engine::SceneObject& Template(const std::string& name) { return world.CreateTemplate(name); }

  // Order matters: a template has to exist before another one refers to it. The halo precedes the
  // black hole, both precede the bullet, and the enemy comes last because it looks up six of the
  // others by name.
  void BuildTemplates() {
    engine::SceneObject& orb = Template("Orb");
    orb.AddComponent<experience>();
    orb.AddComponent<engine::AudioCue>().sound = "orb";
    world.CreateObject("Glow", &orb);

    engine::SceneObject& number = Template("Number");
    number.AddComponent<engine::TextLabel>();
    number.AddComponent<伤害数字>();

    engine::SceneObject& icon = Template("Icon");
    world.CreateObject("Count", &icon).AddComponent<engine::TextLabel>().text = "0";
    displayTemplate = &Template("Display");
    displayTemplate->AddComponent<engine::PanelAlpha>().alpha = 0;
    auto& state = displayTemplate->AddComponent<EnemyState>();
    state.offset = {0.5f, 0.45f, 0};  // as the data has it: beside the enemy
    // Fire and ice share one icon template, so the icon's name cannot tell the two afflictions
    // apart.
    state.fireShowObj = &icon;
    state.iceShowObj = &icon;

    engine::SceneObject& strike = Template("Strike");
    strike.AddComponent<engine::AudioCue>().sound = kStrikeSound;
    engine::SceneObject& burn = Template("Burn");
    burn.AddComponent<Follow>();
    burn.AddComponent<engine::AudioCue>().sound = "burn";
    burn.AddComponent<Hide>();

    haloTemplate = &Template("Halo");
    haloTemplate->AddComponent<光环>().force = 4;
    haloTemplate->AddComponent<engine::TriggerCircle>().radius = 1.5f;
    haloTemplate->AddComponent<engine::AudioCue>().sound = "halo";
    blackTemplate = &Template("Black");
    blackTemplate->AddComponent<黑洞>().white = haloTemplate;
    blackTemplate->AddComponent<engine::TriggerCircle>().radius = 1;
    blackTemplate->AddComponent<engine::AudioCue>().sound = "black";

    bulletTemplate = &Template("Bullet");
    auto& shot = bulletTemplate->AddComponent<子弹>();
    shot.bulletForce = 3;
    shot.thunder = &strike;
    shot.white = haloTemplate;
    shot.black = blackTemplate;
    shot.normalColor = {1, 1, 1, 1};
    shot.thunderColor = {1, 1, 0, 1};
    bulletTemplate->AddComponent<engine::RigidBody>();
    bulletTemplate->AddComponent<engine::TriggerCircle>().radius = 0.1f;

    enemyTemplate = &MakeEnemyTemplate("Slime", 100);
  }

 protected:
  // Open to the tests so that they can add enemies with another name and health, such as a child
  // of 5 health. Call it after BuildTemplates has made the display, orb, number, bullet, strike
  // and burn templates.
  engine::SceneObject& MakeEnemyTemplate(const std::string& name, float fullHealth) {
    engine::SceneObject& e = Template(name);
    e.SetTag("enemy");
    auto& enemy = e.AddComponent<Enemy>();
    enemy.stateShowObj = world.FindTemplate("Display");
    enemy.fullHealth = fullHealth;
    enemy.speed = 2;
    enemy.Force = 1;
    enemy.damage = 2;
    // From nearly dead to healthy: with 100 full health, 10 shows "stage0" and 90 shows "stage3".
    enemy.state = {"stage0", "stage1", "stage2", "stage3"};
    enemy.exp = world.FindTemplate("Orb");
    enemy.hurtText = world.FindTemplate("Number");
    enemy.iceBullet = world.FindTemplate("Bullet");
    enemy.thunder = world.FindTemplate("Strike");
    enemy.fire = world.FindTemplate("Burn");
    // The normal constraint of a living enemy; the death test expects it back once the enemy has
    // returned to the pool.
    e.AddComponent<engine::RigidBody>().constraints = engine::BodyConstraints::FreezeRotation;
    e.AddComponent<engine::TriggerCircle>().radius = 0.4f;
    e.AddComponent<engine::AudioCue>().sound = kHitSound;
    e.AddComponent<engine::SpriteRenderer>();
    // Must stay the first child, because the frost test reads the overlay as child(0). It starts
    // hidden so that only frost can show it.
    world.CreateObject("Frost", &e).SetActive(false);
    return e;
  }
};

}  // namespace game
