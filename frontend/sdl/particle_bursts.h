#pragma once
// Particle bursts: an object whose sprite names a burst recipe shows a burst from the moment it
// appears (again, for a pooled object that comes back) for the recipe's duration of game time.
// Each particle follows a closed-form path from a seed made of the object's handle and the
// burst's start, so the same frame always draws the same picture and drawing never touches the
// game's random numbers.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/object_ref.h"
#include "frontend/sdl/sprite_recipe.h"

namespace frontend {

struct Particle {
  engine::Vec2 position;
  float size = 0;      // world units
  float rotation = 0;  // degrees
  engine::Color color;
};

class ParticleBursts {
 public:
  void BeginPicture() { ++picture_; }
  // The burst's live particles at game time `now` (seconds); `scale` multiplies sizes, speeds
  // and gravity, `tint` the colours.
  std::span<const Particle> Evaluate(const BurstRecipe& burst, engine::ObjectId object, engine::Vec2 origin, float scale,
                                     engine::Color tint, double now);
  // Forgets the bursts that were not drawn in this picture.
  void EndPicture();

 private:
  struct Running {
    double start;
    std::uint64_t lastSeen;
  };
  std::unordered_map<std::uint64_t, Running> running_;
  std::vector<Particle> particles_;
  std::uint64_t picture_ = 0;
};

}  // namespace frontend
