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
  v.Operation("Quit", ArgKind::None, [](const OperationArgument&) {
    if (SceneManager* scenes = SceneManager::Current()) scenes->Quit();
  });
}

}  // namespace engine
