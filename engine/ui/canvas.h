#pragma once
// The interface root. Every frame it is fitted to the main camera's view: placed at the view's
// centre and scaled so that `referenceHeight` canvas units fill the view's height. Its children
// then have ordinary world positions, while anchored widgets keep their place on screen.
//
// The player's interface scale enlarges or shrinks everything on it: the canvas is scaled by it
// and its rectangle holds that much fewer (or more) units, so every size and every offset from
// an anchor is multiplied while an element anchored to an edge stays at that edge. The scale is
// held down where the canvas would hold less than `minimumSize` units (a narrow window at a
// large scale), so that a layout made to fit that size is never pushed off screen.
//
// On a screen less than `readableHeight` points high (a phone), the interface grows beyond the
// player's scale until it would be that high, so that its text stays readable; the minimum size
// still holds it down.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  float referenceHeight = 1080;
  // The least room, in canvas units, that the layout needs; 0 leaves that side unchecked.
  Vec2 minimumSize{0, 0};
  // In points (see Engine::pixelsPerPoint); 0 lets the interface keep the player's scale.
  float readableHeight = 0;

  void Describe(FieldVisitor& v) override {
    v.Field("referenceHeight", referenceHeight, NumberRange{1, 100000});
    v.Field("minimumSize", minimumSize);
    v.Field("readableHeight", readableHeight, NumberRange{0, 100000});
  }

  // Fits the canvas to the camera at the interface scale (1 = as designed), grown on a small
  // screen, and lays out the anchored widgets below it.
  void FitTo(const Camera& camera, Vec2 viewportPixels, float interfaceScale = 1, float pixelsPerPoint = 1);
  // The canvas's size in canvas units for the last fit.
  Vec2 size() const { return size_; }
  // The interface scale the last fit used, after holding it down to the minimum size.
  float scale() const { return scale_; }
  // The largest scale at which a canvas of `units` (at scale 1) still holds `minimum`.
  static float LargestScale(Vec2 units, Vec2 minimum);

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  Vec2 size_{1920, 1080};
  float scale_ = 1;
};

}  // namespace engine
