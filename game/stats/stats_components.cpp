/*
 * Registers the statistics' component types one by one. Nothing here finds them by itself, so a
 * new component in this group needs its own include and its own line.
 */
#include "game/stats/stats_components.h"

#include "engine/data/component_registry.h"
#include "game/stats/daily_panel.h"
#include "game/stats/daily_run.h"
#include "game/stats/display_name.h"
#include "game/stats/history_panel.h"
#include "game/stats/run_statistics.h"
#include "game/stats/stats_page.h"

namespace game {

void RegisterStatsComponents(engine::ComponentRegistry& registry) {
  registry.Register<RunStatistics>();
  registry.Register<StatsPage>();
  registry.Register<DisplayName>();
  registry.Register<HistoryPanel>();
  registry.Register<DailyRun>();
  registry.Register<DailyPanel>();
}

}  // namespace game
