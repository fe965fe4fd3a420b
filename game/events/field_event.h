#pragma once
// What every timed event shares: the words of its banner and its beginning. The event director
// begins one of its children's events when the run's plan says so and shows the banner.

#include <string>

#include "engine/engine.h"

namespace game {

class FieldEvent : public engine::Behaviour {
 public:
  std::string title;
  // The banner's second line; a "{side}" in it is replaced by the side an event comes from.
  std::string text;

  // Starts the event and returns the banner's second line.
  virtual std::string Begin() = 0;

 protected:
  void DescribeWords(engine::FieldVisitor& v);
};

}  // namespace game
