/*
 * Fills the layer names and the collision matrix from a JSON document. Read starts from a fresh
 * table and takes the names before the ignored pairs, since the pairs are turned into indices by
 * looking them up among those names. A bad entry is reported and skipped, and the entries around
 * it still take effect.
 */
#include "engine/data/layer_table.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::string_view kDefaultLayer = "Default";

void Report(ProblemList& problems, const JsonDocument& document, const Json& at, std::string field,
            std::string message) {
  problems.Add(
      {.file = document.file(), .line = document.LineOf(at), .field = std::move(field), .message = std::move(message)});
}
}  // namespace

// Each view points into the string at the same index, so it has to be taken again after that
// string changes.
LayerTable::LayerTable() : names_(std::make_unique<Names>()) {
  names_->text[0] = kDefaultLayer;
  for (int i = 0; i < kLayerCount; ++i) names_->views[i] = names_->text[i];
}

int LayerTable::Find(std::string_view name) const {
  // Unnamed layers have an empty view, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto it = std::find(names_->views.begin(), names_->views.end(), name);
  return it == names_->views.end() ? -1 : static_cast<int>(it - names_->views.begin());
}

void LayerTable::Read(const JsonDocument& document, ProblemList& problems) {
  *this = LayerTable();
  // The table has already been reset, so a document that could not be read leaves the defaults,
  // and nothing is added to `problems` here.
  if (!document.ok()) return;
  const Json& root = document.root();
  if (!root.is_object()) {
    Report(problems, document, root, "", "expected {\"layers\": [...], \"ignoreCollisions\": [...]}");
    return;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() == "layers") {
      ReadNames(document, *it, problems);
    } else if (it.key() == "ignoreCollisions") {
      continue;  // once every name is known
    } else {
      Report(problems, document, *it, it.key(), "unknown key; expected \"layers\" and \"ignoreCollisions\"");
    }
  }
  if (auto ignored = root.find("ignoreCollisions"); ignored != root.end()) ReadIgnored(document, *ignored, problems);
}

void LayerTable::ReadNames(const JsonDocument& document, const Json& list, ProblemList& problems) {
  // A list that is too long is refused whole rather than cut off, which also keeps the index below
  // inside the arrays.
  if (!list.is_array() || list.size() > static_cast<std::size_t>(kLayerCount)) {
    Report(problems, document, list, "layers",
           "expected a list of at most " + std::to_string(kLayerCount) + " layer names");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& name = list[i];
    std::string field = "layers[" + std::to_string(i) + "]";
    if (!name.is_string()) {
      // A refused entry leaves its slot as it was and does not shift the later ones, so their
      // indices still match their places in the list.
      Report(problems, document, name, field, "expected a layer name (a string)");
    } else if (Find(name.get_ref<const std::string&>()) >= 0 &&
               Find(name.get_ref<const std::string&>()) < static_cast<int>(i)) {
      Report(problems, document, name, field, "layer \"" + name.get<std::string>() + "\" is named twice");
    } else {
      // Only a match in an earlier slot is a duplicate: "Default" at place 0 finds the preset name
      // in slot 0 itself and passes, while "Player" at places 1 and 3 is reported at 3.
      names_->text[i] = name.get<std::string>();
      names_->views[i] = names_->text[i];
    }
  }
}

void LayerTable::ReadIgnored(const JsonDocument& document, const Json& list, ProblemList& problems) {
  if (!list.is_array()) {
    Report(problems, document, list, "ignoreCollisions", "expected a list of layer pairs [[\"A\", \"B\"], …]");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& pair = list[i];
    std::string field = "ignoreCollisions[" + std::to_string(i) + "]";
    bool shapeOk = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
    if (!shapeOk) {
      Report(problems, document, pair, field, "expected a pair of layer names [\"A\", \"B\"]");
      continue;
    }
    int a = Find(pair[0].get_ref<const std::string&>()), b = Find(pair[1].get_ref<const std::string&>());
    if (a < 0 || b < 0) {
      // When both names are unknown, the message gives the first.
      Report(problems, document, pair, field, "unknown layer \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
      continue;
    }
    matrix_.Set(a, b, false);
  }
}

}  // namespace engine
