/*
 * Turns colour texts into colours. Parse splits the text at the first modifier sign, resolves the
 * part before it as hex digits or a palette name, then applies the modifiers from left to right.
 * An unknown base, a bad number or a leftover character makes the whole result empty.
 */
#include "frontend/sdl/palette.h"

#include <charconv>
#include <cstdint>

namespace frontend {
namespace {

std::optional<engine::Color> ParseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // Parsing stops at the first character that is not a hex digit, so the end must be checked too,
  // or "12zz56" would pass as 12.
  if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  // Six digits are moved up to make room for an opaque alpha: ff8000 becomes ff8000ff, so both
  // forms share the same shifts.
  if (hex.size() == 6) value = (value << 8) | 0xff;
  auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xff) / 255.0f; };
  return engine::Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ApplyModifier(char op, float amount, engine::Color& color) {
  switch (op) {
    case '*':
      color = {color.r * amount, color.g * amount, color.b * amount, color.a};
      return true;
    case '^':
      color = {color.r + (1 - color.r) * amount, color.g + (1 - color.g) * amount, color.b + (1 - color.b) * amount, color.a};
      return true;
    case '@':
      color.a = amount;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<engine::Color> Palette::Parse(std::string_view colourText) const {
  std::size_t baseEnd = colourText.find_first_of("*^@");
  std::string_view base = colourText.substr(0, baseEnd);
  std::optional<engine::Color> color;
  if (base.starts_with('#')) {
    color = ParseHex(base.substr(1));
  } else if (auto it = colors_.find(base); it != colors_.end()) {
    color = it->second;
  }
  while (color && baseEnd != std::string_view::npos) {
    char op = colourText[baseEnd];
    std::size_t next = colourText.find_first_of("*^@", baseEnd + 1);
    std::optional<float> amount = ParseNumber(colourText.substr(baseEnd + 1, next - baseEnd - 1));
    if (!amount || !ApplyModifier(op, *amount, *color)) return std::nullopt;
    baseEnd = next;
  }
  return color;
}

}  // namespace frontend
