#pragma once
// The gamepad buttons of the player's actions: confirm and back in the menus, pause, reload and
// the three card picks and
// the card panel's reroll, banish, skip and lock, kept with the settings under "settings.pad." and changed by rebinding
// (see ActionBindings). The d-pad always walks the menus and the cards, so it is kept.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/input/action_bindings.h"
#include "engine/input/gamepad_button.h"

namespace engine {

enum class PadAction : std::uint8_t { Confirm, Back, Pause, Reload, Card1, Card2, Card3, Reroll, Banish, Skip, Lock, Count };
inline constexpr std::size_t kPadActionCount = static_cast<std::size_t>(PadAction::Count);

class GamepadBindings : public ActionBindings<PadAction, GamepadButton, kPadActionCount> {
 public:
  static constexpr int kLastButton = static_cast<int>(kGamepadButtonCount) - 1;
  static constexpr std::array<Setting, kPadActionCount> kSettings{{
      {"settings.pad.confirm", static_cast<int>(GamepadButton::A), 0, kLastButton},
      {"settings.pad.back", static_cast<int>(GamepadButton::B), 0, kLastButton},
      {"settings.pad.pause", static_cast<int>(GamepadButton::Start), 0, kLastButton},
      {"settings.pad.reload", static_cast<int>(GamepadButton::X), 0, kLastButton},
      {"settings.pad.card1", static_cast<int>(GamepadButton::LeftShoulder), 0, kLastButton},
      {"settings.pad.card2", static_cast<int>(GamepadButton::Y), 0, kLastButton},
      {"settings.pad.card3", static_cast<int>(GamepadButton::RightShoulder), 0, kLastButton},
      {"settings.pad.reroll", static_cast<int>(GamepadButton::RightTrigger), 0, kLastButton},
      {"settings.pad.banish", static_cast<int>(GamepadButton::LeftTrigger), 0, kLastButton},
      {"settings.pad.skip", static_cast<int>(GamepadButton::LeftStick), 0, kLastButton},
      {"settings.pad.lock", static_cast<int>(GamepadButton::RightStick), 0, kLastButton},
  }};
  static constexpr std::array<std::string_view, kPadActionCount> kActionNames{
      "Confirm", "Back", "Pause", "Reload", "Card 1", "Card 2", "Card 3",
      "Reroll cards", "Banish card", "Skip cards", "Lock card"};

  GamepadBindings()
      : ActionBindings({&kSettings, &kActionNames, &Reserved, &GamepadButtonGlyph, kGamepadButtonCount, "gamepad buttons"}) {}

  GamepadButton ButtonFor(PadAction action) const { return InputFor(action); }
  static std::string_view ActionName(PadAction action) { return kActionNames[Index(action)]; }

  // The d-pad.
  static bool Reserved(GamepadButton button) {
    return button == GamepadButton::DPadUp || button == GamepadButton::DPadDown || button == GamepadButton::DPadLeft ||
           button == GamepadButton::DPadRight;
  }
};

}  // namespace engine
