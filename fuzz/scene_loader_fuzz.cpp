// libFuzzer target for the scene loader: the input is read as a scene file and, at the same
// time, as the template "Fuzz", so that both kinds of file and the references between them are
// exercised. The engine's and the game's components are registered, beside two small game
// templates (an orb and a bullet) to refer to. Everything is checked; then the scene is loaded
// into a running engine (which refuses it on problems), its buttons clicked, stepped and dumped,
// so the game's behaviours run on whatever data passed the check.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/data_validator.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/game_registry.h"

namespace {

constexpr std::string_view kOrb = R"({"name": "Orb", "components": [{"type": "TriggerCircle", "radius": 0.2},
  {"type": "experience"}], "children": [{"name": "Glow", "components": [{"type": "SpriteRenderer", "sprite": "orb"}]}]})";
constexpr std::string_view kBullet = R"({"name": "Bullet", "components": [{"type": "子弹", "speed": 6},
  {"type": "RigidBody"}, {"type": "TriggerCircle", "radius": 0.1}]})";
// Frames stepped once loaded: enough for starts, a volley and a pool cycle.
constexpr int kSteps = 3;

const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    engine::RegisterEngineComponents(r);
    game::RegisterGameComponents(r);
    // The game's diagnostics about what the data lacks would only slow the search down.
    engine::Log::SetSink([](std::string_view) {});
    return r;
  }();
  return registry;
}

// As a player would: every button of the scene, in hierarchy order.
void ClickEveryButton(const engine::SceneObject& object) {
  if (auto* button = object.GetComponent<engine::Button>()) button->Click();
  for (const engine::SceneObject* child : object.children()) ClickEveryButton(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::DataCatalog catalog;
  catalog.AddScene("fuzz", "scenes/fuzz.json", text);
  catalog.AddTemplate("Fuzz", "templates/Fuzz.json", text);
  catalog.AddTemplate("Orb", "templates/Orb.json", kOrb);
  catalog.AddTemplate("Bullet", "templates/Bullet.json", kBullet);
  (void)engine::DataValidator::Check(catalog, Registry());
  if (catalog.scenes().empty()) return 0;

  engine::Engine engine;
  engine::SceneManager scenes(engine, Registry(), catalog);
  if (!scenes.LoadNow("fuzz").empty()) return 0;
  for (const engine::SceneObject* root : engine.world().roots()) ClickEveryButton(*root);
  for (int i = 0; i < kSteps; ++i) engine.Step();
  (void)scenes.Dump().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  return 0;
}
