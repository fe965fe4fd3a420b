#pragma once
// What data/sprites.json describes: sprites as layers of antialiased shapes (painted once at
// start), and particle bursts drawn from a painted particle sprite.
//
// Coordinates are the sprite's own units (its `size` is drawn as that many world units at scale
// 1), origin at the sprite's centre, y up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace frontend {

enum class ShapeKind { Circle, Ring, Polygon, Star, RoundedRect, Gem, Blob, Segment, Bolt, Swirl, Grid };

// A colour, or a gradient from `color` to `to` along `angle` degrees (0 = left to right,
// 90 = bottom to top) or outwards from the shape's centre.
struct Paint {
  engine::Color color{1, 1, 1, 1};
  bool gradient = false;
  bool radial = false;
  engine::Color to{1, 1, 1, 1};
  float angle = 90;
};

struct ShapeLayer {
  ShapeKind kind = ShapeKind::Circle;
  engine::Vec2 center{0, 0};
  float rotation = 0;  // degrees, counter-clockwise

  float radius = 0.5f;        // circle, ring, polygon, star, blob, swirl: outer radius
  float innerRadius = 0.25f;  // star: the inner points
  float width = 0.1f;         // ring, segment, bolt, grid lines
  int count = 5;              // polygon sides, star points, blob lobes, swirl arms, grid cells, bolt kinks
  engine::Vec2 size{1, 1};    // rounded rectangle, gem, grid tile
  float corner = 0;           // rounded rectangle and polygon corner radius
  float wobble = 0;           // blob lobes' depth (fraction of the radius), bolt jitter
  float squash = 1;           // blob: vertical scale
  float flatBottom = 0;       // blob: cut the bottom at this fraction of the radius below the centre (0 = round)
  float twist = 2;            // swirl: turns of the arms from the centre to the rim
  std::vector<engine::Vec2> points;  // polygon: explicit corners (else a regular polygon)
  engine::Vec2 from{0, -0.5f}, to{0, 0.5f};  // segment, bolt

  bool hasFill = true;
  Paint fill;
  float softness = 0;  // fill edge blur, in sprite units
  engine::Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // inside the shape's edge
  engine::Color glowColor{1, 1, 1, 0.6f};
  float glowRadius = 0;  // soft halo outside the shape's edge
  bool facets = false;   // gem: shade each facet as if lit from the upper left
  float alpha = 1;
};

// One animation frame of a sprite: the whole picture moved, turned, scaled, faded, and a seed
// for the shapes that jitter (bolts, blobs).
struct FrameVariation {
  engine::Vec2 offset{0, 0};
  float rotation = 0;
  engine::Vec2 scale{1, 1};
  float alpha = 1;
  std::uint32_t seed = 0;
};

struct SpriteRecipe {
  std::string name;
  engine::Vec2 size{1, 1};
  float pixelsPerUnit = 128;  // resolution of the sharpest painted level
  std::vector<ShapeLayer> layers;
  FrameVariation frame;
  bool tiled = false;     // repeated at its own size over its object's scaled area
  float slice = 0;        // nine-slice border as a fraction of the size (interface panels); 0 = stretch
  bool additive = false;  // added onto what is beneath (glows, sparks)
};

// A burst of particles: drawn for an object whose sprite names the burst, from the moment the
// object appears, `duration` seconds of game time long.
struct BurstRecipe {
  std::string name;
  std::string particle;  // a sprite recipe
  int count = 12;
  engine::Vec2 speed{2, 4};  // world units per second, min..max
  engine::Vec2 life{0.3f, 0.6f};
  engine::Vec2 size{0.2f, 0.4f};  // world units
  float spread = 360;   // degrees around `direction`
  float direction = 90;
  float drag = 3;       // per second
  float gravity = 0;    // world units per second², downwards
  float spin = 0;       // degrees per second, max
  engine::Color startColor{1, 1, 1, 1};
  engine::Color endColor{1, 1, 1, 0};
  bool shrink = true;
  float duration = 0.6f;
};

}  // namespace frontend
