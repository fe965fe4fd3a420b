#pragma once
// SDL's physical key positions to the engine's keys, so WASD sits under the left hand on any
// keyboard layout.

#include <SDL.h>

#include <optional>

#include "engine/input/key.h"

namespace frontend {

class KeyMapping {
 public:
  // Nothing for keys the game does not know.
  static std::optional<engine::Key> FromScancode(SDL_Scancode scancode);
};

}  // namespace frontend
