#pragma once
// A behaviour with a field of every kind that scene data knows and two operations, for the data
// tests. Its hooks write to a shared log.

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace engine::test {

enum class Mood { Calm, Angry };

// A step of a probe's route: a list element with fields of its own.
struct Stage {
  std::string name;
  float seconds = 0;
  ObjectRef spot;

  void Describe(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("seconds", seconds, NumberRange{0, 60});
    v.Field("spot", spot);
  }
};

class StageList final : public ListAccess {
 public:
  explicit StageList(std::vector<Stage>& stages) : stages_(stages) {}
  std::size_t Size() const override { return stages_.size(); }
  void Resize(std::size_t size) override { stages_.resize(size); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override { stages_[index].Describe(visitor); }

 private:
  std::vector<Stage>& stages_;
};

class Probe : public Behaviour {
  ENGINE_COMPONENT(Probe)
 public:
  bool flag = false;
  std::int32_t count = 0;
  float 射速 = 1;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Color tint;
  Mood mood = Mood::Calm;
  ObjectRef target;
  TemplateRef spawn;
  Ref<Probe> partner;
  std::vector<ObjectRef> waypoints;
  std::vector<float> delays;
  OperationBinding onHit;
  std::vector<Stage> stages;

  // "DestroyBull 0.1", "Hide", in call order.
  std::vector<std::string> calls;

  void Describe(FieldVisitor& v) override {
    static constexpr std::string_view kMoods[] = {"Calm", "Angry"};
    v.Field("flag", flag);
    v.Field("count", count, NumberRange{0, 10});
    v.Field("射速", 射速, NumberRange{0, 100});
    v.Field("label", label);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("mood", mood, kMoods);
    v.Field("target", target);
    v.Field("spawn", spawn);
    v.Field("partner", partner);
    v.Field("waypoints", waypoints);
    v.Field("delays", delays);
    v.Field("onHit", onHit);
    StageList stageList(stages);
    v.List("stages", stageList);
    v.Operation("DestroyBull", ArgKind::Float, [this](const OperationArgument& a) {
      calls.push_back("DestroyBull " + std::to_string(a.number).substr(0, 3));
    });
    v.Operation("Hide", ArgKind::None, [this](const OperationArgument&) { calls.push_back("Hide"); });
  }

  // "OnEnable A (target B)": what each OnEnable saw of its target.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void OnEnable() override {
    Log().push_back("OnEnable " + object().name() + " (target " + (target ? target->name() : std::string("none")) +
                    ")");
  }
};

}  // namespace engine::test
