#pragma once
// Narrow-phase shape tests for triggers. Overlap is strict: shapes whose gap is exactly zero
// (touching edges) do not overlap, so a circle pair overlaps when dist < r1 + r2. Every test is
// symmetric in its arguments down to the last bit, so a pair's verdict never depends on which
// proxy comes first.

#include "engine/math/vector.h"
#include "engine/physics/trigger_proxy.h"

namespace engine {

// A box in world space with its rotation resolved into unit axes.
struct OrientedBox {
  Vec2 center;
  Vec2 halfExtents;
  Vec2 axisX{1, 0};  // the box's local x axis in world space
  Vec2 axisY{0, 1};

  static OrientedBox FromRotation(Vec2 center, Vec2 halfExtents, float rotationDegrees);
  // Half extents of the world-axis-aligned box that encloses this one.
  Vec2 EnclosingHalfExtents() const;
};

inline bool CirclesOverlap(Vec2 centerA, float radiusA, Vec2 centerB, float radiusB) {
  float reach = radiusA + radiusB;
  return (centerA - centerB).SqrLength() < reach * reach;
}
bool CircleOverlapsBox(Vec2 center, float radius, const OrientedBox& box);
// Separating axes: the boxes overlap unless some axis of either box separates them.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);
// Dispatches on the proxies' shapes.
bool ProxiesOverlap(const TriggerProxy& a, const TriggerProxy& b);

}  // namespace engine
