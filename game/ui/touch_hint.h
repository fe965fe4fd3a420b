#pragma once
// A hint about the controls that speaks of touch on a touch screen: the label shows `touchText`
// in place of its own text when the game runs with the touch controls, at `touchFontSize` when
// given (a phone shows the canvas small: its text needs a larger size to stay readable).

#include <string>

#include "engine/scene/behaviour.h"

namespace game {

class TouchHint : public engine::Behaviour {
  ENGINE_COMPONENT(TouchHint)
 public:
  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

  std::string touchText;
  float touchFontSize = 0;  // canvas units; 0 keeps the label's
};

}  // namespace game
