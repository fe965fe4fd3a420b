#pragma once
// A small game scene for the player and weapon tests: the interface objects, sound cues, main
// camera, object pool and crystal base that the player, the gun and the reload bar look up, plus
// builders for a character and a bullet template. Each test case builds its own scene, so that
// table rows start afresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording_audio_device.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/core/object_pool.h"
#include "game/player/bullet.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/player/reload_bar.h"
#include "game/progression/crystal_base.h"

namespace game::weapon_test {

// Sound names of the cues under "音乐".
inline constexpr const char* kShotSound = "shot";
inline constexpr const char* kReloadSound = "reload";
inline constexpr const char* kStepSound = "steps";

// The viewport is 1280 × 720 and the camera's view 10 units high around the origin.
inline constexpr float kUnitsPerPixel = 10.0f / 720.0f;

class WeaponScene {
 public:
  WeaponScene() {
    engine.time().SetTimeScale(1);
    BuildInterface();
    BuildSounds();
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    world.CreateObject("Pool").AddComponent<ObjectPool>();
    // Present for the gun's look-up only: its own steps stay out of these tests.
    world.CreateObject("炮塔阵").AddComponent<炮塔槽>().SetEnabled(false);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60 + 0.5f)); }

  engine::RecordingAudioDevice& audio() { return static_cast<engine::RecordingAudioDevice&>(engine.audio()); }

  // A bullet template that flies at `speed`.
  engine::SceneObject& MakeBulletTemplate(const std::string& name = "Bullet", float speed = 6) {
    engine::SceneObject& bullet = world.CreateTemplate(name);
    bullet.AddComponent<子弹>().speed = speed;
    bullet.AddComponent<engine::RigidBody>();
    bullet.AddComponent<engine::TriggerCircle>().radius = 0.1f;
    return bullet;
  }

  // A character: root → "Body" (Player, rigid body) and, with a gun, "Gun" → "Muzzle".
  struct Character {
    engine::SceneObject* body = nullptr;
    Player* player = nullptr;
    Gun* gun = nullptr;
  };
  Character MakeCharacter(bool withGun) {
    engine::SceneObject& root = world.CreateObject("Ranger");
    Character character;
    character.body = &world.CreateObject("Body", &root);
    character.body->AddComponent<engine::RigidBody>();
    character.player = &character.body->AddComponent<Player>();
    character.player->speed = 4;
    if (withGun) {
      engine::SceneObject& gunObject = world.CreateObject("Gun", &root);
      world.CreateObject("Muzzle", &gunObject).SetLocalPosition({0, 0.5f, 0});
      character.gun = &gunObject.AddComponent<Gun>();
    }
    return character;
  }

  // Bullets handed out by the pool and still in flight.
  std::vector<子弹*> BulletsInFlight(const std::string& templateName = "Bullet") const {
    std::vector<子弹*> bullets;
    engine::SceneObject* group = world.FindPath("ObjectPool/" + templateName + "Pool");
    if (!group) return bullets;
    for (engine::SceneObject* copy : group->children())
      if (copy->activeSelf()) bullets.push_back(copy->GetComponent<子弹>());
    return bullets;
  }

  engine::SceneObject& Ui(const std::string& path) const { return *world.FindPath("Canvas/操作面板/" + path); }
  engine::Joystick& ShootStick() const { return *Ui("射击摇杆").GetComponent<engine::Joystick>(); }
  engine::Joystick& MoveStick() const { return *Ui("移动摇杆").GetComponent<engine::Joystick>(); }
  engine::TextLabel& ClipLabel() const { return *Ui("子弹显示").GetComponent<engine::TextLabel>(); }
  engine::Slider& ReloadSlider() const { return *Ui("装弹条").GetComponent<engine::Slider>(); }
  engine::PanelAlpha& ReloadPanel() const { return *Ui("装弹条").GetComponent<engine::PanelAlpha>(); }

  // Mouse at world (x, y) on the camera's view.
  void PointMouseAt(float x, float y) { engine.input().PushMouseScreen({640 + x / kUnitsPerPixel, 360 - y / kUnitsPerPixel}); }

  engine::Engine engine;
  engine::World& world = engine.world();

 private:
  void BuildInterface() {
    engine::SceneObject& panel = world.CreateObject("操作面板", &world.CreateObject("Canvas"));
    world.CreateObject("子弹显示", &panel).AddComponent<engine::TextLabel>();
    engine::SceneObject& bar = world.CreateObject("装弹条", &panel);
    bar.AddComponent<engine::Slider>();
    bar.AddComponent<engine::PanelAlpha>().alpha = 0;
    bar.AddComponent<装弹条>();
    world.CreateObject("射击摇杆", &panel).AddComponent<engine::Joystick>();
    world.CreateObject("移动摇杆", &panel).AddComponent<engine::Joystick>();
  }
  void BuildSounds() {
    engine::SceneObject& music = world.CreateObject("音乐");
    world.CreateObject("射击1", &music).AddComponent<engine::AudioCue>().sound = kShotSound;
    world.CreateObject("装弹", &music).AddComponent<engine::AudioCue>().sound = kReloadSound;
    engine::AudioCue& steps = world.CreateObject("移动", &music).AddComponent<engine::AudioCue>();
    steps.sound = kStepSound;
    steps.loop = true;
    world.CreateObject("跳跃", &music).AddComponent<engine::AudioCue>().sound = "jump";
  }
};

}  // namespace game::weapon_test
