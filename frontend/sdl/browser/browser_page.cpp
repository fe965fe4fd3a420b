#include "frontend/sdl/browser/browser_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace frontend {
namespace {

struct AnimationFrameLoop {
  std::function<bool(PictureTiming&)> picture;
  engine::Engine* engine = nullptr;
  BrowserPage page;
};

// Lives as long as the page: the loop is the last thing the game does.
AnimationFrameLoop loop;

// The first active object, in hierarchy order, whose path from its root is `path` or ends in
// "/" + `path`.
const engine::SceneObject* ActiveAtPath(const engine::SceneObject& object, const std::string& above, std::string_view path) {
  if (!object.activeInHierarchy()) return nullptr;
  const std::string own = above.empty() ? object.name() : above + "/" + object.name();
  if (own == path || (own.size() > path.size() && own.ends_with(path) && own[own.size() - path.size() - 1] == '/'))
    return &object;
  for (const engine::SceneObject* child : object.children())
    if (const engine::SceneObject* found = ActiveAtPath(*child, own, path)) return found;
  return nullptr;
}

}  // namespace

void BrowserPage::RunEachAnimationFrame(std::function<bool(PictureTiming&)> picture, engine::Engine& engine) {
  loop.picture = std::move(picture);
  loop.engine = &engine;
  auto frame = [](void*) {
    PictureTiming timing;
    bool goOn = loop.picture(timing);
    loop.page.AfterPicture(timing, *loop.engine);
    if (goOn) return;
    loop.page.TellRunOn(false);
    emscripten_cancel_main_loop();
    emscripten_force_exit(0);
  };
  // 0 frames per second: the browser's animation frames pace the loop. Simulating an infinite
  // loop throws back to the browser; the page keeps the stack that the callers' objects are on.
  EM_ASM({ Module.shardkeepKeepStack(); });
  emscripten_set_main_loop_arg(frame, nullptr, 0, true);
}

void BrowserPage::AfterPicture(const PictureTiming& timing, engine::Engine& engine) {
  PersistIfChanged(engine.store());
  TellRunOn(engine.ui().AnswersFocusLoss());
  if (!running_) {
    running_ = true;
    EM_ASM({ if (Module.shardkeepRunning) Module.shardkeepRunning(); });
  }
  EM_ASM({ if (Module.shardkeepPicture) Module.shardkeepPicture($0, $1, $2); }, timing.steps, timing.stepSeconds * 1000.0,
         timing.drawSeconds * 1000.0);
}

void BrowserPage::TellRunOn(bool on) {
  if (runOn_ == on) return;
  runOn_ = on;
  EM_ASM({ if (Module.shardkeepRunOn) Module.shardkeepRunOn(!!$0); }, on);
}

void BrowserPage::PersistIfChanged(const engine::KeyValueStore& store) {
  if (persisted_ && *persisted_ == store.Entries()) return;
  persisted_ = store.Entries();
  EM_ASM({ if (Module.shardkeepPersist) Module.shardkeepPersist(); });
}

}  // namespace frontend

// The page's access to the store (window.shardkeep.store), and its pause; 0 and nothing
// written before the game runs. A write is on its way to the browser's storage when the call returns (the page's
// saving() tells when it has arrived), not only after the next picture.
extern "C" {

EMSCRIPTEN_KEEPALIVE int shardkeep_store_get(const char* key, int fallback) {
  return frontend::loop.engine ? frontend::loop.engine->store().GetInt(key, fallback) : fallback;
}

EMSCRIPTEN_KEEPALIVE void shardkeep_store_set(const char* key, int value) {
  if (!frontend::loop.engine) return;
  frontend::loop.engine->store().SetInt(key, value);
  frontend::loop.page.PersistIfChanged(frontend::loop.engine->store());
}

// Where the active object at `path` (see ActiveAtPath) shows in the canvas, as "[x, y]" in the
// canvas's own pixels; "" when there is none, or no camera. The page's tests press the game's
// controls there.
EMSCRIPTEN_KEEPALIVE const char* shardkeep_screen_point(const char* path) {
  static std::string answer;
  answer.clear();
  if (!frontend::loop.engine) return answer.c_str();
  engine::Camera* camera = engine::Camera::main(frontend::loop.engine->world());
  if (!camera || camera->orthographicSize <= 0) return answer.c_str();
  for (const engine::SceneObject* root : frontend::loop.engine->world().roots()) {
    const engine::SceneObject* found = frontend::ActiveAtPath(*root, "", path);
    if (!found) continue;
    const engine::Vec2 viewport = frontend::loop.engine->viewport();
    const float pixelsPerUnit = viewport.y / (2 * camera->orthographicSize);
    const engine::Vec2 centre = camera->object().position().xy();
    const engine::Vec2 world = found->position().xy();
    answer = "[" + std::to_string(viewport.x / 2 + (world.x - centre.x) * pixelsPerUnit) + "," +
             std::to_string(viewport.y / 2 - (world.y - centre.y) * pixelsPerUnit) + "]";
    break;
  }
  return answer.c_str();
}

// How fast game time runs (0 while the game is paused), for the page's tests.
EMSCRIPTEN_KEEPALIVE double shardkeep_time_scale() {
  return frontend::loop.engine ? frontend::loop.engine->time().timeScale() : 1;
}

// The next picture handles it as the window's focus loss: held input is let go and the screen
// that answers focus loss (the arena's pause panel) does so.
EMSCRIPTEN_KEEPALIVE void shardkeep_pause() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}
}
