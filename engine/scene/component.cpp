/*
 * Switches a component on or off, calling OnEnabledChanged only on real changes.
 */
#include "engine/scene/component.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  OnEnabledChanged();
}

}  // namespace engine
