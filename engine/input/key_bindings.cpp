#include "engine/input/key_bindings.h"

#include "engine/core/log.h"

namespace engine {

void KeyBindings::SetDefaults() {
  for (std::size_t i = 0; i < kInputActionCount; ++i) keys_[i] = static_cast<Key>(kSettings[i].defaultValue);
}

bool KeyBindings::Reserved(Key key) {
  switch (key) {
    case Key::Enter: case Key::Tab: case Key::F3: case Key::F11:
    case Key::Left: case Key::Right: case Key::Up: case Key::Down:
      return true;
    default:
      return false;
  }
}

void KeyBindings::Load(Settings& settings) {
  std::array<bool, kKeyCount> taken{};
  for (std::size_t i = 0; i < kInputActionCount; ++i) {
    const Key key = static_cast<Key>(settings.Get(kSettings[i]));
    const auto at = static_cast<std::size_t>(key);
    if (taken[at] || Reserved(key)) {
      Log::Write("settings: the stored keys give " + std::string(KeyName(key)) + " to " +
                 (Reserved(key) ? std::string("an action, but the interface keeps it") : std::string("two actions")) +
                 "; every action is back on its default key");
      ResetToDefaults(settings);
      return;
    }
    taken[at] = true;
    keys_[i] = key;
  }
}

std::string KeyBindings::Rebind(InputAction action, Key key, Settings& settings) {
  if (Reserved(key)) return std::string(KeyName(key)) + " is kept for the menus";
  for (std::size_t i = 0; i < kInputActionCount; ++i)
    if (keys_[i] == key && i != Index(action))
      return std::string(KeyName(key)) + " is already " + std::string(kActionNames[i]);
  keys_[Index(action)] = key;
  settings.Set(kSettings[Index(action)], static_cast<int>(key));
  return {};
}

void KeyBindings::ResetToDefaults(Settings& settings) {
  SetDefaults();
  for (std::size_t i = 0; i < kInputActionCount; ++i) settings.Set(kSettings[i], kSettings[i].defaultValue);
}

}  // namespace engine
