#pragma once
// A replay plays under the settings its recording was made with (SceneStart::settings): the key
// bindings and the interface scale change what the recorded keys, clicks and taps do. The
// player's own window and sound settings (fullscreen, vsync, volumes, palette) stay as they are:
// they change nothing in the run.

#include <functional>
#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class RecordedSettings {
 public:
  using Values = std::map<std::string, int, std::less<>>;

  // Replaces the store's settings and other recorded keys (the Forge's, Engine::Recorded) by
  // `recorded`, keeping the player's window and sound settings;
  // the engine and the frontend apply them afresh. Callers keep the player's store apart first
  // (KeyValueStore::BeginScratch) when it is saved.
  static void PlayUnder(const Values& recorded, engine::Engine& engine);
  // Has the engine, the frontend and the key and pad bindings take the store's settings afresh,
  // as after PlayUnder or when a watch gives the player's store back.
  static void Reapply(engine::Engine& engine);
};

}  // namespace app
