#pragma once
// Run-time look-up of a declared scene path: the component of type T on the object at the path
// (active or not), or null. A miss is logged once per behaviour type and path, naming the
// behaviour and its object, so a renamed object never fails in silence.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"
#include "engine/scene/world.h"

namespace engine {

// Logs "WHO on OBJECT: no 'PATH' (TYPE) in the scene; that step is skipped" once per scene.
void ReportMissingPath(const Component& who, std::string_view path, std::string_view type);

template <class T>
T* FindAtPath(const ScenePath<T>& where, const Component& who) {
  SceneObject* object = who.object().world().FindPath(where.path);
  if constexpr (std::is_same_v<T, SceneObject>) {
    if (!object) ReportMissingPath(who, where.path, "object");
    return object;
  } else {
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) ReportMissingPath(who, where.path, T::kTypeName);
    return found;
  }
}

}  // namespace engine
