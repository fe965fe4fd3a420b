#pragma once
// An orthographic camera looking down the z axis: its object's position is the view's centre,
// `orthographicSize` half the view's height in world units.

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class World;

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float orthographicSize = 5;
  Color background{0.05f, 0.06f, 0.09f, 1};

  void Describe(FieldVisitor& v) override {
    v.Field("orthographicSize", orthographicSize, NumberRange{0.01, 100000});
    v.Field("background", background);
  }

  // Window pixels (origin top-left) ↔ world, for a viewport of the given size in pixels.
  Vec3 ScreenToWorld(Vec2 pixels, Vec2 viewport) const;
  Vec2 WorldToScreen(Vec3 world, Vec2 viewport) const;
  // Half extents of the view in world units.
  Vec2 HalfExtents(Vec2 viewport) const;

  // The world's camera on the object tagged "MainCamera", else its first active camera.
  static Camera* main(const World& world);

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;
};

}  // namespace engine
