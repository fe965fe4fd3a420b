#pragma once
// The singleton accessor: the scene's one behaviour of class T, from the running world's
// component index (World::Instance): the one found before while its object lives, else the first
// on an active object (it may be disabled). It never walks the scene, never creates anything and
// may return null.
//
// A behaviour that fetches one declares it in Describe (v.NeedsSingleton<T>()), so that the data
// check finds a scene without it; at run time it states the need as a contract:
//   if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) return;

#include <string>
#include <string_view>

#include "engine/core/contract.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/world.h"

namespace engine {

class Component;

// "WHO on OBJECT needs the scene's TYPE; there is none": the message of the broken contract.
std::string MissingSingleton(const Component& who, std::string_view type);

template <class T>
std::string Missing(const Component& who) {
  return MissingSingleton(who, T::kTypeName);
}

template <class T>
T* Instance() {
  World* world = World::Current();
  return world ? world->Instance<T>() : nullptr;
}

}  // namespace engine
