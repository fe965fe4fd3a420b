/*
 * Builds the list of characters that can be chosen by searching the game's data for character
 * buttons, so no list of names is kept in code. The constructor walks the scenes and then the
 * templates, and Collect adds each name the first time it is met. Has and NameList then read that
 * list, in the order found.
 */
#include "autoplay/character_roster.h"

#include <algorithm>

#include "engine/data/data_catalog.h"
#include "engine/data/json_document.h"

namespace autoplay {
namespace {

// The component type of a character button and its field naming the character's template.
constexpr std::string_view kButtonType = "职业按钮";
constexpr std::string_view kCharacterField = "player";
constexpr std::string_view kTemplateKey = "template";

// Depth-first over the document, bounded by the document's own nesting limit.
void Collect(const engine::Json& value, std::vector<std::string>& names, std::size_t depth) {
  if (depth > engine::JsonDocument::kMaxDepth) return;
  if (value.is_array()) {
    for (const engine::Json& item : value) Collect(item, names, depth + 1);
    return;
  }
  if (!value.is_object()) return;
  const auto type = value.find("type");
  const auto character = value.find(kCharacterField);
  // Every part is checked for presence and type before use, so an object of another shape is
  // passed over. A button whose player holds {"template": "Ranger"} adds "Ranger", once however
  // many buttons name it.
  if (type != value.end() && type->is_string() && *type == kButtonType && character != value.end() &&
      character->is_object()) {
    const auto name = character->find(kTemplateKey);
    if (name != character->end() && name->is_string() &&
        std::find(names.begin(), names.end(), name->get<std::string>()) == names.end())
      names.push_back(name->get<std::string>());
  }
  // Goes on into the children even after a match, so buttons nested at any level up to the limit
  // are found.
  for (const auto& [key, item] : value.items()) Collect(item, names, depth + 1);
}

}  // namespace

CharacterRoster::CharacterRoster(const engine::DataCatalog& catalog) {
  // Documents that are absent or failed to parse are skipped here and below, leaving their
  // characters out.
  for (const engine::DataCatalog::Scene& scene : catalog.scenes())
    if (scene.document && scene.document->ok()) Collect(scene.document->root(), names_, 0);
  for (const std::string& name : catalog.TemplateNames())
    if (const engine::JsonDocument* document = catalog.Template(name); document && document->ok())
      Collect(document->root(), names_, 0);
}

bool CharacterRoster::Has(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::string CharacterRoster::NameList() const {
  std::string list;
  for (const std::string& name : names_) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? std::string("none") : list;
}

}  // namespace autoplay
