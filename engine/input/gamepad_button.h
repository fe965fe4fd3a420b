#pragma once
// Gamepad buttons, by their position on a standard pad (A is the bottom face button), and their
// names as written in scripted input ("A", "Start", "DPadUp"…) and as shown to the player.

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

// What a player reads for a button on screen: the short marks printed on the pad ("LB", not
// "LeftShoulder"; Back and Start as the current pads call them).
inline constexpr std::array<std::string_view, kGamepadButtonCount> kGamepadButtonGlyphs{
    "A", "B", "X", "Y", "View", "Menu", "LB", "RB", "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →",
    "LS", "RS", "LT", "RT"};

// Every button has a name for the files and a mark for the screen: a button added to the enum
// without them would show as blank text.
static_assert([] {
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
    if (kGamepadButtonNames[i].empty() || kGamepadButtonGlyphs[i].empty()) return false;
  return true;
}());

constexpr std::string_view GamepadButtonGlyph(GamepadButton button) {
  auto index = static_cast<std::size_t>(button);
  return index < kGamepadButtonCount ? kGamepadButtonGlyphs[index] : std::string_view{};
}

constexpr std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
    if (kGamepadButtonNames[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

}  // namespace engine
