#pragma once
// An element's colour on an interface widget (a statistics bar, its figure): with the colour-blind
// palette on, every colour target of the object (fill image, text, sprite) takes `colourBlind`;
// off, the colour the data gave it.

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace game {

class PaletteColour : public engine::Behaviour {
  ENGINE_COMPONENT(PaletteColour)
 public:
  engine::Color colourBlind{1, 1, 1, 1};

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Paint(engine::Color color);

  engine::Color standard_{1, 1, 1, 1};
  bool read_ = false;
  int shown_ = -1;  // the palette shown: 0 standard, 1 colour-blind
};

}  // namespace game
