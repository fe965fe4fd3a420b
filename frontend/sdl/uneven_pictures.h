#pragma once
// A test's slow, irregular display: after each picture the window sleeps a while drawn from a
// seeded stream, 0 to kLongestPauseMs, so that a picture falls due after 0 to several fixed
// steps and the player's events land between them as they do on a loaded machine. The same
// seed gives the same pauses; the steps per picture still follow real time.

#include <cstdint>

#include "engine/core/random.h"

namespace frontend {

class UnevenPictures {
 public:
  // About 14 pictures a second on average, with single pictures of up to 80 ms (five steps).
  static constexpr int kLongestPauseMs = 80;

  explicit UnevenPictures(std::uint64_t seed) : random_(seed) {}

  // The pause after the next picture, in milliseconds.
  int NextPauseMs() { return random_.Range(0, kLongestPauseMs + 1); }

 private:
  engine::Random random_;
};

}  // namespace frontend
