/*
 * Keeps all objects added under a path, so that a lookup can tell a missing path from an ambiguous
 * one and say why it failed.
 */
#include "engine/data/path_scope.h"

namespace engine {

void PathScope::Add(std::string path, SceneObject& object) { objects_[std::move(path)].push_back(&object); }

void PathScope::Drop(std::string path, std::string where) { dropped_.emplace_back(std::move(path), std::move(where)); }

SceneObject* PathScope::Find(std::string_view path, std::string& why) const {
  auto it = objects_.find(std::string(path));
  if (it == objects_.end()) {
    // Only whole segments count as below a dropped path: dropping "A/B" covers "A/B/C" but not
    // "A/Bc".
    for (const auto& [dropped, where] : dropped_)
      if (path == dropped || (path.starts_with(dropped) && path[dropped.size()] == '/')) {
        why = "no object at path \"" + std::string(path) + "\": " + where + " drops \"" + dropped + "\"";
        return nullptr;
      }
    why = "no object at path \"" + std::string(path) + "\" (" + hint_ + ")";
    return nullptr;
  }
  // Two siblings with one name share a path, and picking either would be a guess.
  if (it->second.size() > 1) {
    why = "path \"" + std::string(path) + "\" is ambiguous: " + std::to_string(it->second.size()) +
          " objects have it; give them different names";
    return nullptr;
  }
  return it->second.front();
}

}  // namespace engine
