/*
 * Hands the registry the director and the three concrete events; FieldEvent is abstract, so it
 * cannot be registered as a component itself.
 */
#include "game/events/events_components.h"

#include "engine/data/component_registry.h"
#include "game/events/event_director.h"
#include "game/events/gold_rush.h"
#include "game/events/ring_event.h"
#include "game/events/swarm_event.h"

namespace game {

void RegisterEventsComponents(engine::ComponentRegistry& registry) {
  registry.Register<EventDirector>();
  registry.Register<SwarmEvent>();
  registry.Register<RingEvent>();
  registry.Register<GoldRush>();
}

}  // namespace game
