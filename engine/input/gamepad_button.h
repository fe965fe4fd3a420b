#pragma once
// Gamepad buttons, by their position on a standard pad (A is the bottom face button), and their
// names as written in scripted input ("A", "Start", "DPadUp"…).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadButton : std::uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
  // Pressed sticks, and the analogue triggers read as buttons (appended: stored bindings keep their numbers).
  LeftStick, RightStick, LeftTrigger, RightTrigger,
  Count  // not a button: the number of buttons
};

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

inline constexpr std::array<std::string_view, kGamepadButtonCount> kGamepadButtonNames{
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
    "LeftStick", "RightStick", "LeftTrigger", "RightTrigger"};

constexpr std::string_view GamepadButtonName(GamepadButton button) {
  auto index = static_cast<std::size_t>(button);
  return index < kGamepadButtonCount ? kGamepadButtonNames[index] : std::string_view{};
}

constexpr std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
    if (kGamepadButtonNames[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

}  // namespace engine
