#pragma once
// Tweens animate one property to a target value over a duration, ease-out quadratic by default.
// A tween keeps running while its target is inactive and dies with its target. Several tweens
// on one property may run at once: each frame they apply in creation order, so the newest wins.
//
//   tweens.Move(orb, target, 1.3f);
//   tweens.Scale(card, 1.0f, 1.2f).From(0.0f).Unscaled();

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/object_ref.h"

namespace engine {

class SceneObject;
class Component;
class PanelAlpha;

enum class Ease : std::uint8_t { OutQuad, Linear, InQuad, InOutQuad };

class TweenSystem {
 public:
  enum class Property : std::uint8_t { Position, PositionX, PositionY, PositionZ, Scale, Alpha, Colour };

  // Returned by the starters to adjust the tween just made.
  class Builder {
   public:
    Builder(TweenSystem& system, std::size_t index) : system_(system), index_(index) {}
    // Jump to `value` now and animate from there to the value the property had.
    Builder& From(float value);
    Builder& From(Vec3 value);
    Builder& From(Color value);
    Builder& Unscaled();
    Builder& SetEase(Ease ease);

   private:
    TweenSystem& system_;
    std::size_t index_;
  };

  // World position, one axis of it, uniform local scale.
  Builder Move(SceneObject& target, Vec3 to, float duration);
  Builder MoveX(SceneObject& target, float to, float duration);
  Builder MoveY(SceneObject& target, float to, float duration);
  Builder MoveZ(SceneObject& target, float to, float duration);
  Builder Scale(SceneObject& target, float to, float duration);
  Builder Fade(PanelAlpha& target, float to, float duration);
  // `target` must be a ColorTarget (sprite, text label, fill image).
  Builder Colour(Component& target, Color to, float duration);

  // Advances every tween; scaled ones by `dt`, unscaled ones by `unscaledDt`.
  void Advance(float dt, float unscaledDt);
  void Clear() { tweens_.clear(); }
  std::size_t count() const { return tweens_.size(); }

 private:
  struct Tween {
    ObjectRef object;
    ComponentRefBase component;
    Property property = Property::Position;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    std::array<float, 4> from{}, to{};
    float duration = 0, elapsed = 0;
  };

  Builder Add(SceneObject& object, Component* component, Property property, std::array<float, 4> to, float duration);
  // Reads or writes the property's current value; false when the target is gone.
  static bool Read(const Tween& tween, std::array<float, 4>& value);
  static bool Write(const Tween& tween, const std::array<float, 4>& value);
  static float Apply(Ease ease, float t);

  std::vector<Tween> tweens_;
};

}  // namespace engine
