/*
 * Turns objects into handles and back, resolving through the current World at every call; without
 * one, a handle reads empty.
 */
#include "engine/scene/object_ref.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

SceneObject* ObjectRef::get() const {
  World* world = World::Current();
  return world ? world->Resolve(id_) : nullptr;
}

}  // namespace engine
