/*
 * Decides whether two trigger shapes, circles or rotated boxes, share some interior.
 * ProxiesOverlap picks the test by shape: boxes are compared by their shadows on each other's
 * axes, and a circle is measured in the box's own frame. Shapes that merely touch do not overlap.
 */
#include "engine/physics/overlap_tests.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Half the length of the box's shadow on `axis`.
float ProjectedRadius(const OrientedBox& box, Vec2 axis) {
  // The absolute values make the sign of the axes irrelevant: half extents (1, 1) turned by 45°
  // reach about 1.414 along x.
  return box.halfExtents.x * std::fabs(Vec2::Dot(box.axisX, axis)) +
         box.halfExtents.y * std::fabs(Vec2::Dot(box.axisY, axis));
}

bool AxisSeparates(Vec2 axis, Vec2 offset, const OrientedBox& a, const OrientedBox& b) {
  // With equality counted as separate, two boxes of half width 1 whose centres are 2 apart do not
  // overlap.
  return std::fabs(Vec2::Dot(offset, axis)) >= ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

OrientedBox BoxOf(const TriggerProxy& proxy) {
  return OrientedBox::FromRotation(proxy.center, proxy.halfExtents, proxy.rotationDegrees);
}

}  // namespace

OrientedBox OrientedBox::FromRotation(Vec2 center, Vec2 halfExtents, float rotationDegrees) {
  float radians = rotationDegrees * (std::numbers::pi_v<float> / 180.0f);
  float c = std::cos(radians), s = std::sin(radians);
  // axisY is axisX turned a quarter counter-clockwise, so both have length 1 and are
  // perpendicular.
  return {center, halfExtents, {c, s}, {-s, c}};
}

Vec2 OrientedBox::EnclosingHalfExtents() const {
  return {ProjectedRadius(*this, {1, 0}), ProjectedRadius(*this, {0, 1})};
}

bool CircleOverlapsBox(Vec2 center, float radius, const OrientedBox& box) {
  Vec2 offset = center - box.center;
  Vec2 local{Vec2::Dot(offset, box.axisX), Vec2::Dot(offset, box.axisY)};
  Vec2 outside{std::fabs(local.x) - box.halfExtents.x, std::fabs(local.y) - box.halfExtents.y};
  if (outside.x > 0 || outside.y > 0) {
    // A negative side counts as no distance. Outside by (3, 4), the nearest point is 5 away, so
    // radius 5 misses and 6 overlaps.
    Vec2 gap{std::max(outside.x, 0.0f), std::max(outside.y, 0.0f)};
    return gap.SqrLength() < radius * radius;
  }
  // Centre inside or on the edge: the circle's interior reaches past the edge unless it is a
  // point sitting exactly on it.
  return radius > 0 || (outside.x < 0 && outside.y < 0);
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  Vec2 offset = b.center - a.center;
  // For two rectangles these four edge directions are enough; one that separates them settles it.
  return !AxisSeparates(a.axisX, offset, a, b) && !AxisSeparates(a.axisY, offset, a, b) &&
         !AxisSeparates(b.axisX, offset, a, b) && !AxisSeparates(b.axisY, offset, a, b);
}

bool ProxiesOverlap(const TriggerProxy& a, const TriggerProxy& b) {
  bool aIsCircle = a.shape == TriggerShape::Circle, bIsCircle = b.shape == TriggerShape::Circle;
  if (aIsCircle && bIsCircle) return CirclesOverlap(a.center, a.radius, b.center, b.radius);
  if (aIsCircle) return CircleOverlapsBox(a.center, a.radius, BoxOf(b));
  if (bIsCircle) return CircleOverlapsBox(b.center, b.radius, BoxOf(a));
  return BoxesOverlap(BoxOf(a), BoxOf(b));
}

}  // namespace engine
