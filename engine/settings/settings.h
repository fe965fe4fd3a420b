#pragma once
// The player's settings: whole numbers in the store under "settings." keys, each with its range
// and its default. A stored value outside its range (a hand-edited or damaged file, a value from
// another version) is never used: the setting falls back to its default, the stray key is
// removed, and one line says which key held what. A setting that was never set reads as its
// default without touching the store.
//
// Values that older versions kept under other keys (the volumes, fullscreen) are carried over to
// their "settings." key the first time they are read, so that nothing the player chose is lost.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/key_value_store.h"

namespace engine {

struct Setting {
  std::string_view key;
  int defaultValue = 0;
  int min = 0;
  int max = 1;
  // The key an older version kept this value under; empty when there was none.
  std::string_view formerKey = {};
};

// The settings the engine and its frontends apply (sound, window, gamepad, interface scale, palette,
// touch sticks).
namespace settings {
inline constexpr Setting kMasterVolume{"settings.volume.master", 100, 0, 100, "volume.master"};
inline constexpr Setting kMusicVolume{"settings.volume.music", 70, 0, 100, "volume.music"};
inline constexpr Setting kEffectsVolume{"settings.volume.effects", 100, 0, 100, "volume.effects"};
inline constexpr Setting kFullscreen{"settings.fullscreen", 0, 0, 1, "window.fullscreen"};
inline constexpr Setting kVsync{"settings.vsync", 1, 0, 1};
// Text and buttons, in percent of their designed size.
inline constexpr Setting kInterfaceScale{"settings.interfaceScale", 100, 75, 150};
inline constexpr Setting kRumble{"settings.rumble", 1, 0, 1};
// The five elements' colours from a palette told apart under the common colour-vision deficiencies.
inline constexpr Setting kColourBlindPalette{"settings.colourBlindPalette", 0, 0, 1};
// On a touch screen each stick comes to where its thumb lands in its area (1), or stays put (0).
inline constexpr Setting kFloatingSticks{"settings.floatingSticks", 1, 0, 1};
}  // namespace settings

class Settings {
 public:
  // Every setting's key begins so.
  static constexpr std::string_view kKeyPrefix = "settings.";

  explicit Settings(KeyValueStore& store) : store_(store) {}
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The stored value when it is in range, else the default (see above).
  int Get(const Setting& setting);
  bool On(const Setting& setting) { return Get(setting) != 0; }
  // Clamped to the setting's range; written at once when it differs from what is kept.
  void Set(const Setting& setting, int value);
  // Reads each of them once, so that a bad value is reported at start rather than when it is
  // first used.
  void ReadAll(std::span<const Setting> all);

  // Counts the changes made through Set, so that a frontend re-applies only after one.
  std::uint64_t changes() const { return changes_; }
  // The store's settings were written as a whole (a replay playing under its recorded ones):
  // counts as a change, so that everything is applied afresh.
  void NoteReplaced() { ++changes_; }

 private:
  void CarryOver(const Setting& setting);

  KeyValueStore& store_;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
