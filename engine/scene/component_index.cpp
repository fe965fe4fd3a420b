/*
 * Finds the first active component of a class without walking the scene. Add and Remove keep one
 * list per class number, QueryFor keeps the class numbers that match each class asked for, and
 * Choose searches just those lists. MatchAgainstQueries joins the two sides whichever comes first,
 * the query or the class's first member.
 */
#include "engine/scene/component_index.h"

#include <atomic>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

// Numbers are shared by all worlds, so a world's queries_ can hold null gaps for classes asked for
// only elsewhere.
std::uint32_t ComponentIndex::NextQueryNumber() {
  static std::atomic<std::uint32_t> next{0};
  return next++;
}

void ComponentIndex::Add(Component& component) {
  const std::uint32_t classNumber = component.TypeIndex();
  if (classNumber >= byClass_.size()) byClass_.resize(classNumber + 1);
  Members& members = byClass_[classNumber];
  component.indexSlot_ = static_cast<std::uint32_t>(members.components.size());
  members.components.push_back(&component);
  MatchAgainstQueries(classNumber, component);
}

void ComponentIndex::Remove(Component& component) {
  const std::uint32_t classNumber = component.TypeIndex();
  if (classNumber >= byClass_.size()) return;
  std::vector<Component*>& components = byClass_[classNumber].components;
  const std::uint32_t slot = component.indexSlot_;
  if (slot >= components.size() || components[slot] != &component) return;
  // The last member fills the gap: removing A from A, B, C leaves C, B, with C's slot now 0. List
  // order therefore means nothing, and Choose compares by hierarchy instead.
  components[slot] = components.back();
  components[slot]->indexSlot_ = slot;
  components.pop_back();
}

void ComponentIndex::MatchAgainstQueries(std::uint32_t classNumber, Component& member) {
  Members& members = byClass_[classNumber];
  // The counter makes a class meet each query once; its further members cost no test.
  for (; members.queriesChecked < queryOrder_.size(); ++members.queriesChecked) {
    Query& query = *queryOrder_[members.queriesChecked];
    if (query.accepts(&member)) query.classes.push_back(classNumber);
  }
}

ComponentIndex::Query& ComponentIndex::QueryFor(std::uint32_t number, Accepts accepts) {
  if (number >= queries_.size()) queries_.resize(number + 1);
  if (!queries_[number]) {
    queries_[number] = std::make_unique<Query>();
    queries_[number]->accepts = accepts;
    queryOrder_.push_back(queries_[number].get());
    // Classes without members now are matched when their next member joins.
    for (std::uint32_t classNumber = 0; classNumber < byClass_.size(); ++classNumber)
      if (!byClass_[classNumber].components.empty())
        MatchAgainstQueries(classNumber, *byClass_[classNumber].components.front());
  }
  return *queries_[number];
}

Component* ComponentIndex::Cached(const Query& query) const {
  // The object is resolved before the pointer is handed out, because Remove leaves remembered
  // components in place.
  return query.cached && world_.Resolve(query.cachedObject.id()) ? query.cached : nullptr;
}

namespace {
// Hierarchy order, then the order of components on one object.
bool ComesFirst(const Component& a, const Component& b) {
  if (&a.object() != &b.object()) return World::PrecedesInHierarchy(a.object(), b.object());
  for (const auto& component : a.object().components()) {
    if (component.get() == &a) return true;
    if (component.get() == &b) return false;
  }
  return false;
}
}  // namespace

Component* ComponentIndex::Choose(Query& query, Accepts accepts) {
  Component* first = nullptr;
  for (std::uint32_t classNumber : query.classes)
    for (Component* candidate : byClass_[classNumber].components) {
      if (!candidate->object().activeInHierarchy() || !accepts(candidate)) continue;
      if (!first || ComesFirst(*candidate, *first)) first = candidate;
    }
  // Finding none stores null, so the next call searches again and can see later arrivals.
  query.cached = first;
  query.cachedObject = first ? first->object().ref() : ObjectRef();
  return first;
}

}  // namespace engine
