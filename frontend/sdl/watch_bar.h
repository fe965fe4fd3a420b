#pragma once
// The bar shown while a recorded run is watched: what is playing, the speeds 1×, 2× and 4× and
// Back, at the foot of the picture. The player's own input reaches only this bar then: keys 1, 2
// and 4 (and the number pad's), the pad's shoulders and d-pad left and right step the speed,
// Escape, the pad's B and Back stop watching; a click or a tap picks a button.

#include <SDL.h>

#include <array>

#include "engine/input/input_state.h"
#include "engine/math/vector.h"
#include "frontend/sdl/frontend.h"

namespace frontend {

class SceneRenderer;

class WatchBar {
 public:
  enum class Control { None, Speed1, Speed2, Speed4, Back };
  struct Box {
    SDL_FRect rect;
    Control control;
  };
  // Laid out in canvas units of a 1080-unit-high picture, as the menus are.
  static constexpr float kReferenceHeight = 1080;

  static SDL_FRect Panel(engine::Vec2 viewport);
  static std::array<Box, 4> Buttons(engine::Vec2 viewport);
  static Control At(engine::Vec2 viewport, engine::Vec2 point);
  // This picture's input of the watcher (keys, pad, clicks and taps, in the viewport's pixels)
  // applied to the playback.
  static void Apply(const engine::InputState& watcher, engine::Vec2 viewport, Playback& playback);
  static void Draw(SceneRenderer& renderer, engine::Vec2 viewport, const Playback& playback);

 private:
  static void Choose(Control control, Playback& playback);
  static void StepSpeed(int direction, Playback& playback);
};

}  // namespace frontend
