#pragma once
// The keyboard keys of the player's actions (moving, reloading, pausing, picking, rerolling, banishing,
// skipping or locking a card), kept
// with the settings under "settings.keys." and changed by rebinding (see ActionBindings). The
// interface keeps Enter, Tab, the arrows, F3 and F11; the arrows always move as well, since they
// also walk the menus.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/action_bindings.h"
#include "engine/input/key.h"
#include "engine/settings/settings.h"

namespace engine {

enum class InputAction : std::uint8_t { MoveUp, MoveDown, MoveLeft, MoveRight, Reload, Pause, Card1, Card2, Card3, Reroll, Banish, Skip, Lock, Count };
inline constexpr std::size_t kInputActionCount = static_cast<std::size_t>(InputAction::Count);

class KeyBindings : public ActionBindings<InputAction, Key, kInputActionCount> {
 public:
  static constexpr int kLastKey = static_cast<int>(kKeyCount) - 1;
  static constexpr std::array<Setting, kInputActionCount> kSettings{{
      {"settings.keys.moveUp", static_cast<int>(Key::W), 0, kLastKey},
      {"settings.keys.moveDown", static_cast<int>(Key::S), 0, kLastKey},
      {"settings.keys.moveLeft", static_cast<int>(Key::A), 0, kLastKey},
      {"settings.keys.moveRight", static_cast<int>(Key::D), 0, kLastKey},
      {"settings.keys.reload", static_cast<int>(Key::R), 0, kLastKey},
      {"settings.keys.pause", static_cast<int>(Key::Escape), 0, kLastKey},
      {"settings.keys.card1", static_cast<int>(Key::Digit1), 0, kLastKey},
      {"settings.keys.card2", static_cast<int>(Key::Digit2), 0, kLastKey},
      {"settings.keys.card3", static_cast<int>(Key::Digit3), 0, kLastKey},
      {"settings.keys.reroll", static_cast<int>(Key::F), 0, kLastKey},
      {"settings.keys.banish", static_cast<int>(Key::X), 0, kLastKey},
      {"settings.keys.skip", static_cast<int>(Key::Q), 0, kLastKey},
      {"settings.keys.lock", static_cast<int>(Key::C), 0, kLastKey},
  }};
  static constexpr std::array<std::string_view, kInputActionCount> kActionNames{
      "Move up", "Move down", "Move left", "Move right", "Reload", "Pause", "Card 1", "Card 2", "Card 3",
      "Reroll cards", "Banish card", "Skip cards", "Lock card"};

  KeyBindings() : ActionBindings({&kSettings, &kActionNames, &Reserved, &KeyName, kKeyCount, "keys"}) {}

  Key KeyFor(InputAction action) const { return InputFor(action); }
  static std::string_view ActionName(InputAction action) { return kActionNames[Index(action)]; }

  // Keys the interface keeps for itself.
  static bool Reserved(Key key);
};

}  // namespace engine
