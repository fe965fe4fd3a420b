/*
 * Builds the message for a component whose required singleton is absent, from its type, its
 * object's path and the wanted type.
 */
#include "engine/scene/singleton.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

std::string MissingSingleton(const Component& who, std::string_view type) {
  std::string line;
  line.append(who.TypeName()).append(" on ").append(who.object().path()).append(" needs the scene's ");
  line.append(type).append("; there is none");
  return line;
}

}  // namespace engine
