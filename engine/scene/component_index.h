#pragma once
// A world's components by class, kept as they join and leave its scene, so that the scene's one
// behaviour of a class (Instance<T>) is found without walking the scene, and "there is none" is
// known at once.
//
// The answer is the one a walk gives: the instance found before, while its object lives (even
// inactive or disabled); else the first T on an object active in the hierarchy, in hierarchy
// order, then in its object's component order. A class is matched against T by its first member
// to join; each candidate is still cast, so a class without a number of its own stays exact.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {

class World;

class ComponentIndex {
 public:
  explicit ComponentIndex(const World& world) : world_(world) {}
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  // The component joined the scene / left it (its object is going).
  void Add(Component& component);
  void Remove(Component& component);

  template <class T>
  T* Instance() {
    Query& query = QueryFor(QueryNumber<T>(), [](Component* c) { return ComponentTypes::Cast<T>(c) != nullptr; });
    Component* found = Cached(query);
    if (!found) found = Choose(query, [](Component* c) { return ComponentTypes::Cast<T>(c) != nullptr; });
    return found ? ComponentTypes::Cast<T>(found) : nullptr;
  }

 private:
  using Accepts = bool (*)(Component*);
  struct Members {
    std::vector<Component*> components;
    std::uint32_t queriesChecked = 0;  // the queries this class has been matched against
  };
  struct Query {
    Accepts accepts = nullptr;
    std::vector<std::uint32_t> classes;  // class numbers whose members are T
    ObjectRef cachedObject;
    Component* cached = nullptr;
  };

  static std::uint32_t NextQueryNumber();
  template <class T>
  static std::uint32_t QueryNumber() {
    static const std::uint32_t number = NextQueryNumber();
    return number;
  }

  Query& QueryFor(std::uint32_t number, Accepts accepts);
  void MatchAgainstQueries(std::uint32_t classNumber, Component& member);
  Component* Cached(const Query& query) const;
  // The first candidate in hierarchy order, remembered for the next call.
  Component* Choose(Query& query, Accepts accepts);

  const World& world_;
  std::vector<Members> byClass_;
  // By query number; null where this world has not been asked for that class.
  std::vector<std::unique_ptr<Query>> queries_;
  // The queries made in this world, in the order made, for matching classes seen later.
  std::vector<Query*> queryOrder_;
};

}  // namespace engine
