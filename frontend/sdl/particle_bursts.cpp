/*
 * Computes the particles of running bursts afresh for each picture, storing only when each burst
 * started and when it was last drawn. The caller brackets the drawing with BeginPicture and
 * EndPicture, because a gap in the picture count is what restarts a burst. Evaluate returns a view
 * of one shared buffer, so its result must be used before the next call.
 */
#include "frontend/sdl/particle_bursts.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace frontend {

std::span<const Particle> ParticleBursts::Evaluate(const BurstRecipe& burst, engine::ObjectId object, engine::Vec2 origin,
                                                   float scale, engine::Color tint, double now) {
  particles_.clear();
  std::uint64_t key = (static_cast<std::uint64_t>(object.index) << 32) | object.generation;
  auto [it, isNew] = running_.try_emplace(key, Running{now, picture_});
  Running& running = it->second;
  // Not drawn in the previous picture: the object has just (re)appeared.
  if (!isNew && running.lastSeen + 1 < picture_) running.start = now;
  // Updated even when the burst is over: the entry then survives EndPicture, and a finished burst
  // does not start again while its object is still drawn.
  running.lastSeen = picture_;

  float age = static_cast<float>(now - running.start);
  if (age < 0 || age > burst.duration) return {};
  engine::Random random(key ^ static_cast<std::uint64_t>(running.start * 1000.0));
  constexpr float kDegrees = std::numbers::pi_v<float> / 180;
  for (int i = 0; i < burst.count; ++i) {
    float angle = (burst.direction + random.Range(-burst.spread / 2, burst.spread / 2)) * kDegrees;
    float speed = random.Range(burst.speed.x, burst.speed.y) * scale;
    float life = random.Range(burst.life.x, burst.life.y);
    float size = random.Range(burst.size.x, burst.size.y) * scale;
    float spin = random.Range(-burst.spin, burst.spin);
    float turn = random.Range(0.0f, 360.0f);
    // Skipped only after all six random draws, so a dead particle does not shift the numbers of
    // those after it.
    if (age >= life) continue;
    // With drag the speed decays exponentially and the distance levels off at speed / drag: speed
    // 10 and drag 2 give about 4.3 after one second. Zero drag needs its own formula to avoid
    // dividing by zero.
    float travelled = burst.drag > 0 ? speed * (1 - std::exp(-burst.drag * age)) / burst.drag : speed * age;
    engine::Vec2 position = origin + engine::Vec2{std::cos(angle), std::sin(angle)} * travelled;
    position.y -= 0.5f * burst.gravity * scale * age * age;
    float t = age / life;
    engine::Color c = engine::Color::Lerp(burst.startColor, burst.endColor, t);
    particles_.push_back({position, burst.shrink ? size * (1 - t) : size, turn + spin * age,
                          {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
  }
  return particles_;
}

void ParticleBursts::EndPicture() {
  std::erase_if(running_, [&](const auto& entry) { return entry.second.lastSeen != picture_; });
}

}  // namespace frontend
