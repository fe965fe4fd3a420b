#pragma once
// A driver that needs no bot: in an arena that starts its run at once (the sandbox) it holds the
// trigger, aims at the enemy nearest the view's centre (sweeping round the view while there is
// none), reloads now and then and takes the first card of each level-up; the run is over when
// the crystal falls.

#include "engine/core/random.h"
#include "soak/soak_driver.h"

namespace soak {

class SweepingFighter final : public SoakDriver {
 public:
  void BeginRun(std::uint64_t seed) override;
  void Think(engine::Engine& engine) override;
  bool RunOver(engine::Engine& engine) override;
  std::string Name() const override { return "the sweeping fighter"; }

 private:
  engine::Random random_;
  int frame_ = 0;
};

}  // namespace soak
