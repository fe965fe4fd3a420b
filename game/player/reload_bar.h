#pragma once
// The reload bar: a small slider floating above the character, visible only while the gun
// reloads, and what refills the clip once the reload time is over. The gun calls `Fill` in
// every frame in which its clip is empty: the first call starts the reload, every call advances
// the slider by one frame's share of the reload time.

#include "engine/audio/audio_cue.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"
#include "engine/ui/text_label.h"

namespace game {

class 装弹条 : public engine::Behaviour {
  ENGINE_COMPONENT(装弹条)
 public:
  // Where the bar floats, relative to the player.
  static constexpr engine::Vec3 kOffset{0, 0.7f, 0};
  static constexpr engine::ScenePath<engine::AudioCue> kReloadCue{"音乐/装弹"};
  static constexpr engine::ScenePath<engine::TextLabel> kClipLabel{"Canvas/操作面板/子弹显示"};

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Fill(engine::SceneObject& gun, float fillTime);
  engine::Sequence Show(engine::ObjectRef gun, float time);

 private:
  void AdvanceSlider(float fillTime);

  // A reload is under way.
  bool isPlay = false;
  engine::Ref<engine::AudioCue> fillAud;
};

}  // namespace game
