/*
 * Turns the components of one scene object into sprite, particle and text draws, with the caller's
 * alpha multiplied into the colours. DrawWidgets decides the route: an object without a RectSize
 * has its sprite and label drawn at its own position, while one with a rectangle is painted in
 * layers from back to front, ending with the label. Pictures are looked up by name, and a name
 * that is not found draws nothing. Lengths given in canvas units go through UnitScale before they
 * are used.
 */
#include "frontend/sdl/object_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

// The clock of the engine that runs the object's world (a still one for a world of its own).
const engine::Time& ClockOf(const engine::SceneObject& object) {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const engine::Time kStill;
  const engine::Engine* running = object.world().engine();
  return running ? running->time() : kStill;
}

// Button feedback: lighter under the pointer, darker while pressed, dimmed when not interactable.
constexpr float kHoverLighten = 0.18f;
constexpr float kPressDarken = 0.72f;
constexpr float kDisabledFade = 0.45f;
constexpr float kFocusLighten = 0.28f;
// The focus ring stands this far outside the button, in canvas units, and pulses this fast.
constexpr float kFocusMargin = 10;
// Full cycles per second, since the phase is multiplied by two pi: at 1.6 one pulse takes 0.625 s.
constexpr double kFocusPulsePerSecond = 1.6;
// The handle's diameter as a fraction of the joystick's rectangle.
constexpr float kHandleFraction = 0.46f;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// One factor for sizes that cannot stretch per axis: the mean of both scales without their signs,
// so a mirrored object keeps a positive size. A scale of (2, -4) gives 3.
float UnitScale(const engine::SceneObject& object) {
  Vec2 s = object.lossyScale().xy();
  return (std::fabs(s.x) + std::fabs(s.y)) / 2;
}

// The first matching state wins, so a disabled button ignores the pointer and a focused one does
// not also lighten under it. A channel of 0.5 becomes 0.425 disabled, 0.36 pressed, 0.64 focused
// and 0.59 hovered. Only the disabled state changes alpha.
Color ButtonTint(const engine::Button& button, Color c) {
  if (!button.interactable) return {c.r * kDisabledFade + 0.2f, c.g * kDisabledFade + 0.2f, c.b * kDisabledFade + 0.2f, c.a * 0.8f};
  if (button.pressed) return {c.r * kPressDarken, c.g * kPressDarken, c.b * kPressDarken, c.a};
  if (button.focused) return {c.r + (1 - c.r) * kFocusLighten, c.g + (1 - c.g) * kFocusLighten, c.b + (1 - c.b) * kFocusLighten, c.a};
  if (button.hovered) return {c.r + (1 - c.r) * kHoverLighten, c.g + (1 - c.g) * kHoverLighten, c.b + (1 - c.b) * kHoverLighten, c.a};
  return c;
}

}  // namespace

void ObjectDrawer::DrawBurst(const engine::SceneObject& object, const BurstRecipe& burst, Color tint, Vec2 offset) {
  const SheetSprite* particle = sprites_.Find(burst.particle);
  if (!particle) return;
  float scale = UnitScale(object);
  float base = std::max(particle->recipe->size.x, particle->recipe->size.y);
  const Vec2 at = object.position().xy() + offset;
  for (const Particle& p : bursts_.Evaluate(burst, object.id(), at, scale, tint, ClockOf(object).time())) {
    // A particle's size is the length of its longer side: size 12 with a 24 by 16 sprite gives a
    // scale of 0.5 on both axes.
    float s = p.size / base;
    sprites_.Draw(*particle, p.position, p.rotation, {s, s}, p.color);
  }
}

void ObjectDrawer::DrawSprite(const engine::SceneObject& object, const engine::SpriteRenderer& sprite, float alpha) {
  if (sprite.sprite.empty()) return;
  // Burst names are tried first, so a burst hides a sprite of the same name, and at most one of
  // the two pointers passed on is set.
  const BurstRecipe* burst = book_.FindBurst(sprite.sprite);
  DrawSprite(object, sprite, burst, burst ? nullptr : sprites_.Find(sprite.sprite), alpha);
}

void ObjectDrawer::DrawSprite(const engine::SceneObject& object, const engine::SpriteRenderer& sprite, const BurstRecipe* burst,
                              const SheetSprite* sheet, float alpha) {
  Color color = Faded(sprite.color, alpha);
  if (burst) {
    DrawBurst(object, *burst, color, sprite.drawOffset);
    return;
  }
  if (!sheet) return;
  Vec2 scale = object.lossyScale().xy();
  if (sheet->recipe->tiled) {
    // Tiles fill an upright rectangle around the centre, so rotation and flipX play no part here.
    // The absolute scale keeps the minimum corner below the maximum: size 4 by 2 at scale (-3, 2)
    // gives half extents (6, 2).
    Vec2 half{sheet->recipe->size.x * std::fabs(scale.x) / 2, sheet->recipe->size.y * std::fabs(scale.y) / 2};
    Vec2 centre = object.position().xy() + sprite.drawOffset;
    sprites_.DrawTiled(*sheet, centre - half, centre + half, color);
    return;
  }
  // Negated rather than forced negative, so a flip on an already mirrored object cancels out.
  if (sprite.flipX) scale.x = -scale.x;
  sprites_.Draw(*sheet, object.position().xy() + sprite.drawOffset, object.rotation(), scale, color);
}

void ObjectDrawer::DrawImage(const engine::SceneObject& object, std::string_view name, Color color, Vec2 min, Vec2 max) {
  if (const SheetSprite* sheet = sprites_.Find(name)) sprites_.DrawInRect(*sheet, min, max, UnitScale(object), color);
}

void ObjectDrawer::DrawWidgets(const engine::SceneObject& object, float alpha) {
  const auto* rect = object.GetComponent<engine::RectSize>();
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  const auto* label = object.GetComponent<engine::TextLabel>();
  // Without a rectangle there is nothing to lay a button, fill, slider or joystick out in, so
  // these are skipped.
  if (!rect) {
    if (sprite && sprite->enabled()) DrawSprite(object, *sprite, alpha);
    if (label && label->enabled()) DrawText(object, *label, alpha);
    return;
  }
  Vec2 min, max;
  rect->WorldCorners(min, max);
  const auto* button = object.GetComponent<engine::Button>();
  auto tinted = [&](Color c) { return Faded(button ? ButtonTint(*button, c) : c, alpha); };

  // Set by a sprite, fill or slider; it keeps the stock button and joystick base from being
  // painted over them.
  bool hasImage = false;
  if (sprite && sprite->enabled() && !sprite->sprite.empty()) {
    DrawImage(object, sprite->sprite, tinted(sprite->color), min, max);
    hasImage = true;
  }
  if (const auto* fill = object.GetComponent<engine::FillImage>(); fill && fill->enabled()) {
    const SheetSprite* sheet = sprites_.Find(fill->sprite.empty() ? kBarSprite : std::string_view(fill->sprite));
    if (sheet) sprites_.DrawFilled(*sheet, min, max, fill->method, fill->fillAmount, UnitScale(object), tinted(fill->color));
    hasImage = true;
  }
  if (const auto* slider = object.GetComponent<engine::Slider>(); slider && slider->enabled()) {
    DrawImage(object, kBarSprite, Faded(slider->trackColor, alpha), min, max);
    float value = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    // The filled part grows from the left edge: from 10 to 210 at value 0.25 it ends at 60. At
    // zero it is left out, which avoids a rectangle without width.
    if (value > 0) DrawImage(object, kBarSprite, Faded(slider->fillColor, alpha), min, {min.x + (max.x - min.x) * value, max.y});
    hasImage = true;
  }
  if (button && button->enabled() && !hasImage) DrawImage(object, kButtonSprite, tinted({1, 1, 1, 1}), min, max);
  if (button && button->enabled() && button->focused) DrawFocusRing(object, min, max, alpha);
  if (const auto* joystick = object.GetComponent<engine::Joystick>(); joystick && joystick->enabled()) {
    if (!hasImage) DrawImage(object, kJoystickBaseSprite, Faded({1, 1, 1, 1}, alpha), min, max);
    Vec2 centre = (min + max) / 2;
    Vec2 handle = centre + joystick->value() * (joystick->handleRange * UnitScale(object));
    // Taken from the shorter side so the handle stays round: a 200 by 100 rectangle gives a radius
    // of 23.
    float radius = std::min(max.x - min.x, max.y - min.y) * kHandleFraction / 2;
    bool held = joystick->capturedPointer != engine::Joystick::kNoPointer;
    DrawImage(object, kJoystickHandleSprite, Faded({1, 1, 1, held ? 1.0f : 0.85f}, alpha), handle - Vec2{radius, radius},
              handle + Vec2{radius, radius});
  }
  // Drawn last so that the text lies over every picture of the widget.
  if (label && label->enabled()) text_.DrawLabel(*label, min, max, UnitScale(object), alpha, sprites_.view());
}

void ObjectDrawer::DrawFocusRing(const engine::SceneObject& object, Vec2 min, Vec2 max, float alpha) {
  // Real time, so the ring pulses on a paused screen too.
  const double phase = std::sin(ClockOf(object).unscaledTime() * kFocusPulsePerSecond * 2 * 3.14159265358979);
  // Maps the sine's -1 to 1 onto 0.5 to 1, so the ring dims but never vanishes.
  const float pulse = 0.75f + 0.25f * static_cast<float>(phase);
  const float margin = kFocusMargin * UnitScale(object);
  DrawImage(object, kFocusRingSprite, Faded({1, 1, 1, 1}, alpha * pulse), min - Vec2{margin, margin}, max + Vec2{margin, margin});
}

void ObjectDrawer::DrawText(const engine::SceneObject& object, const engine::TextLabel& label, float alpha) {
  Vec2 at = object.position().xy();
  // Both corners are the object's position, so the label gets a box of no size.
  text_.DrawLabel(label, at, at, UnitScale(object), alpha, sprites_.view());
}

}  // namespace frontend
