#pragma once
// A label that reads otherwise in a practice arena (which pays no gold and records nothing): each
// time it shows there it says `practiceText` instead of its own text.

#include <string>

#include "engine/scene/behaviour.h"

namespace game {

class PracticeText : public engine::Behaviour {
  ENGINE_COMPONENT(PracticeText)
 public:
  std::string practiceText;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;

 private:
  std::string runText;
  bool read = false;
};

}  // namespace game
