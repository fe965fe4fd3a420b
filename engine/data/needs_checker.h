#pragma once
// The data check's pass over what a component declares that it needs, once its object, its
// references and every template they lead to are built: the components a referenced template
// must carry, the children and sibling components of its object, the animator triggers it sets,
// the sprite and sound names it hands to the frontend, and names its own fields give and use
// (an animator's clips). The scene paths it looks up are only collected here: which scene holds
// them is checked per scene (ScenePathCheck).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_field_visitor.h"

namespace engine {

class AssetNames;
class Component;

// A scene path that a component looks up, and where that component is written.
struct ScenePathNeed {
  std::string path;  // empty: the scene's one object carrying `type` (a singleton)
  std::optional<ComponentType> type;  // none: the object itself is what is needed
  DataProblem where;                  // file, line, object and component; no message
};

class NeedsChecker final : public JsonFieldVisitor {
 public:
  using JsonFieldVisitor::Field;

  // `assets` null: sprite and sound names are not checked.
  NeedsChecker(Component& component, const Json& fields, FieldSource source, ProblemList& problems,
               const AssetNames* assets, std::vector<ScenePathNeed>& pathNeeds);

  void AssetField(std::string_view name, std::string& value, AssetKind kind) override;
  void TemplateField(std::string_view name, TemplateRef& ref, std::span<const ComponentType> needs) override;
  void TemplateFieldOneOf(std::string_view name, TemplateRef& ref, std::span<const ComponentType> anyOf) override;
  void NeedsChildren(int count, std::string_view what) override;
  void NeedsScenePath(std::string_view path, const ComponentType* type) override;
  void NeedsComponent(const ComponentType& type) override;
  void NeedsSingleton(const ComponentType& type) override;
  void NeedsTemplate(std::string_view name, const TemplateRef& ref, std::string_view what) override;
  void NeedsAnimatorTrigger(std::string_view trigger) override;
  void NeedsListSize(std::string_view name, std::size_t size, std::size_t count) override;
  void NeedsReferencedChild(std::string_view name, const ObjectRef& ref, std::size_t index, const ComponentType& type,
                            std::string_view what) override;
  void LocalName(std::string_view name, std::string& value, std::string_view kind) override;
  void LocalNameUse(std::string_view name, std::string& value, std::string_view kind) override;

  // Reports the local names used that no field gives.
  void Finish();

 protected:
  bool ResizesLists() const override { return false; }

 private:
  struct NameUse {
    std::string name;
    std::string kind;
    DataProblem where;
  };
  struct LocalNameOf {
    std::string name;
    std::string kind;
  };

  // The value given for `name`, else the component's own entry (for a default of the code).
  const Json& PlaceOf(std::string_view name) const;

  Component& component_;
  const AssetNames* assets_;
  std::vector<ScenePathNeed>& pathNeeds_;
  std::vector<LocalNameOf> names_;
  std::vector<NameUse> uses_;
};

}  // namespace engine
