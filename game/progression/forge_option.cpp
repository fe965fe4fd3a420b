/*
 * Turns a command-line text into one rank per upgrade, in the order of forge.upgrades. Parse tries
 * the two fixed words first, then a single number, then a KEY=RANK list, with RankIn as the number
 * check for both forms. A bad list fills problem and returns nothing.
 */
#include "game/progression/forge_option.h"

#include <charconv>

#include "engine/engine.h"
#include "game/progression/forge.h"

namespace game {
namespace {

std::optional<std::int32_t> RankIn(std::string_view text) {
  std::int32_t rank = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rank);
  // The end check refuses trailing characters, so "3x" is no rank. from_chars itself reports an
  // overflow as an error and takes no leading space or plus sign.
  if (error != std::errc() || end != text.data() + text.size() || rank < 0) return std::nullopt;
  return rank;
}

std::string KeyList(const Forge& forge) {
  std::string list;
  for (const ForgeUpgrade& upgrade : forge.upgrades) list += (list.empty() ? "" : ", ") + upgrade.key;
  return list;
}

}  // namespace

const Forge* ForgeOption::ForgeInScene(const engine::World& world) {
  // The scene's templates include the one its ForgeBonus or Forge screen names, active or not.
  for (const engine::SceneObject* stored : world.templates())
    if (const Forge* forge = stored->GetComponent<Forge>()) return forge;
  return nullptr;
}

std::optional<std::vector<std::int32_t>> ForgeOption::Parse(std::string_view ranksText, const Forge& forge, std::string& problem) {
  std::vector<std::int32_t> ranks(forge.upgrades.size(), 0);
  if (ranksText == "empty") return ranks;
  if (ranksText == "full") {
    for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = forge.upgrades[i].ranks;
    return ranks;
  }
  if (const std::optional<std::int32_t> every = RankIn(ranksText)) {
    // Held to each upgrade's own cap: 3 against caps of 5 and 2 gives 3 and 2. A list entry above
    // its cap is refused instead.
    for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = std::min(*every, forge.upgrades[i].ranks);
    return ranks;
  }
  // Each pass cuts off the text before the next comma. An empty text leaves every rank at 0 and a
  // comma at the very end is harmless, but an empty item before a comma fails as not KEY=RANK.
  while (!ranksText.empty()) {
    const std::size_t comma = ranksText.find(',');
    const std::string_view item = ranksText.substr(0, comma);
    ranksText = comma == std::string_view::npos ? std::string_view{} : ranksText.substr(comma + 1);
    const std::size_t equals = item.find('=');
    const std::optional<std::int32_t> rank = equals == std::string_view::npos ? std::nullopt : RankIn(item.substr(equals + 1));
    if (!rank) {
      problem = "\"" + std::string(item) + "\" is not KEY=RANK; give " + std::string(kRule);
      return std::nullopt;
    }
    const std::string_view key = item.substr(0, equals);
    const std::optional<std::size_t> index = forge.Find(key);
    if (!index) {
      problem = "the Forge has no upgrade \"" + std::string(key) + "\"; its upgrades are " + KeyList(forge);
      return std::nullopt;
    }
    if (*rank > forge.upgrades[*index].ranks) {
      problem = std::string(key) + " has " + std::to_string(forge.upgrades[*index].ranks) + " ranks, not " + std::to_string(*rank);
      return std::nullopt;
    }
    // A key given twice keeps its last rank.
    ranks[*index] = *rank;
  }
  return ranks;
}

}  // namespace game
