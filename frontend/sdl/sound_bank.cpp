/*
 * Renders the recipes on several threads into a vector indexed like the book, then moves the
 * results into the map by name on the calling thread.
 */
#include "frontend/sdl/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "frontend/sdl/synthesizer.h"

namespace frontend {

SoundBank::SoundBank(const SoundBook& book, int sampleRate) {
  const std::vector<SoundRecipe>& recipes = book.sounds();
  std::vector<std::vector<float>> rendered(recipes.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands out each index once, so the workers write different elements and need no
    // lock.
    for (std::size_t i; (i = next.fetch_add(1)) < recipes.size();) rendered[i] = Synthesizer::Render(recipes[i], sampleRate);
  };
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0. The calling thread counts as one, so 4 threads start 3
  // workers.
  unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), static_cast<unsigned>(recipes.size())));
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  for (std::size_t i = 0; i < recipes.size(); ++i) samples_[recipes[i].name] = std::move(rendered[i]);
}

const std::vector<float>* SoundBank::Find(std::string_view name) const {
  auto it = samples_.find(name);
  return it == samples_.end() ? nullptr : &it->second;
}

}  // namespace frontend
