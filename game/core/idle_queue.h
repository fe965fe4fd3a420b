#pragma once
// The idle copies of one template name, first in, first out, in a ring that grows up to the
// queue's capacity and never shrinks: once a run has reached its largest crowd of idle copies,
// giving back and taking never touches the heap.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/object_ref.h"

namespace game {

class IdleQueue {
 public:
  explicit IdleQueue(std::size_t capacity) : capacity_(capacity) {}

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  std::size_t capacity() const { return capacity_; }
  bool full() const { return count_ >= capacity_; }
  const engine::ObjectRef& front() const { return ring_[head_]; }
  // The world's destroy version when nothing queued was gone, or kUnswept.
  static constexpr std::uint64_t kUnswept = UINT64_MAX;
  std::uint64_t sweptAt = kUnswept;

  // Only when not full.
  void push_back(engine::ObjectRef ref) {
    if (count_ == ring_.size()) Grow();
    ring_[(head_ + count_) % ring_.size()] = ref;
    ++count_;
  }
  void pop_front() {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (std::size_t i = 0; i < count_; ++i) visit(ring_[(head_ + i) % ring_.size()]);
  }
  // Keeps the order of what stays.
  template <class Predicate>
  void RemoveIf(Predicate gone) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const engine::ObjectRef ref = ring_[(head_ + i) % ring_.size()];
      if (!gone(ref)) ring_[(head_ + kept++) % ring_.size()] = ref;
    }
    count_ = kept;
  }

 private:
  static constexpr std::size_t kFirstRing = 8;

  // Unrolls the ring into a larger one, head first.
  void Grow() {
    std::vector<engine::ObjectRef> larger;
    larger.reserve(ring_.empty() ? kFirstRing : 2 * ring_.size());
    for (std::size_t i = 0; i < count_; ++i) larger.push_back(ring_[(head_ + i) % ring_.size()]);
    larger.resize(larger.capacity());
    ring_.swap(larger);
    head_ = 0;
  }

  std::vector<engine::ObjectRef> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::size_t capacity_;
};

}  // namespace game
