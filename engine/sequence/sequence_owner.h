#pragma once
// Embedded in whatever starts sequences (a behaviour): the head of an intrusive list, threaded
// through the scheduler's slots, of the owner's live sequences, so that stopping them all costs
// only their number. Neither copied nor moved, since the scheduler's slots point at it.

#include <cstdint>

namespace engine {

class SequenceScheduler;

class SequenceOwner {
 public:
  SequenceOwner() = default;
  SequenceOwner(const SequenceOwner&) = delete;
  SequenceOwner& operator=(const SequenceOwner&) = delete;
  // Stops whatever is still listed (normally StopAll has been called before), so that no slot is
  // left pointing here. Defined with the scheduler, which keeps the list.
  ~SequenceOwner();

  bool empty() const { return first_ == kNoSlot; }

 private:
  friend class SequenceScheduler;
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  SequenceScheduler* scheduler_ = nullptr;  // set while the list is not empty
  std::uint32_t first_ = kNoSlot;
};

}  // namespace engine
