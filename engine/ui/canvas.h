#pragma once
// The interface root. Every frame it is fitted to the main camera's view: placed at the view's
// centre and scaled so that `referenceHeight` canvas units fill the view's height. Its children
// then have ordinary world positions, while anchored widgets keep their place on screen.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  float referenceHeight = 1080;

  void Describe(FieldVisitor& v) override { v.Field("referenceHeight", referenceHeight, NumberRange{1, 100000}); }

  // Fits the canvas to the camera and lays out the anchored widgets below it.
  void FitTo(const Camera& camera, Vec2 viewportPixels);
  // The canvas's size in canvas units for the last fit.
  Vec2 size() const { return size_; }

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  Vec2 size_{1920, 1080};
};

}  // namespace engine
