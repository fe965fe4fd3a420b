#pragma once
// The values of command-line options: whole numbers and finite numbers, the whole text or
// nothing ("12x" and "" are not numbers).

#include <charconv>
#include <cmath>
#include <optional>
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

}  // namespace app
