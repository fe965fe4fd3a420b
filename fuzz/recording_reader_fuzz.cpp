// libFuzzer target for the reader of input recordings and scripts (--input, --replay): the input
// is read as a recording file; one that is accepted has every event applied to a running engine
// holding a camera, a joystick and a button (so mouse, pointer, joystick and click events reach
// the code that places and dispatches them), and is stepped.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/input_script.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_size.h"

namespace {

// Frames stepped after the events: enough for the input state to take them in.
constexpr int kSteps = 2;

void BuildScene(engine::World& world) {
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectSize>();
  engine::SceneObject& stick = world.CreateObject("Move", &canvas);
  stick.AddComponent<engine::RectSize>();
  stick.AddComponent<engine::Joystick>();
  engine::SceneObject& start = world.CreateObject("Start", &canvas);
  start.AddComponent<engine::RectSize>();
  start.AddComponent<engine::Button>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::string error;
  auto script =
      app::InputScript::Parse("fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  engine::Engine engine;
  BuildScene(engine.world());
  (void)script->ApplyDue(std::numeric_limits<double>::max(), engine, error);
  for (int i = 0; i < kSteps; ++i) engine.Step();
  return 0;
}
