/*
 * Swaps the recorded keys of a store for those of a recording, then has the engine read its
 * settings again. Keys that belong to the player are left out both when deleting and when writing.
 */
#include "app/recorded_settings.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/settings/settings.h"

namespace app {
namespace {

// How the player sees and hears the game, never what the run does.
constexpr std::array kPlayersOwn{engine::settings::kMasterVolume, engine::settings::kMusicVolume,
                                 engine::settings::kEffectsVolume, engine::settings::kFullscreen,
                                 engine::settings::kVsync, engine::settings::kColourBlindPalette};

// A setting may still be stored under its former key, which is the player's as well. The check for
// an empty former key keeps settings without one from matching an empty key.
bool PlayersOwn(std::string_view key) {
  for (const engine::Setting& setting : kPlayersOwn)
    if (setting.key == key || (!setting.formerKey.empty() && setting.formerKey == key)) return true;
  return false;
}

}  // namespace

void RecordedSettings::PlayUnder(const Values& recorded, engine::Engine& engine) {
  engine::KeyValueStore& store = engine.store();
  std::vector<std::string> current;
  // The keys are gathered first so that nothing is deleted while the entries are being walked.
  // Deleting them matters: a key the recording lacks would otherwise keep the player's value
  // during the replay.
  for (const auto& [key, value] : store.Entries())
    if (engine.Recorded(key) && !PlayersOwn(key)) current.push_back(key);
  for (const std::string& key : current) store.DeleteKey(key);
  for (const auto& [key, value] : recorded)
    if (engine.Recorded(key) && !PlayersOwn(key)) store.SetInt(key, value);
  Reapply(engine);
}

void RecordedSettings::Reapply(engine::Engine& engine) {
  engine.settings().NoteReplaced();
  engine.input().bindings().Load(engine.settings());
  engine.input().padBindings().Load(engine.settings());
}

}  // namespace app
