#pragma once
// The endless, deterministic sequence of writes that the crash tests make to a store, like a
// long life of the game: gold counting up, characters bought and locked again, volumes changed
// and reset. Step n (from 1) is exactly one SetInt or DeleteKey, so the entries after any number
// of steps are known.

#include <cstdint>
#include <optional>
#include <string>
#include <deque>

#include "engine/core/key_value_store.h"

namespace crash {

class StoreWritePlan {
 public:
  struct Write {
    std::string key;
    std::optional<int> value;  // nothing: the key is deleted
  };

  static Write WriteAt(std::uint64_t step);
  static void Apply(std::uint64_t step, engine::KeyValueStore& store);

  // The entries after `steps` writes (memoised: the tests ask for every count many times).
  const engine::KeyValueStore::EntryMap& EntriesAfter(std::uint64_t steps);

 private:
  std::deque<engine::KeyValueStore::EntryMap> after_;  // references stay valid as it grows
};

}  // namespace crash
