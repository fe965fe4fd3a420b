#pragma once
// The fields every scene object has (name, tag, active flag, layer, local transform) and the
// enabled flag every component has, declared like a component's own fields, so that loading
// and dumping treat them the same way as the rest.

#include "engine/scene/field_visitor.h"

namespace engine {

class Component;
class SceneObject;

// `layerNames`: the 32 layer names ("" for an unnamed layer).
void DescribeObjectFields(SceneObject& object, FieldVisitor& visitor, EnumNames layerNames);
// "enabled", then whatever the component declares.
void DescribeComponentFields(Component& component, FieldVisitor& visitor);

}  // namespace engine
