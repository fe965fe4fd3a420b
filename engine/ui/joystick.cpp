#include "engine/ui/joystick.h"

#include "engine/engine.h"

namespace engine {

void Joystick::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->ui().Register(*this);
}

void Joystick::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->ui().Unregister(*this);
}

void Joystick::SetValue(Vec2 value) {
  float length = value.Length();
  value_ = length > 1 ? value / length : value;
}

}  // namespace engine
