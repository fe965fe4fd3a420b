/*
 * Numbers the keyboard keys and converts between a key and its name. One table serves both
 * directions: KeyName indexes it by the key's value, while KeyFromName scans it for a match. A
 * compile-time check ties the table's order to the enum's, so a new key needs its row at the same
 * position in both.
 */
#pragma once
// Keyboard keys, and their names as written in key bindings and scripted input ("D", "Escape",
// "F11", "Space", "Left"…).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The values run from 0 without gaps and index arrays such as the key states. KeyBindings also
// gives its default settings as these numbers, so inserting a key shifts the number of each one
// after it.
enum class Key : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Space, Enter, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Left, Right, Up, Down,
  Count  // not a key: the number of keys
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

namespace key_names {

struct Entry {
  Key key;
  std::string_view name;
};

// The size is fixed by kKeyCount, so a forgotten row would leave a zeroed entry at the end,
// reading Key::A with no name; the order check below rejects that.
inline constexpr std::array<Entry, kKeyCount> kTable{{
    {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"},
    {Key::G, "G"}, {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"},
    {Key::M, "M"}, {Key::N, "N"}, {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"},
    {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"}, {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"},
    {Key::Y, "Y"}, {Key::Z, "Z"},
    {Key::Digit0, "0"}, {Key::Digit1, "1"}, {Key::Digit2, "2"}, {Key::Digit3, "3"},
    {Key::Digit4, "4"}, {Key::Digit5, "5"}, {Key::Digit6, "6"}, {Key::Digit7, "7"},
    {Key::Digit8, "8"}, {Key::Digit9, "9"},
    {Key::F1, "F1"}, {Key::F2, "F2"}, {Key::F3, "F3"}, {Key::F4, "F4"}, {Key::F5, "F5"},
    {Key::F6, "F6"}, {Key::F7, "F7"}, {Key::F8, "F8"}, {Key::F9, "F9"}, {Key::F10, "F10"},
    {Key::F11, "F11"}, {Key::F12, "F12"},
    {Key::Escape, "Escape"}, {Key::Space, "Space"}, {Key::Enter, "Enter"}, {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
    {Key::LeftControl, "LeftControl"}, {Key::RightControl, "RightControl"},
    {Key::LeftAlt, "LeftAlt"}, {Key::RightAlt, "RightAlt"},
    {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"}, {Key::Down, "Down"},
}};

// KeyName indexes the table by the key's value.
constexpr bool TableInKeyOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (kTable[i].key != static_cast<Key>(i)) return false;
  }
  return true;
}
static_assert(TableInKeyOrder());

constexpr char ToUpperAscii(char c) {
  // Shifts only a–z, so 'e' becomes 'E' while digits and bytes outside ASCII pass unchanged.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Keeps b[i] in range and stops "F1" from matching "F11".
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace key_names

// The key's name; empty for Key::Count.
constexpr std::string_view KeyName(Key key) {
  auto index = static_cast<std::size_t>(key);
  // Key::Count equals kKeyCount, so it fails this test instead of reading past the table.
  return index < kKeyCount ? key_names::kTable[index].name : std::string_view{};
}

// The key with that name, ignoring ASCII case ("escape" is Key::Escape); nothing for an unknown
// name.
constexpr std::optional<Key> KeyFromName(std::string_view name) {
  // Names match whole: "5" finds Key::Digit5, but "Digit5" finds nothing, and neither does an
  // empty name.
  for (const auto& entry : key_names::kTable) {
    if (key_names::EqualIgnoringAsciiCase(entry.name, name)) return entry.key;
  }
  return std::nullopt;
}

}  // namespace engine
