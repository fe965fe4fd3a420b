/*
 * Passes an object's or component's built-in properties through a visitor: copy to a local, let
 * the visitor read or overwrite it, store it back through the setter. One description thus serves
 * loading, where the visitor changes the local, and dumping, where it does not.
 */
#include "engine/data/declared_fields.h"

#include "engine/scene/scene_object.h"

namespace engine {

void DescribeObjectFields(SceneObject& object, FieldVisitor& visitor, EnumNames layerNames) {
  std::string name = object.name();
  visitor.Field("name", name);
  // Name, position, rotation and scale are stored back just when they differ; tag, active and
  // layer go through their setters on every visit, dumps included.
  if (name != object.name()) object.SetName(std::move(name));

  std::string tag = object.tag();
  visitor.Field("tag", tag);
  object.SetTag(std::move(tag));

  bool active = object.activeSelf();
  visitor.Field("active", active);
  object.SetActive(active);

  int layer = object.layer();
  visitor.EnumField("layer", layer, layerNames);
  object.SetLayer(layer);

  Vec3 position = object.localPosition();
  visitor.Field("position", position);
  if (position != object.localPosition()) object.SetLocalPosition(position);

  float rotation = object.localRotation();
  visitor.Field("rotation", rotation);
  if (rotation != object.localRotation()) object.SetLocalRotation(rotation);

  Vec3 scale = object.localScale();
  visitor.Field("scale", scale);
  if (scale != object.localScale()) object.SetLocalScale(scale);
}

void DescribeComponentFields(Component& component, FieldVisitor& visitor) {
  bool enabled = component.enabled();
  visitor.Field("enabled", enabled);
  component.SetEnabled(enabled);
  component.Describe(visitor);
}

}  // namespace engine
