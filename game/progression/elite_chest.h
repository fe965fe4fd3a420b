#pragma once
// The chest an elite drops. It pops up where the elite fell, draws how many cards it holds
// (`cardCounts`, by `weights`), shows its banner with that size's title and spins its "Glow"
// child for `revealSeconds`; then, once no card panel is open, it opens the level-up card panel
// for a pick of that many cards (the panel's own draw), and goes back to the pool.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 炮塔槽;

class EliteChest : public engine::Behaviour {
  ENGINE_COMPONENT(EliteChest)
 public:
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};
  static constexpr std::string_view kGlowChild = "Glow";
  // The pop: the chest grows from nothing to its size in this many scaled seconds.
  static constexpr float kPopSeconds = 0.35f;
  static constexpr float kGlowDegreesPerSecond = 90;

  // The chest sizes and their odds (weights, any whole numbers; 70/25/5 reads as per cent).
  std::vector<std::int32_t> cardCounts{1, 3, 5};
  std::vector<std::int32_t> weights{70, 25, 5};
  // The banner's title for each size.
  std::vector<std::string> titles;
  engine::TemplateRef banner;
  float revealSeconds = 1.2f;
  // The chance, per card dealt, that a chest deals one of the panel's favoured cards when it holds
  // any (see 炮塔选择::favoured).
  float favourChance = 0.5f;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  // One chest size drawn from `random`: cardCounts[i] with odds weights[i] / sum.
  static std::int32_t DrawCount(engine::Random& random, std::span<const std::int32_t> counts,
                                std::span<const std::int32_t> weights);

  std::int32_t cards() const { return cards_; }

 private:
  engine::Sequence Reveal();
  bool PanelsBusy(const 炮塔槽& base) const;
  void Open(炮塔槽& base);

  std::int32_t cards_ = 0;
  float startScale_ = 1;
  bool scaleKnown_ = false;
};

}  // namespace game
