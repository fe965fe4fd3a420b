#include "game/stats/stats_components.h"

#include "engine/data/component_registry.h"
#include "game/stats/run_statistics.h"

namespace game {

void RegisterStatsComponents(engine::ComponentRegistry& registry) { registry.Register<RunStatistics>(); }

}  // namespace game
