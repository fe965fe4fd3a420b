#include "frontend/sdl/browser/browser_page.h"

#include <emscripten.h>

#include <utility>

namespace frontend {
namespace {

struct AnimationFrameLoop {
  std::function<bool(PictureTiming&)> picture;
  engine::KeyValueStore* store = nullptr;
  BrowserPage page;
};

// Lives as long as the page: the loop is the last thing the game does.
AnimationFrameLoop loop;

}  // namespace

void BrowserPage::RunEachAnimationFrame(std::function<bool(PictureTiming&)> picture, engine::KeyValueStore& store) {
  loop.picture = std::move(picture);
  loop.store = &store;
  auto frame = [](void*) {
    PictureTiming timing;
    bool goOn = loop.picture(timing);
    loop.page.AfterPicture(timing, *loop.store);
    if (goOn) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(0);
  };
  // 0 frames per second: the browser's animation frames pace the loop. Simulating an infinite
  // loop throws back to the browser; the page keeps the stack that the callers' objects are on.
  EM_ASM({ Module.shardkeepKeepStack(); });
  emscripten_set_main_loop_arg(frame, nullptr, 0, true);
}

void BrowserPage::AfterPicture(const PictureTiming& timing, const engine::KeyValueStore& store) {
  PersistIfChanged(store);
  if (!running_) {
    running_ = true;
    EM_ASM({ if (Module.shardkeepRunning) Module.shardkeepRunning(); });
  }
  EM_ASM({ if (Module.shardkeepPicture) Module.shardkeepPicture($0, $1, $2); }, timing.steps, timing.stepSeconds * 1000.0,
         timing.drawSeconds * 1000.0);
}

void BrowserPage::PersistIfChanged(const engine::KeyValueStore& store) {
  if (persisted_ && *persisted_ == store.Entries()) return;
  persisted_ = store.Entries();
  EM_ASM({ if (Module.shardkeepPersist) Module.shardkeepPersist(); });
}

}  // namespace frontend

// The page's access to the store (window.shardkeep.store); 0 and nothing written before the
// game runs. A write is on its way to the browser's storage when the call returns (the page's
// saving() tells when it has arrived), not only after the next picture.
extern "C" {

EMSCRIPTEN_KEEPALIVE int shardkeep_store_get(const char* key, int fallback) {
  return frontend::loop.store ? frontend::loop.store->GetInt(key, fallback) : fallback;
}

EMSCRIPTEN_KEEPALIVE void shardkeep_store_set(const char* key, int value) {
  if (!frontend::loop.store) return;
  frontend::loop.store->SetInt(key, value);
  frontend::loop.page.PersistIfChanged(*frontend::loop.store);
}
}
