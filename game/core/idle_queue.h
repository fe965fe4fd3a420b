#pragma once
// The idle copies of one template name, first in, first out, in fixed storage: the pool keeps at
// most kCapacity of them, so giving back and taking never touches the heap.

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/scene/object_ref.h"

namespace game {

class IdleQueue {
 public:
  static constexpr std::size_t kCapacity = 30;

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  bool full() const { return count_ == kCapacity; }
  const engine::ObjectRef* begin() const { return items_.data(); }
  const engine::ObjectRef* end() const { return items_.data() + count_; }
  const engine::ObjectRef& front() const { return items_[0]; }

  // Only when not full.
  void push_back(engine::ObjectRef ref) { items_[count_++] = ref; }
  void pop_front() {
    std::move(items_.begin() + 1, items_.begin() + count_, items_.begin());
    --count_;
  }
  template <class Predicate>
  void RemoveIf(Predicate gone) {
    count_ = static_cast<std::size_t>(std::remove_if(items_.begin(), items_.begin() + count_, gone) - items_.begin());
  }

 private:
  std::array<engine::ObjectRef, kCapacity> items_{};
  std::size_t count_ = 0;
};

}  // namespace game
