#include "engine/data/scene_switch.h"

#include "engine/data/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {
// The manager of the scenes of the engine that runs the switch's world.
SceneManager* ScenesOf(const Component& component) {
  Engine* engine = component.enginePtr();
  return engine ? SceneManager::Of(*engine) : nullptr;
}
}  // namespace

void SceneSwitch::Describe(FieldVisitor& v) {
  v.Operation("Load", ArgKind::String, [this](const OperationArgument& scene) {
    if (SceneManager* scenes = ScenesOf(*this)) scenes->Load(scene.text);
  });
  v.Operation("LoadIndex", ArgKind::Int, [this](const OperationArgument& index) {
    if (SceneManager* scenes = ScenesOf(*this)) scenes->Load(index.integer());
  });
  // Plays the running scene again from its start ("play again").
  v.Operation("Reload", ArgKind::None, [this](const OperationArgument&) {
    SceneManager* scenes = ScenesOf(*this);
    if (scenes && scenes->scene()) scenes->Load(scenes->scene()->index);
  });
  v.Operation("Quit", ArgKind::None, [this](const OperationArgument&) {
    if (SceneManager* scenes = ScenesOf(*this)) scenes->Quit();
  });
}

}  // namespace engine
