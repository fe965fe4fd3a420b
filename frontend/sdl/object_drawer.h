#pragma once
// Draws what one scene object shows: a world sprite (or particle burst), or, under the Canvas,
// its widgets — image, fill image, slider, button, on-screen joystick, text — in that order.
//
// Widgets without an image of their own use these sprites of the sprite data: "button",
// "joystick_base", "joystick_handle", and "bar" for slider tracks and fills; the button that
// holds the keyboard and gamepad focus wears "focus_ring".

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/particle_bursts.h"
#include "frontend/sdl/sprite_book.h"
#include "frontend/sdl/sprite_drawer.h"
#include "frontend/sdl/text_drawer.h"

namespace frontend {

class ObjectDrawer {
 public:
  static constexpr std::string_view kButtonSprite = "button";
  static constexpr std::string_view kJoystickBaseSprite = "joystick_base";
  static constexpr std::string_view kJoystickHandleSprite = "joystick_handle";
  static constexpr std::string_view kBarSprite = "bar";
  static constexpr std::string_view kFocusRingSprite = "focus_ring";

  ObjectDrawer(SpriteDrawer& sprites, TextDrawer& text, ParticleBursts& bursts, const SpriteBook& book)
      : sprites_(sprites), text_(text), bursts_(bursts), book_(book) {}

  // At the object's transform: position, rotation, scale (flipX mirrors), faded by `alpha`.
  void DrawSprite(const engine::SceneObject& object, const engine::SpriteRenderer& sprite, float alpha);
  // The same with the sprite's name already looked up: a burst, else a sheet sprite (or neither).
  void DrawSprite(const engine::SceneObject& object, const engine::SpriteRenderer& sprite, const BurstRecipe* burst,
                  const SheetSprite* sheet, float alpha);
  // Every widget on an object under the Canvas.
  void DrawWidgets(const engine::SceneObject& object, float alpha);
  void DrawText(const engine::SceneObject& object, const engine::TextLabel& label, float alpha);

 private:
  void DrawBurst(const engine::SceneObject& object, const BurstRecipe& burst, engine::Color tint, engine::Vec2 offset);
  void DrawFocusRing(const engine::SceneObject& object, engine::Vec2 min, engine::Vec2 max, float alpha);
  void DrawImage(const engine::SceneObject& object, std::string_view sprite, engine::Color color, engine::Vec2 min, engine::Vec2 max);

  SpriteDrawer& sprites_;
  TextDrawer& text_;
  ParticleBursts& bursts_;
  const SpriteBook& book_;
};

}  // namespace frontend
