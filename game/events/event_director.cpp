/*
 * Plans a run's events once, in Start, and then plays the plan against the survival clock. Plan
 * fills two parallel lists, seconds and kinds, and `next_` is the position in both. Update moves
 * `next_` forward and hands each due kind to Begin, which starts the event on the child of that
 * index and shows its banner.
 */
#include "game/events/event_director.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/path_lookup.h"
#include "game/events/field_event.h"
#include "game/progression/survival_timer.h"
#include "game/stats/run_statistics.h"
#include "game/turrets/level_up_banner.h"
#include "game/ui/field_banner.h"

namespace game {

namespace {

// Accepts the window's ends in either order and rounds them to whole seconds. Range leaves out its
// upper bound, hence the added 1: a window of 90 and 150 can yield 150.
std::int32_t Between(engine::Random& random, engine::Vec2 window) {
  const auto low = static_cast<int>(std::lround(std::min(window.x, window.y)));
  const auto high = static_cast<int>(std::lround(std::max(window.x, window.y)));
  return random.Range(low, high + 1);
}

}  // namespace

void EventDirector::Describe(engine::FieldVisitor& v) {
  v.Field("firstWindow", firstWindow);
  v.Field("gapWindow", gapWindow);
  v.Field("lastSeconds", lastSeconds, engine::NumberRange{0, 36000});
  v.Field("banner", banner, engine::Needs<LevelUpBanner>{});
  v.NeedsTemplate("banner", banner, "the banner of each event");
  v.Field("plannedSeconds", plannedSeconds);
  v.Field("plannedKinds", plannedKinds);
  v.NeedsChildren(1, "the events it plans, a FieldEvent (SwarmEvent, RingEvent, GoldRush) on each");
  v.LooksUp(kSurvivalTimer);
  v.LooksUp(FieldBanner::kHolder);
}

// Draws only from its own generator, so the same arguments give the same plan. With no kinds the
// plan is empty.
EventPlan EventDirector::Plan(std::uint32_t seed, engine::Vec2 firstWindow, engine::Vec2 gapWindow, float lastSeconds,
                              std::int32_t kinds) {
  EventPlan plan;
  if (kinds <= 0) return plan;
  engine::Random random(seed);
  // Gaps of at least a second, so that two events never share a second.
  gapWindow = {std::max(gapWindow.x, 1.0f), std::max(gapWindow.y, 1.0f)};
  std::vector<std::int32_t> deck;
  // With the default windows a plan holds three to five events: the slowest draws give 150, 300,
  // 450 and the fastest 90, 190, 290, 390, 490.
  for (std::int32_t at = Between(random, firstWindow); static_cast<float>(at) <= lastSeconds; at += Between(random, gapWindow)) {
    if (deck.empty()) {
      // An empty deck is refilled with one card per kind and shuffled by swapping each place, from
      // the last down, with a random one at or below it. The last kind of one deck may still open
      // the next.
      for (std::int32_t kind = 0; kind < kinds; ++kind) deck.push_back(kind);
      for (std::size_t i = deck.size(); i > 1; --i)
        std::swap(deck[i - 1], deck[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    }
    plan.seconds.push_back(at);
    plan.kinds.push_back(deck.back());
    deck.pop_back();
  }
  return plan;
}

void EventDirector::Start() {
  // One draw is taken from the shared stream however long the plan gets, so changing the windows
  // does not shift later draws.
  const std::uint32_t seed = engine().random().NextU32();
  EventPlan plan = Plan(seed, firstWindow, gapWindow, lastSeconds, static_cast<std::int32_t>(object().children().size()));
  plannedSeconds = std::move(plan.seconds);
  plannedKinds = std::move(plan.kinds);
  next_ = 0;
  caughtUp_ = false;
}

void EventDirector::Update() {
  const 计时器* clock = engine::FindAtPath(kSurvivalTimer, *this);
  if (!clock || !clock->isStart) return;
  // A run that starts late (the late-game arena) has missed the events before its start.
  if (!caughtUp_) {
    while (next_ < plannedSeconds.size() && static_cast<float>(plannedSeconds[next_]) < clock->timer) ++next_;
    // The skip happens once, on the first frame the clock runs; from then on a late event is
    // begun, not dropped. An event due exactly at that moment is kept.
    caughtUp_ = true;
  }
  // At most one event begins per frame; if several are due, the others follow on the next frames.
  if (next_ >= plannedSeconds.size() || clock->timer < static_cast<float>(plannedSeconds[next_])) return;
  const std::int32_t kind = next_ < plannedKinds.size() ? plannedKinds[next_] : 0;
  ++next_;
  Begin(kind);
}

FieldEvent* EventDirector::EventOf(std::int32_t kind) const {
  engine::SceneObject* child = kind >= 0 ? object().child(static_cast<std::size_t>(kind)) : nullptr;
  return child ? child->GetComponent<FieldEvent>() : nullptr;
}

void EventDirector::Begin(std::int32_t kind) {
  FieldEvent* event = EventOf(kind);
  if (!event) {
    if (object().world().FirstReport("EventDirector|" + object().path()))
      engine::Log::Write("EventDirector on " + object().path() + ": child " + std::to_string(kind) +
                         " carries no event (SwarmEvent, RingEvent, GoldRush); its events are skipped");
    return;
  }
  // The event begins before the banner is shown because it returns the banner's second line, which
  // can depend on what it drew.
  const std::string text = event->Begin();
  RunStatistics::ReportEvent(event->object().name());
  FieldBanner::Show(*this, banner, event->title, text);
}

}  // namespace game
