#pragma once
// Every sound of the book rendered once, at the mixer's sample rate, on all cores.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/sound_book.h"

namespace frontend {

class SoundBank {
 public:
  SoundBank(const SoundBook& book, int sampleRate);

  // Null for an unknown name.
  const std::vector<float>* Find(std::string_view name) const;

 private:
  std::map<std::string, std::vector<float>, std::less<>> samples_;
};

}  // namespace frontend
