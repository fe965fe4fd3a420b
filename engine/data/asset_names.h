#pragma once
// The names of the sprite and sound recipes that the frontend can draw and play, handed to the
// data check by whoever knows them (the executable asks its window frontend), so that a
// misspelt sprite or sound in the scene data is found before anyone plays.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/field_visitor.h"

namespace engine {

class AssetNames {
 public:
  void Add(AssetKind kind, std::string name);
  bool Has(AssetKind kind, std::string_view name) const;
  // In name order, for "did you mean".
  std::vector<std::string> Names(AssetKind kind) const;

  // "sprite", "sound".
  static std::string_view KindName(AssetKind kind);

 private:
  const std::set<std::string, std::less<>>& Of(AssetKind kind) const;

  std::set<std::string, std::less<>> sprites_;
  std::set<std::string, std::less<>> sounds_;
};

}  // namespace engine
