#pragma once
// A small game scene for the tests of the pool, the crystal, the timer, orbs and numbers: the
// pool, a main camera with the survival timer, the crystal base on "炮塔阵", the Canvas pieces
// the crystal and the orbs look up, the music cues and a (switched off) player.

#include <gtest/gtest.h>

#include "engine/audio/audio_cue.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/engine.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/core/object_pool.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"
#include "game/progression/survival_timer.h"
#include "game/ui/crystal_hurt.h"
#include "game/ui/hurt_flash.h"

namespace game {

class RunScene : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

  ObjectPool& AddPool() { return world.CreateObject("Pool Keeper").AddComponent<ObjectPool>(); }

  计时器& AddTimer() {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto& timer = camera.AddComponent<计时器>();
    timer.slide = &world.CreateObject("Slider").AddComponent<engine::Slider>();
    return timer;
  }

  Player& AddPlayer() {
    auto& player = world.CreateObject("Player").AddComponent<Player>();
    player.SetEnabled(false);
    return player;
  }

  // The Canvas pieces: health label, experience bar (image on its first child), the hurt at the
  // view's edges; and the crystal's sprite with its own hurt.
  void AddCanvas() {
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::RectSize>();
    engine::SceneObject& controls = world.CreateObject("操作面板", canvas);
    healthLabel = &world.CreateObject("生命值显示", &controls).AddComponent<engine::TextLabel>();
    experienceHolder = &world.CreateObject("炮塔填充", canvas);
    experienceHolder->SetPosition({4, 3, 0});
    experienceBar = &world.CreateObject("Bar", experienceHolder).AddComponent<engine::FillImage>();
    experienceBar->fillAmount = 0;
    engine::SceneObject& edges = world.CreateObject("扣血", canvas);
    hurtOverlay = &edges.AddComponent<engine::PanelAlpha>();
    hurtOverlay->alpha = 0;
    hurtFlash = &edges.AddComponent<HurtFlash>();
    engine::SceneObject& crystal = world.CreateObject("水晶");
    crystalSprite = &crystal.AddComponent<engine::SpriteRenderer>();
    crystal.AddComponent<CrystalHurt>();
  }

  engine::AudioCue& AddCue(const std::string& name) {
    if (!music) music = &world.CreateObject("音乐");
    auto& cue = world.CreateObject(name, music).AddComponent<engine::AudioCue>();
    cue.sound = name;
    return cue;
  }

  // The crystal with its panels and game-over menu; level 1, demandEXP 10, health 30.
  炮塔槽& AddCrystal() {
    auto& base = world.CreateObject("炮塔阵").AddComponent<炮塔槽>();
    base.level = 1;
    base.demandEXP = 10;
    base.health = 30;
    base.cardSelect = Panel("卡牌选择");
    base.skillSelect = Panel("被动选择");
    engine::SceneObject& menu = world.CreateObject("结算");
    menu.AddComponent<engine::PanelAlpha>().alpha = 0;
    menu.GetComponent<engine::PanelAlpha>()->takesPointer = false;
    menu.AddComponent<engine::AudioCue>().sound = "结算";
    timeLabel = &Row(menu, "时间");
    scoreLabel = &Row(menu, "分数");
    base.overMenu = &menu;
    return base;
  }

  engine::RecordingAudioDevice& audio() { return static_cast<engine::RecordingAudioDevice&>(engine.audio()); }

  engine::Engine engine;
  engine::World& world = engine.world();
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* music = nullptr;
  engine::TextLabel* healthLabel = nullptr;
  engine::SceneObject* experienceHolder = nullptr;
  engine::FillImage* experienceBar = nullptr;
  engine::PanelAlpha* hurtOverlay = nullptr;
  HurtFlash* hurtFlash = nullptr;
  engine::SpriteRenderer* crystalSprite = nullptr;
  engine::TextLabel* timeLabel = nullptr;
  engine::TextLabel* scoreLabel = nullptr;

 private:
  engine::SceneObject* Panel(const std::string& name) {
    engine::SceneObject& panel = world.CreateObject(name);
    panel.SetActive(false);
    return &panel;
  }
  engine::TextLabel& Row(engine::SceneObject& menu, const std::string& name) {
    engine::SceneObject& row = world.CreateObject(name, &menu);
    return world.CreateObject(name + "值", &row).AddComponent<engine::TextLabel>();
  }
};

}  // namespace game
