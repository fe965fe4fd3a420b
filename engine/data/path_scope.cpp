/*
 * Keeps every object under its path, even when several share one, so that Find can tell an
 * ambiguous path from a missing one.
 */
#include "engine/data/path_scope.h"

namespace engine {

// Stores a plain pointer: the object must outlive its use here.
void PathScope::Add(std::string path, SceneObject& object) { objects_[std::move(path)].push_back(&object); }

SceneObject* PathScope::Find(std::string_view path, std::string& why) const {
  auto it = objects_.find(std::string(path));
  if (it == objects_.end()) {
    why = "no object at path \"" + std::string(path) + "\" (" + hint_ + ")";
    return nullptr;
  }
  if (it->second.size() > 1) {
    why = "path \"" + std::string(path) + "\" is ambiguous: " + std::to_string(it->second.size()) +
          " objects have it; give them different names";
    return nullptr;
  }
  return it->second.front();
}

}  // namespace engine
