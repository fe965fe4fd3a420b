#pragma once
// A late-game-sized scene of engine objects for drawing benchmarks: a camera over the floor,
// enemies, bullets in flight and damage numbers (world text), all moving a little every frame.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace bench {

struct StressCounts {
  int enemies = 5000;
  int bullets = 10000;
  int numbers = 300;
  // Enemies spread over this many view widths and heights around the centre (1: all on screen);
  // bullets and numbers stay in view.
  float enemySpread = 1;
};

class StressScene {
 public:
  StressScene(engine::Engine& engine, const StressCounts& counts);
  // Moves every enemy and bullet by one frame and changes a few numbers.
  void Advance();

 private:
  struct Mover {
    engine::SceneObject* object;
    engine::Vec2 velocity;  // world units per second
  };
  // Movers of one kind, kept inside their area by wrapping round to the other side.
  struct Crowd {
    engine::Vec2 half;
    std::vector<Mover> movers;
  };
  void Populate(Crowd& crowd, int count, const char* name, std::span<const char* const> sprites, float speed,
                int sortingOrder, bool turned);

  engine::Engine& engine_;
  engine::Vec2 half_;  // half the view, in world units
  Crowd enemies_;
  Crowd bullets_;
  std::vector<engine::TextLabel*> numbers_;
  int frame_ = 0;
};

}  // namespace bench
