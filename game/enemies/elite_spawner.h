#pragma once
// Brings the elites: from `firstSeconds` of survival, every `intervalSeconds` (divided by the
// Heat's elite chance, so a hotter run meets them more often), an elite of a kind whose ordinary
// spawner is open now comes from beyond one edge of the view, with `healthFactor` times the
// health its kind has at that time. Its arrival sounds the object's AudioCue and shows `banner`
// with the elite's `title`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/scene_path.h"

namespace game {

class 炮塔槽;
class 计时器;
class Enemy;

class EliteSpawner : public engine::Behaviour {
  ENGINE_COMPONENT(EliteSpawner)
 public:
  static constexpr engine::ScenePath<engine::SceneObject> kSpawners{"Spawners"};
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};
  static constexpr engine::ScenePath<engine::Camera> kMainCamera{"Main Camera"};
  static constexpr engine::ScenePath<计时器> kSurvivalTimer{"Main Camera"};

  float firstSeconds = 120;
  float intervalSeconds = 90;
  float healthFactor = 10;
  // Elite templates (an Enemy with an EliteAttack naming its ordinary kind).
  std::vector<engine::TemplateRef> elites;
  // One banner title per elite, in the order of `elites`.
  std::vector<std::string> titles;
  engine::TemplateRef banner;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  // The first elite time at or after `seconds` survived.
  static float NextAt(float seconds, float first, float interval);
  // An elite's health: `factor` times what its kind has after `seconds` survived.
  static float EliteHealth(float baseHealth, float growScale, float seconds, float factor);

  float nextSeconds() const { return next_; }
  // The time between two elites at this run's Heat.
  float Interval() const;

 private:
  // Indices into `elites` of the kinds whose ordinary spawner is open now.
  std::vector<std::size_t> CurrentKinds() const;
  void Bring(std::size_t index, float seconds);

  float next_ = -1;
};

}  // namespace game
