#include "game/ui/scene_control.h"

#include "engine/data/scene_manager.h"

namespace game {

void 场景控制::Describe(engine::FieldVisitor& v) {
  v.Operation("Quit", engine::ArgKind::None, [&](const engine::OperationArgument&) { Quit(); });
  v.Operation("Load", engine::ArgKind::None, [&](const engine::OperationArgument&) { Load(); });
  v.Operation("Back", engine::ArgKind::None, [&](const engine::OperationArgument&) { Back(); });
  v.Operation("Hide", engine::ArgKind::None, [&](const engine::OperationArgument&) { Hide(); });
  v.Operation("ResetTime", engine::ArgKind::None, [&](const engine::OperationArgument&) { ResetTime(); });
}

void 场景控制::Quit() {
  if (engine::SceneManager* scenes = engine::SceneManager::Of(engine())) scenes->Quit();
}

// From the game scene ("Play again") the run starts the way this one did: a daily run again.
void 场景控制::Load() {
  engine::SceneManager* scenes = engine::SceneManager::Of(engine());
  if (!scenes) return;  // an engine running one scene only has nowhere to go
  if (scenes->scene() && scenes->scene()->index == kGameScene) scenes->Load(scenes->start());
  else scenes->Load(kGameScene);
}

void 场景控制::Back() {
  if (engine::SceneManager* scenes = engine::SceneManager::Of(engine())) scenes->Load(kMenuScene);
  ResetTime();
}

void 场景控制::Hide() { object().world().Destroy(object()); }

// After the frame, once the load asked for in it is done: a slow-down still running in this frame
// (the end of the run) cannot undo it.
void 场景控制::ResetTime() {
  engine::Engine& running = engine();
  running.AtEndOfFrame([&running] { running.time().SetTimeScale(1); });
}

}  // namespace game
