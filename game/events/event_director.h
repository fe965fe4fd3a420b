#pragma once
// The run's timed events. At its first frame it draws one number from the rules' stream (so the
// plan follows the run's seed: the daily run's events are the same for everyone) and plans from it
// when each event comes and which: the first within `firstWindow` seconds of survival, then one
// every `gapWindow` seconds up to `lastSeconds`, the kinds dealt from a shuffled deck of its
// children's events (a FieldEvent on each child), so a run sees every kind before any twice. When
// the survival timer reaches a planned second it begins that event and shows `banner`.

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene_path.h"

namespace game {

class 计时器;
class FieldEvent;

// When events come (whole survival seconds, in order) and which child's event each is.
struct EventPlan {
  std::vector<std::int32_t> seconds;
  std::vector<std::int32_t> kinds;
};

class EventDirector : public engine::Behaviour {
  ENGINE_COMPONENT(EventDirector)
 public:
  static constexpr engine::ScenePath<计时器> kSurvivalTimer{"Main Camera"};

  // Bounds in whole seconds, both ends included.
  engine::Vec2 firstWindow{90, 150};
  engine::Vec2 gapWindow{100, 150};
  float lastSeconds = 570;
  engine::TemplateRef banner;
  // The plan (filled at the first frame; in the dump).
  std::vector<std::int32_t> plannedSeconds;
  std::vector<std::int32_t> plannedKinds;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  static EventPlan Plan(std::uint32_t seed, engine::Vec2 firstWindow, engine::Vec2 gapWindow, float lastSeconds,
                        std::int32_t kinds);

  std::size_t nextEvent() const { return next_; }

 private:
  FieldEvent* EventOf(std::int32_t kind) const;
  void Begin(std::int32_t kind);

  std::size_t next_ = 0;
  bool caughtUp_ = false;
};

}  // namespace game
