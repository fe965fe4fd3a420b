#pragma once
// The singleton accessor: a per-class cache of the scene's one behaviour of class T. Empty, or
// pointing at a destroyed object, it searches the scene again (the behaviour may be disabled,
// its object must be active). It never creates anything and may return null.

#include "engine/scene/component_ref.h"
#include "engine/scene/world.h"

namespace engine {

template <class T>
T* Instance() {
  static Ref<T> instance;
  if (!instance) {
    World* world = World::Current();
    instance = Ref<T>(world ? world->FindBehaviour<T>() : nullptr);
  }
  return instance.get();
}

}  // namespace engine
