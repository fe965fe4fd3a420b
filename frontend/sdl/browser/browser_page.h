#pragma once
// The page around the game in a web browser (web/page.js, web/pre.js): the browser drives the
// frame loop, the player's store lives in the browser's persistent storage, and the page shows
// how each picture went (window.shardkeep.stats()). The page reads and writes the store by key
// (window.shardkeep.store), through the same writes as the game's own, pauses the game (a hidden
// tab, an upright phone) as a lost window focus does, and hears whether a run is on (for its
// leave-page prompt). Built only for the web.

#include <functional>
#include <optional>

#include "engine/core/key_value_store.h"
#include "engine/engine_fwd.h"
#include "frontend/sdl/game_window.h"

namespace frontend {


class BrowserPage {
 public:
  // Calls `picture` once per animation frame of the browser until it returns false, then ends
  // the program (the page's onExit). Returns to the browser at once and never comes back:
  // whatever the caller keeps on its stack stays valid for `picture`.
  static void RunEachAnimationFrame(std::function<bool(PictureTiming&)> picture, engine::Engine& engine);

  // The store's folder goes to the browser's storage when its entries differ from the last
  // persisted ones (and once at the start, for what loading changed): after each picture, and
  // at once after the page writes an entry.
  void PersistIfChanged(const engine::KeyValueStore& store);

 private:
  void AfterPicture(const PictureTiming& timing, engine::Engine& engine);
  void TellRunOn(bool on);

  std::optional<engine::KeyValueStore::EntryMap> persisted_;
  bool running_ = false;
  std::optional<bool> runOn_;
};

}  // namespace frontend
