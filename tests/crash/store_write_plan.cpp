/*
 * Derives each write from its step number alone, so any process can work out the same sequence
 * without shared state. `Apply` makes the write on a real store and `EntriesAfter` on a plain map,
 * both through `WriteAt`, which keeps the expected entries in line with the real writes.
 */
#include "tests/crash/store_write_plan.h"

#include <array>
#include <string_view>

namespace crash {
namespace {
constexpr std::array<std::string_view, 5> kCharacters{"游侠", "风暴", "火焰", "冰霜", "工程师"};
}  // namespace

StoreWritePlan::Write StoreWritePlan::WriteAt(std::uint64_t step) {
  const std::uint64_t round = step / 10;
  switch (step % 10) {
    case 3:  // a purchase, or a lock writing the character back to 0
      // Each character returns every 50 steps with the other value: step 3 writes 1 to the first,
      // step 53 writes 0, step 103 writes 1 again.
      return {std::string(kCharacters[round % kCharacters.size()]), (step / 50) % 2 == 0 ? 1 : 0};
    case 6:
      return {"volume.music", static_cast<int>((step * 37) % 101)};
    case 9:
      if (round % 2 == 1) return {"volume.effects", std::nullopt};
      return {"volume.effects", static_cast<int>(step % 101)};
    default:
      return {"Gold", static_cast<int>(step * 3)};
  }
}

void StoreWritePlan::Apply(std::uint64_t step, engine::KeyValueStore& store) {
  const Write write = WriteAt(step);
  if (write.value) {
    store.SetInt(write.key, *write.value);
  } else {
    store.DeleteKey(write.key);
  }
}

const engine::KeyValueStore::EntryMap& StoreWritePlan::EntriesAfter(std::uint64_t steps) {
  if (after_.empty()) after_.emplace_back();
  while (after_.size() <= steps) {
    engine::KeyValueStore::EntryMap next = after_.back();
    // Index n holds the entries after n steps, so the size is also the number of the next step.
    const Write write = WriteAt(after_.size());
    if (write.value) {
      next.insert_or_assign(write.key, *write.value);
    } else {
      next.erase(write.key);
    }
    after_.push_back(std::move(next));
  }
  return after_[steps];
}

}  // namespace crash
