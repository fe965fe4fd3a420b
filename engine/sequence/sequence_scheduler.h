#pragma once
// Runs sequences: the first pass of a sequence inside Start, the rest from ResumeDue once per
// frame, each time its wait is over.
//
//  - ResumeDue resumes every sequence whose wait is over, once, in the order the sequences were
//    started. Sequences started meanwhile (by a pass) wait for the next call; sequences stopped
//    meanwhile are not resumed.
//  - Stopping is safe from anywhere, also from inside the sequence being stopped: a sequence
//    stopped during its own pass finishes that pass and is destroyed at its next wait (or its
//    end) instead of being resumed. A stopped sequence is never resumed; stopping twice, a
//    finished sequence or a stale handle does nothing.
//  - Slots are reused through a free list and the storage only grows, so after warm-up starting,
//    waiting and ending sequences allocates nothing. Single-threaded.
//  - Waiting sequences sit in due-time queues (a timing wheel per clock, a list for next-frame
//    waits), so a frame costs the sequences that are due, not all that exist: ResumeDue takes
//    the due ones off the queues and runs them in start order.

#include <cstddef>
#include <cstdint>
#include <vector>


#include "engine/sequence/due_wheel.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_owner.h"
#include "engine/sequence/sequence_waits.h"

namespace engine {

// Names one started sequence. Generational: a stale handle never reaches a newer sequence that
// reuses the slot.
struct SequenceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = no sequence
  constexpr bool operator==(const SequenceHandle&) const = default;
};

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  // Destroys every remaining frame and leaves every owner empty.
  ~SequenceScheduler();

  // Once per frame, before ResumeDue. Waits measure from the clock of the moment they suspend.
  void SetClock(double scaledTime, double unscaledTime, std::uint64_t frame);

  // Runs the sequence's first pass now, up to its first wait; one that ends there is destroyed
  // at once (its handle is then no longer running). An empty sequence gives an empty handle.
  SequenceHandle Start(SequenceOwner& owner, Sequence sequence);
  // Does nothing when called from inside a pass that ResumeDue is running.
  void ResumeDue();

  void Stop(SequenceHandle handle);
  void StopAll(SequenceOwner& owner);

  // Started, and neither finished nor stopped.
  bool IsRunning(SequenceHandle handle) const;
  std::size_t ActiveCount() const { return active_; }

 private:
  friend class SequenceWait;
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  struct Slot {
    Sequence::Frame frame;           // null while free
    SequenceOwner* owner = nullptr;  // null once stopped
    std::uint64_t earliestFrame = 0;  // a wait never ends in the frame it began
    double dueTime = 0;
    std::uint64_t startOrder = 0;
    std::uint32_t generation = 1;
    std::uint32_t waitSerial = 0;  // counts the waits, so a queued wait knows whether it is the current one
    std::uint32_t prevStarted = kNoSlot;
    std::uint32_t nextStarted = kNoSlot;  // also links the free slots
    std::uint32_t prevOwned = kNoSlot;
    std::uint32_t nextOwned = kNoSlot;
    SequenceWait::Clock clock = SequenceWait::Clock::Frame;
    bool busy = false;  // its frame is running a pass or being destroyed
    bool stopped = false;
  };

  // One wait of one sequence in a queue; stale once its sequence has ended, stopped or waits again.
  struct QueuedWait {
    double dueTime;
    std::uint64_t startOrder;
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint32_t waitSerial;
  };

  void Suspend(std::uint32_t slot, const SequenceWait& wait);
  bool IsCurrent(const QueuedWait& wait) const;
  bool IsDue(const Slot& slot) const;
  using WaitWheel = DueWheel<QueuedWait>;
  void Enqueue(WaitWheel& wheel, const QueuedWait& wait);
  void TakeDue(WaitWheel& wheel, double now);
  void TakeDueNextFrame();
  // Resumes the frame; true when the sequence ended or was stopped meanwhile.
  bool RunPass(std::uint32_t slot);
  void Deactivate(std::uint32_t slot);
  void StopSlot(std::uint32_t slot);
  void Retire(std::uint32_t slot);
  void DestroyFrame(std::uint32_t slot);
  void FreeSlot(std::uint32_t slot);

  std::uint32_t AcquireSlot();
  void LinkStarted(std::uint32_t slot);
  void UnlinkStarted(std::uint32_t slot);
  void LinkOwned(SequenceOwner& owner, std::uint32_t slot);
  void UnlinkOwned(std::uint32_t slot);

  std::vector<Slot> slots_;
  WaitWheel scaledWaits_;
  WaitWheel unscaledWaits_;
  std::vector<QueuedWait> frameWaits_;     // next-frame waits, in no order
  std::vector<QueuedWait> due_;            // this frame's due waits, sorted into start order
  std::uint64_t nextStartOrder_ = 0;
  std::uint32_t firstStarted_ = kNoSlot;  // live slots in start order
  std::uint32_t lastStarted_ = kNoSlot;
  std::uint32_t firstFree_ = kNoSlot;
  std::size_t active_ = 0;
  double scaledTime_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frame_ = 0;
  bool resuming_ = false;
};

}  // namespace engine
