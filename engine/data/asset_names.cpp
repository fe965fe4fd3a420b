/*
 * Keeps sprite and sound names in two sorted sets, so a name added twice is held once and listings
 * need no sorting.
 */
#include "engine/data/asset_names.h"

namespace engine {

void AssetNames::Add(AssetKind kind, std::string name) {
  (kind == AssetKind::Sprite ? sprites_ : sounds_).insert(std::move(name));
}

const std::set<std::string, std::less<>>& AssetNames::Of(AssetKind kind) const {
  return kind == AssetKind::Sprite ? sprites_ : sounds_;
}

// The sets' transparent comparator looks the view up without building a string.
bool AssetNames::Has(AssetKind kind, std::string_view name) const {
  const auto& names = Of(kind);
  return names.find(name) != names.end();
}

std::vector<std::string> AssetNames::Names(AssetKind kind) const {
  const auto& names = Of(kind);
  return {names.begin(), names.end()};
}

std::string_view AssetNames::KindName(AssetKind kind) { return kind == AssetKind::Sprite ? "sprite" : "sound"; }

}  // namespace engine
