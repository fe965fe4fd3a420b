#pragma once
// The values of command-line options: whole numbers and finite numbers, the whole text or
// nothing ("12x" and "" are not numbers), and the ranges that counts and times keep to, so
// that no option can ask for more memory or time than a run can give.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace app {

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  Integer value{};
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

inline std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole number from `min` to `max`.
struct CountRange {
  std::int64_t min;
  std::int64_t max;

  std::optional<std::int64_t> Parse(std::string_view text) const {
    std::optional<std::int64_t> value = ParseInteger<std::int64_t>(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
  }
  std::string Rule() const { return "a whole number from " + std::to_string(min) + " to " + std::to_string(max); }
};

// A number above 0 and at most `max`.
struct PositiveRange {
  double max;

  std::optional<double> Parse(std::string_view text) const {
    std::optional<double> value = ParseNumber(text);
    if (!value || *value <= 0 || *value > max) return std::nullopt;
    return value;
  }
  std::string Rule() const {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, max).ptr;
    return "a number above 0 and at most " + std::string(text, end);
  }
};

// The longest headless run: a day of game time at 60 steps a second.
inline constexpr std::int64_t kMostFrames = 24 * 60 * 60 * 60;
inline constexpr double kMostSeconds = 24 * 60 * 60;

}  // namespace app
