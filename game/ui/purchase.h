#pragma once
// The purchase control of the selection screen: buys the character on display with the gold
// balance, marking it owned in the store for good, or refuses with a camera shake, a sound and,
// on `shortfall`, how much gold is needed.
// The character button that puts a character on display fills in its price, key and lock.
//
// Layout: the lock overlay and its character button share a parent, the button first.

#include <cstdint>
#include <string>

#include "engine/audio/audio_cue.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_path.h"
#include "engine/ui/text_label.h"

namespace game {

class 价格 : public engine::Behaviour {
  ENGINE_COMPONENT(价格)
 public:
  static constexpr float kRefusalShakeSeconds = 0.2f;
  static constexpr float kRefusalShakeStrength = 0.05f;
  static constexpr engine::ScenePath<engine::AudioCue> kBoughtCue{"音乐/购买"};
  static constexpr engine::ScenePath<engine::AudioCue> kRefusedCue{"音乐/购买失败"};

  std::int32_t price = 0;
  // The character's key in the store.
  std::string playerName;
  // The lock overlay of the character's button.
  engine::ObjectRef playerLock;
  // Says why a purchase was refused; emptied when another character is put on display.
  engine::Ref<engine::TextLabel> shortfall;

  void Describe(engine::FieldVisitor& v) override;

  void Purchase();
  void Say(const std::string& text);

 private:
  void Refuse();
  void PlayCue(const engine::ScenePath<engine::AudioCue>& cue);
};

}  // namespace game
