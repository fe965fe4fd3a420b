/*
 * Sums up a run as one JSON object. The frame count and the wall-clock time come from the caller;
 * the rest is read from the engine and the scene manager at the moment of the call, so both must
 * still be alive.
 */
#include "app/run_report.h"

#include "engine/data/dump_sections.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"

namespace app {
namespace {

struct ObjectCounts {
  std::int64_t all = 0;
  std::int64_t active = 0;
};

void Count(const engine::SceneObject& object, ObjectCounts& counts) {
  ++counts.all;
  // Children of an inactive object are still visited: they count in `all` but not in `active`.
  if (object.activeInHierarchy()) ++counts.active;
  for (const engine::SceneObject* child : object.children()) Count(*child, counts);
}

}  // namespace

engine::Json RunReport::Make(engine::Engine& engine, const engine::SceneManager& scenes, std::int64_t frames,
                             double wallSeconds) {
  ObjectCounts counts;
  for (const engine::SceneObject* root : engine.world().roots()) Count(*root, counts);
  const auto* scene = scenes.scene();
  return engine::Json{{"frames", frames},
                      {"seconds", engine.time().time()},
                      {"unscaledSeconds", engine.time().unscaledTime()},
                      {"scene", scene ? engine::Json(scene->name) : engine::Json(nullptr)},
                      {"objects", counts.all},
                      {"activeObjects", counts.active},
                      {"wallSeconds", wallSeconds},
                      {"framesPerSecond", wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0},
                      {"sections", engine.dumpSections().Collect()}};
}

}  // namespace app
