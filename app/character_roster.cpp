/*
 * Walks the game scene's JSON document depth first and collects the template name of each
 * character button in the order the walk meets them. A scene that is absent or did not load
 * properly gives an empty list, not an error.
 */
#include "app/character_roster.h"

#include <algorithm>

#include "engine/data/data_catalog.h"

namespace app {
namespace {

void Gather(const engine::Json& value, std::vector<std::string>& names) {
  if (value.is_array()) {
    for (const engine::Json& item : value) Gather(item, names);
    return;
  }
  if (!value.is_object()) return;
  if (value.value("type", std::string()) == CharacterRoster::kButtonType) {
    auto player = value.find("player");
    if (player != value.end() && player->is_object() && player->contains("template") && (*player)["template"].is_string()) {
      std::string name = (*player)["template"].get<std::string>();
      // A template used by two buttons keeps its first place and is listed once.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  // A matching button doesn't end the walk: its own members are searched too.
  for (const auto& [key, item] : value.items()) Gather(item, names);
}

}  // namespace

std::vector<std::string> CharacterRoster::Names(const engine::DataCatalog& catalog) {
  std::vector<std::string> names;
  if (const auto* scene = catalog.SceneNamed(kScene); scene && scene->document && scene->document->ok())
    Gather(scene->document->root(), names);
  return names;
}

}  // namespace app
