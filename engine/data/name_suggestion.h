#pragma once
// "Did you mean …?" for a misspelt field or type name: the closest of the known names, when it
// is close enough to be a likely typo.

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Empty when no known name is within a few edits of `wrong`.
std::string ClosestName(std::string_view wrong, std::span<const std::string> known);

}  // namespace engine
