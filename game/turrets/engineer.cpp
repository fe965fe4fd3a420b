/*
 * Rolls the Engineer's chance on a kill and copies a turret template into the world. TryBuild
 * draws the chance and the entry, and BuildAt makes the copy and marks it; the turret takes its
 * level from buildLevel later, in its own Fade.
 */
#include "game/turrets/engineer.h"

#include "game/player/player.h"
#include "game/turrets/turret.h"

namespace game {

void Engineer::Describe(engine::FieldVisitor& v) {
  v.Field("build", build, engine::Needs<炮塔>{});
  v.Field("buildLevel", buildLevel);
  v.NeedsComponent<Player>();
}

炮塔* Engineer::TryBuild(engine::Vec3 position) const {
  engine::Random& random = engine().random();
  // The chance is drawn before the empty check, and an empty list returns here, so the index draw
  // below has at least one entry.
  if (!DrawBuilds(random.Range(0, kDrawRange)) || build.empty()) return nullptr;
  return BuildAt(static_cast<std::size_t>(random.Range(0, static_cast<int>(build.size()))), position);
}

// The flag is set before the copy's creation step, which starts its five-second lifetime.
炮塔* Engineer::BuildAt(std::size_t index, engine::Vec3 position) const {
  if (index >= build.size() || !build[index]) return nullptr;
  engine::SceneObject& copy = object().world().Instantiate(*build[index], position, 0);
  炮塔* turret = copy.GetComponent<炮塔>();
  if (turret) turret->isEngineBuild = true;
  return turret;
}

}  // namespace game
