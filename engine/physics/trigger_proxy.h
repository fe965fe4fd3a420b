#pragma once
// What the trigger world sees of one collider for one step, and what it reports back.
// The physics adapter builds a proxy per enabled collider on an active object every step.

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

enum class TriggerShape : std::uint8_t { Circle, Box };

struct TriggerProxy {
  // The collider's stable slot. Unique within a step; need not be dense or sorted.
  std::uint32_t id = 0;
  // Bumped by the adapter whenever the collider is disabled, deactivated or re-enabled: a pair
  // seen with other epochs last step is reported as ended (and begun again if still overlapping).
  std::uint32_t epoch = 0;
  // Opaque to the world; handed back in events so the adapter can find the collider.
  std::uint64_t userData = 0;
  Vec2 center;                // world position of the shape's centre
  Vec2 halfExtents;           // box only: world half width and half height (non-negative)
  float radius = 0;           // circle only: world radius (non-negative)
  float rotationDegrees = 0;  // box only: rotation about z
  std::uint8_t layer = 0;     // 0..31
  bool hasBody = false;       // the collider's object, or the ancestor owning it, has a rigid body
  // Asked, not told: the proxy's pairs are not tracked, and no enter or exit is ever reported
  // for them. While it is `seeking`, the grid is searched around it and its stays (pairs that
  // overlap now and overlapped at the last step, with the same epochs) are reported among the
  // other events in the usual order. Two such proxies never meet.
  bool onDemand = false;
  bool seeking = false;
  TriggerShape shape = TriggerShape::Circle;
};

enum class TriggerEventKind : std::uint8_t { Enter, Stay, Exit };

// One pair's news for a step. A is always the proxy with the lower id. For an exit, the ids and
// user data are those remembered from when the pair was last seen.
struct TriggerEvent {
  TriggerEventKind kind = TriggerEventKind::Enter;
  std::uint32_t idA = 0, idB = 0;
  std::uint64_t userDataA = 0, userDataB = 0;
  constexpr bool operator==(const TriggerEvent&) const = default;
};

}  // namespace engine
