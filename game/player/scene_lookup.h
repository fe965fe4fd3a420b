#pragma once
// Look-ups of the scene objects that behaviours find by path.

#include <string_view>

#include "engine/engine.h"

namespace game {

// The component of class T on the scene object at `path` ("音乐/射击1"), active or not; null
// when the object or the component is missing.
template <class T>
T* ComponentAtPath(std::string_view path) {
  engine::SceneObject* object = engine::Engine::Current().world().FindPath(path);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace game
