#pragma once
// The win menu, shown when the boss has fallen: the survival time and the score of the run, and
// the gold the run earned, which is paid into the balance as the menu appears (so that playing
// again or going to the menu keeps it; a practice arena pays nothing). Its buttons are bound in
// the scene data.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_path.h"
#include "engine/ui/text_label.h"

namespace game {

class 炮塔槽;

class WinMenu : public engine::Behaviour {
  ENGINE_COMPONENT(WinMenu)
 public:
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};

  engine::Ref<engine::TextLabel> timeText;
  engine::Ref<engine::TextLabel> scoreText;
  engine::Ref<engine::TextLabel> goldText;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;

  // "10:02" for 602 seconds.
  static std::string MinutesAndSeconds(float seconds);
};

}  // namespace game
