/*
 * Builds a world of sprites and text once, then moves it by a fixed sixtieth of a second per call,
 * so motion follows the number of calls and not the clock. The constructor sets up the camera and
 * floor, fills both crowds through Populate and keeps pointers to the objects and labels it made.
 * Advance writes through those pointers, so the engine and these objects must still exist whenever
 * it is called.
 */
#include "bench/render/stress_scene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <iterator>

#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"

namespace bench {
namespace {

constexpr float kOrthographicSize = 5.4f;  // the game camera's
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEnemySpeed = 1.5f, kBulletSpeed = 12;  // world units per second, at most
constexpr float kRadiansPerDegree = 3.14159265f / 180;
const char* const kEnemySprites[] = {"slime", "slimelet", "splitter", "runner", "brute"};
const char* const kBulletSprites[] = {"bullet", "bullet_fire", "bullet_frost", "bullet_thunder", "bullet_small", "bullet_turret"};

// Keeps a mover inside the area by wrapping it round to the other side.
float Wrap(float value, float half) {
  // Shifts by the full width, so the overshoot is kept: with half 5.4, 5.5 becomes -5.3. One shift
  // is enough because the fastest mover covers only 12 / 60 = 0.2 units per frame.
  if (value > half) return value - 2 * half;
  if (value < -half) return value + 2 * half;
  return value;
}

}  // namespace

StressScene::StressScene(engine::Engine& engine, const StressCounts& counts)
    : engine_(engine), half_{kOrthographicSize * kAspect, kOrthographicSize} {
  engine::World& world = engine.world();
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.SetPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().orthographicSize = kOrthographicSize;

  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.SetLocalScale({4, 4, 1});
  auto& floorSprite = floor.AddComponent<engine::SpriteRenderer>();
  floorSprite.sprite = "floor";
  floorSprite.sortingOrder = -100;

  // A spread of 2 doubles both half extents, from 9.6 by 5.4 to 19.2 by 10.8, which leaves about a
  // quarter of the enemies in view.
  enemies_.half = half_ * counts.enemySpread;
  bullets_.half = half_;
  Populate(enemies_, counts.enemies, "Enemy", kEnemySprites, kEnemySpeed, 1, false);
  Populate(bullets_, counts.bullets, "Bullet", kBulletSprites, kBulletSpeed, 2, true);

  engine::Random random(13);
  for (int i = 0; i < counts.numbers; ++i) {
    engine::SceneObject& number = world.CreateObject("DamageNumber");
    number.SetPosition({random.Range(-half_.x, half_.x), random.Range(-half_.y, half_.y), 0});
    number.SetLocalScale({0.03f, 0.03f, 1});
    auto& label = number.AddComponent<engine::TextLabel>();
    label.fontSize = 14;  // as the game's damage numbers
    label.bold = true;
    label.outline = true;
    label.text = std::to_string(random.Range(1, 999)) + "." + std::to_string(random.Range(0, 9));
    numbers_.push_back(&label);
  }
}

void StressScene::Populate(Crowd& crowd, int count, const char* name, std::span<const char* const> sprites, float speed,
                           int sortingOrder, bool turned) {
  // The sorting order is part of the seed, so two crowds of equal size still get different seeds.
  engine::Random random(static_cast<std::uint64_t>(count) * 31 + static_cast<std::uint64_t>(sortingOrder));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& object = engine_.world().CreateObject(name);
    object.SetPosition({random.Range(-crowd.half.x, crowd.half.x), random.Range(-crowd.half.y, crowd.half.y), 0});
    // Drawn for unturned sprites too, since it also sets the direction of travel.
    float heading = random.Range(0.0f, 360.0f);
    if (turned) object.SetRotation(heading);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
    renderer.sortingOrder = sortingOrder;
    float radians = heading * kRadiansPerDegree;
    crowd.movers.push_back({&object, engine::Vec2{std::cos(radians), std::sin(radians)} * (speed * random.Range(0.5f, 1.0f))});
  }
}

void StressScene::Advance() {
  ++frame_;
  for (Crowd* crowd : {&enemies_, &bullets_})
    for (Mover& mover : crowd->movers) {
      engine::Vec3 p = mover.object->position();
      engine::Vec2 next = p.xy() + mover.velocity * kFrame;
      mover.object->SetPosition({Wrap(next.x, crowd->half.x), Wrap(next.y, crowd->half.y), p.z});
    }
  // A tenth of the numbers change every frame, as hits land.
  char text[16];
  // Ten calls touch each label once: frame 23 starts at index 3 and changes labels 3, 13, 23 and
  // so on.
  for (std::size_t i = static_cast<std::size_t>(frame_) % 10; i < numbers_.size(); i += 10) {
    // Frame 1, label 1 gives (37 + 11) % 999 + 1 = 49, shown as "49.1".
    std::snprintf(text, sizeof text, "%d.%d", (frame_ * 37 + static_cast<int>(i) * 11) % 999 + 1, frame_ % 10);
    numbers_[i]->text = text;
  }
}

}  // namespace bench
