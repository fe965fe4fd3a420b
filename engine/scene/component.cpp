/*
 * Reaches the engine through the component's object and its world, and calls the change hook only
 * when the enabled flag really changes.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Engine& Component::engine() const { return *object_->world().engine(); }

Engine* Component::enginePtr() const { return object_ ? object_->world().engine() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  OnEnabledChanged();
}

}  // namespace engine
