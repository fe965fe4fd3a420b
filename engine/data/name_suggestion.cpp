#include "engine/data/name_suggestion.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Edits (insert, delete, replace a byte, swap two neighbours) that turn one into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    before.swap(previous);
    previous.swap(row);
  }
  return previous[b.size()];
}

}  // namespace

std::string ClosestName(std::string_view wrong, std::span<const std::string> known) {
  // A third of the name's length, at least one edit: "colour" finds "color", "x" finds nothing.
  std::size_t allowed = std::max<std::size_t>(1, wrong.size() / 3);
  std::string best;
  std::size_t bestDistance = allowed + 1;
  for (const std::string& name : known) {
    std::size_t distance = EditDistance(wrong, name);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = name;
    }
  }
  return best;
}

}  // namespace engine
