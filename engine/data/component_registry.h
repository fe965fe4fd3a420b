#pragma once
// Maps a component type name (as scene data writes it) to a factory. The engine registers its
// own types; the game registers its behaviours through game::RegisterGameComponents.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register() {
    Add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
  }
  void Add(std::string typeName, Factory factory) { factories_[std::move(typeName)] = std::move(factory); }

  // Null for an unknown type.
  std::unique_ptr<Component> Create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
  }
  bool Has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }
  std::vector<std::string> TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
