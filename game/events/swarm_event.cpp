/*
 * Draws one of four sides, scatters pooled enemies in a band beyond that edge of the camera's
 * view, and puts the side's name into the banner text. The side index ties it together: it selects
 * the edge point, the direction that counts as outwards and the entry in `sideNames`.
 */
#include "game/events/swarm_event.h"

#include "engine/core/contract.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"

namespace game {

namespace {
constexpr int kSides = 4;
// The band's depth beyond the edge, so the swarm does not arrive in one straight line.
constexpr float kDepth = 1.5f;

std::string WithSide(std::string text, const std::string& side) {
  const std::string mark = "{side}";
  // Replaces the first mark only; a text without one comes back unchanged.
  if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), side);
  return text;
}
}  // namespace

void SwarmEvent::Describe(engine::FieldVisitor& v) {
  DescribeWords(v);
  v.Field("enemy", enemy, engine::Needs<Enemy>{});
  v.NeedsTemplate("enemy", enemy, "the enemies of the swarm");
  v.Field("count", count, engine::NumberRange{1, 500});
  v.Field("spread", spread, engine::NumberRange{0, 100});
  v.Field("sideNames", sideNames);
  v.NeedsListSize("sideNames", sideNames.size(), kSides);
  v.LooksUp(kMainCamera);
  v.NeedsSingleton<ObjectPool>();
}

std::string SwarmEvent::Begin() {
  engine::Random& random = engine().random();
  const int side = random.Range(0, kSides);
  ObjectPool* pool = ObjectPool::Instance();
  const engine::Camera* camera = engine::FindAtPath(kMainCamera, *this);
  if (SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) && camera && enemy) {
    const engine::Vec3 edge = 生成敌人::EdgePoint(side, camera->orthographicSize);
    // Sides 0 and 1 are right and left, where the band runs vertically; 2 and 3 are top and
    // bottom, where it runs horizontally.
    const bool sideways = side < 2;
    // Right and top lie in the positive direction, so depth is added there and subtracted for left
    // and bottom.
    const float outwards = side == 0 || side == 2 ? 1.0f : -1.0f;
    for (std::int32_t i = 0; i < count; ++i) {
      // Centred on the edge point: a spread of 8 gives offsets from -4 to 4.
      const float along = random.Range(-spread / 2, spread / 2);
      const float deeper = random.Range(0.0f, kDepth) * outwards;
      const engine::Vec3 offset = sideways ? engine::Vec3{deeper, along, 0} : engine::Vec3{along, deeper, 0};
      pool->GetObject(*enemy).SetPosition(edge + offset);
    }
  }
  const std::size_t named = static_cast<std::size_t>(side);
  // A side without a name turns the mark into nothing instead of reading past the list.
  return WithSide(text, named < sideNames.size() ? sideNames[named] : std::string());
}

}  // namespace game
