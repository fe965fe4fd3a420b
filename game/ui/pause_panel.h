#pragma once
// The pause panel: Show fades and shrinks it in on real time and stops game time; Hide grows and
// fades it out and lets time run again, whatever had stopped it. The scene starts it invisible,
// not taking pointer input, at the hidden scale. Once the run is over (the crystal broken or the
// boss beaten) it no longer opens: the end's own panel is the way on.

#include "engine/scene/behaviour.h"
#include "engine/ui/panel_alpha.h"

namespace game {

class ButtonScale : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonScale)
 public:
  static constexpr float kShownScale = 1;
  static constexpr float kHiddenScale = 1.8f;
  static constexpr float kScaleSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.8f;

  void Describe(engine::FieldVisitor& v) override;

  void ButtonCtrl();
  void Show();
  void Hide();
  bool shown() const { return isShow; }
  // The crystal is broken or the win menu shows.
  static bool RunOver();

 private:
  engine::PanelAlpha* Panel() const;

  bool isShow = false;
};

}  // namespace game
