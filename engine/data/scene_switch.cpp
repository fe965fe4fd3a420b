/*
 * Offers four named operations that hand a scene change or a quit to the current SceneManager. The
 * manager is looked up when an operation runs, not when it is described, and without one the
 * operation does nothing.
 */
#include "engine/data/scene_switch.h"

#include "engine/data/scene_manager.h"

namespace engine {

void SceneSwitch::Describe(FieldVisitor& v) {
  v.Operation("Load", ArgKind::String, [](const OperationArgument& scene) {
    if (SceneManager* scenes = SceneManager::Current()) scenes->Load(scene.text);
  });
  v.Operation("LoadIndex", ArgKind::Int, [](const OperationArgument& index) {
    if (SceneManager* scenes = SceneManager::Current()) scenes->Load(index.integer());
  });
  // Plays the running scene again from its start ("play again").
  v.Operation("Reload", ArgKind::None, [](const OperationArgument&) {
    SceneManager* scenes = SceneManager::Current();
    // Goes by the running scene's index, and does nothing while no scene runs.
    if (scenes && scenes->scene()) scenes->Load(scenes->scene()->index);
  });
  v.Operation("Quit", ArgKind::None, [](const OperationArgument&) {
    if (SceneManager* scenes = SceneManager::Current()) scenes->Quit();
  });
}

}  // namespace engine
