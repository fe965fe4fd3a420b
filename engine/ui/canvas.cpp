/*
 * Sizes and places the interface root for a camera, then walks the active children to resolve
 * their anchors. FitTo settles the scale first, because the size in canvas units follows from it
 * and LayOut hands that size down the tree. Inactive subtrees are skipped and keep their last
 * layout until a fit finds them active.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_size.h"

namespace engine {
namespace {
void LayOut(SceneObject& object, Vec2 parentSize) {
  Vec2 size = parentSize;
  if (auto* rect = object.GetComponent<RectSize>()) {
    // Must come before the size is handed down, so that children anchor to the filled size. An
    // object without a RectSize passes its parent's size through.
    if (rect->fillsParent) rect->size = parentSize;
    if (rect->anchored) {
      // With a parent 1920 wide, anchor.x 1 and anchoredPosition.x -100 give 0.5 * 1920 - 100 =
      // 860 right of the parent's centre.
      Vec2 offset{(rect->anchor.x - 0.5f) * parentSize.x + rect->anchoredPosition.x,
                  (rect->anchor.y - 0.5f) * parentSize.y + rect->anchoredPosition.y};
      Vec3 local = object.localPosition();
      if (local.x != offset.x || local.y != offset.y) object.SetLocalPosition({offset.x, offset.y, local.z});
    }
    size = rect->size;
  }
  for (SceneObject* child : object.children())
    if (child->activeSelf()) LayOut(*child, size);
}
}  // namespace

void Canvas::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->ui().Register(*this);
}

void Canvas::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->ui().Unregister(*this);
}

float Canvas::LargestScale(Vec2 units, Vec2 minimum) {
  float largest = std::numeric_limits<float>::max();
  if (minimum.x > 0) largest = std::min(largest, units.x / minimum.x);
  if (minimum.y > 0) largest = std::min(largest, units.y / minimum.y);
  return largest;
}

void Canvas::FitTo(const Camera& camera, Vec2 viewportPixels, float interfaceScale, float pixelsPerPoint) {
  float aspect = viewportPixels.y > 0 ? viewportPixels.x / viewportPixels.y : 16.0f / 9.0f;
  const Vec2 units{referenceHeight * aspect, referenceHeight};
  float wanted = interfaceScale > 0 ? interfaceScale : 1;
  const float pointsHigh = viewportPixels.y / (pixelsPerPoint > 0 ? pixelsPerPoint : 1);
  if (pointsHigh > 0 && pointsHigh < readableHeight) wanted = std::max(wanted, readableHeight / pointsHigh);
  // With 1920x1080 units, a minimum width of 1600 caps a wanted 1.5 at 1.2, and the canvas then
  // holds 1600x900.
  scale_ = std::min(wanted, LargestScale(units, minimumSize));
  size_ = units / scale_;
  SceneObject& self = object();
  Vec3 centre = camera.object().position();
  // World units per canvas unit, enlarged by the same factor that shrank size_, so the canvas
  // still spans the view's height.
  float scale = 2 * camera.orthographicSize / referenceHeight * scale_;
  self.SetPosition({centre.x, centre.y, 0});
  self.SetLocalScale({scale, scale, scale});
  if (auto* rect = self.GetComponent<RectSize>()) rect->size = size_;
  for (SceneObject* child : self.children())
    if (child->activeSelf()) LayOut(*child, size_);
}

}  // namespace engine
