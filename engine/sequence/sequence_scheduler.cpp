/*
 * Runs coroutines by slot index. Start gives a frame a slot and runs its first pass; a wait
 * reached in a pass goes through Suspend into one of three queues; ResumeDue gathers the waits
 * that are over and runs the next passes. Ending takes two stages: Deactivate marks the slot
 * stopped and unlinks it from its owner, then Retire destroys the frame and frees the slot, which
 * is put off while the frame is busy. Queued waits stay behind on a stop and are recognised as
 * stale later.
 */
#include "engine/sequence/sequence_scheduler.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace {
// Queued waits beyond this many per live sequence are mostly stale: time to sweep them out.
constexpr std::size_t kStaleSweepFactor = 2;
constexpr std::size_t kStaleSweepSlack = 64;
}  // namespace

// scheduler_ is set only while the list has entries, so an idle owner may outlive its scheduler.
SequenceOwner::~SequenceOwner() {
  if (scheduler_) scheduler_->StopAll(*this);
}

SequenceScheduler::~SequenceScheduler() {
  while (firstStarted_ != kNoSlot) {
    Deactivate(firstStarted_);
    Retire(firstStarted_);
  }
}

void SequenceScheduler::SetClock(double scaledTime, double unscaledTime, std::uint64_t frame) {
  scaledTime_ = scaledTime;
  unscaledTime_ = unscaledTime;
  frame_ = frame;
}

SequenceHandle SequenceScheduler::Start(SequenceOwner& owner, Sequence sequence) {
  Sequence::Frame frame = sequence.Release();
  // This handle has generation 0, which no slot carries, so IsRunning is false for it.
  if (!frame) return {};
  assert((!owner.scheduler_ || owner.scheduler_ == this) && "an owner belongs to one scheduler");
  const std::uint32_t index = AcquireSlot();
  Slot& slot = slots_[index];
  slot.frame = frame;
  slot.busy = false;
  slot.stopped = false;
  slot.startOrder = nextStartOrder_++;
  frame.promise().scheduler_ = this;
  frame.promise().slot_ = index;
  LinkStarted(index);
  LinkOwned(owner, index);
  ++active_;

  // Taken before the pass, which may grow slots_ and leave slot dangling; Retire also raises the
  // generation, so a later copy would name the slot's next user.
  const SequenceHandle handle{index, slot.generation};
  if (RunPass(index)) Retire(index);
  return handle;
}

void SequenceScheduler::ResumeDue() {
  // A nested call would clear due_ while the loop below is still walking it.
  if (resuming_) return;
  resuming_ = true;
  // The due set is fixed before any pass runs: whatever suspends or starts meanwhile waits at
  // least until the next frame.
  due_.clear();
  TakeDueNextFrame();
  TakeDue(scaledWaits_, scaledTime_);
  TakeDue(unscaledWaits_, unscaledTime_);
  // Start order has to be restored across the three queues: 5 from the frame list and 2 from a
  // wheel run as 2, 5.
  std::sort(due_.begin(), due_.end(), [](const QueuedWait& a, const QueuedWait& b) { return a.startOrder < b.startOrder; });
  for (const QueuedWait& wait : due_) {
    // An earlier pass may have stopped this sequence, and a new one may hold its slot.
    if (!IsCurrent(wait)) continue;
    const std::uint32_t index = wait.slot;
    // The frame goes before the slot is freed: destroying it may run code that stops other
    // sequences.
    if (RunPass(index)) Retire(index);
  }
  resuming_ = false;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (IsRunning(handle)) StopSlot(handle.index);
}

void SequenceScheduler::StopAll(SequenceOwner& owner) {
  // An empty owner has a null scheduler_ and leaves here too. StopSlot unlinks the head even when
  // it is busy, so the loop ends.
  if (owner.scheduler_ != this) return;
  while (owner.first_ != kNoSlot) StopSlot(owner.first_);
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  if (handle.index >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index];
  return slot.generation == handle.generation && slot.frame && !slot.stopped;
}

// In frame 10 at scaled time 2.0, WaitSeconds(0.5) gives dueTime 2.5 and earliestFrame 11. A
// sequence stopped during this pass still queues its wait, but IsCurrent rejects the entry because
// stopped is set.
void SequenceScheduler::Suspend(std::uint32_t index, const SequenceWait& wait) {
  Slot& slot = slots_[index];
  slot.clock = wait.clock();
  slot.earliestFrame = frame_ + 1;
  const double now = wait.clock() == SequenceWait::Clock::Unscaled ? unscaledTime_ : scaledTime_;
  slot.dueTime = now + wait.seconds();
  ++slot.waitSerial;
  const QueuedWait queued{slot.dueTime, slot.startOrder, index, slot.generation, slot.waitSerial};
  switch (slot.clock) {
    case SequenceWait::Clock::Frame:
      frameWaits_.push_back(queued);
      return;
    case SequenceWait::Clock::Scaled:
      Enqueue(scaledWaits_, queued);
      return;
    case SequenceWait::Clock::Unscaled:
      Enqueue(unscaledWaits_, queued);
      return;
  }
}

bool SequenceScheduler::IsCurrent(const QueuedWait& wait) const {
  const Slot& slot = slots_[wait.slot];
  return slot.generation == wait.generation && slot.waitSerial == wait.waitSerial && slot.frame && !slot.stopped;
}

// The frame test comes before the clocks, so a wait of 0 seconds, already due by time, still holds
// until the next frame.
bool SequenceScheduler::IsDue(const Slot& slot) const {
  if (slot.busy || slot.stopped || frame_ < slot.earliestFrame) return false;
  switch (slot.clock) {
    case SequenceWait::Clock::Frame:
      return true;
    case SequenceWait::Clock::Scaled:
      return scaledTime_ >= slot.dueTime;
    case SequenceWait::Clock::Unscaled:
      return unscaledTime_ >= slot.dueTime;
  }
  return false;
}

void SequenceScheduler::Enqueue(WaitWheel& wheel, const QueuedWait& wait) {
  // With 10 live sequences the sweep starts once the wheel holds 84 entries.
  if (wheel.size() >= kStaleSweepFactor * active_ + kStaleSweepSlack)
    wheel.DropIf([this](const QueuedWait& queued) { return !IsCurrent(queued); });
  wheel.Insert(wait);
}

// Moves the current waits that are due from the wheel to due_; stale ones are dropped on the way,
// and those suspended in this very frame stay for the next.
void SequenceScheduler::TakeDue(WaitWheel& wheel, double now) {
  wheel.TakeDue(now, [this](const QueuedWait& wait) {
    if (!IsCurrent(wait)) return WaitWheel::Verdict::Drop;
    if (!IsDue(slots_[wait.slot])) return WaitWheel::Verdict::Hold;
    due_.push_back(wait);
    return WaitWheel::Verdict::Take;
  });
}

void SequenceScheduler::TakeDueNextFrame() {
  // Compacts in place: kept never passes the read position, so no unread entry is overwritten.
  std::size_t kept = 0;
  for (const QueuedWait& wait : frameWaits_) {
    if (!IsCurrent(wait)) continue;
    if (IsDue(slots_[wait.slot])) {
      due_.push_back(wait);
    } else {
      frameWaits_[kept++] = wait;
    }
  }
  frameWaits_.resize(kept);
}

bool SequenceScheduler::RunPass(std::uint32_t index) {
  // While busy is set, a stop from inside the pass only deactivates the slot and leaves the
  // executing frame alone.
  slots_[index].busy = true;
  Sequence::Frame frame = slots_[index].frame;
  frame.resume();
  // The pass may have started sequences, so the slot storage may have moved.
  Slot& slot = slots_[index];
  slot.busy = false;
  // done() can be asked because the coroutine suspends at its end instead of freeing its frame.
  // Deactivate sets stopped, so a true result covers both endings, and the caller must then retire
  // the slot.
  if (frame.done()) Deactivate(index);
  return slot.stopped;
}

void SequenceScheduler::Deactivate(std::uint32_t index) {
  Slot& slot = slots_[index];
  // Keeps active_ from being counted down twice when a sequence stopped in its own pass also runs
  // to its end.
  if (slot.stopped) return;
  slot.stopped = true;
  --active_;
  UnlinkOwned(index);
}

void SequenceScheduler::StopSlot(std::uint32_t index) {
  Deactivate(index);
  // A sequence in the middle of its pass is retired by whoever runs that pass.
  if (!slots_[index].busy) Retire(index);
}

void SequenceScheduler::Retire(std::uint32_t index) {
  DestroyFrame(index);
  FreeSlot(index);
}

void SequenceScheduler::DestroyFrame(std::uint32_t index) {
  assert(!slots_[index].busy && "a running frame cannot be destroyed");
  slots_[index].busy = true;
  Sequence::Frame frame = slots_[index].frame;
  frame.destroy();
  // Indexed again because destructors run by destroy() may start sequences and move the storage.
  slots_[index].busy = false;
  slots_[index].frame = nullptr;
}

void SequenceScheduler::FreeSlot(std::uint32_t index) {
  UnlinkStarted(index);
  Slot& slot = slots_[index];
  // Outdates the handles and queued waits made for this slot. After 4294967295 the count wraps to
  // 0, which means no sequence, so it continues at 1.
  if (++slot.generation == 0) slot.generation = 1;
  slot.nextStarted = firstFree_;
  firstFree_ = index;
}

std::uint32_t SequenceScheduler::AcquireSlot() {
  if (firstFree_ == kNoSlot) {
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
  }
  const std::uint32_t index = firstFree_;
  firstFree_ = slots_[index].nextStarted;
  return index;
}

void SequenceScheduler::LinkStarted(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.prevStarted = lastStarted_;
  slot.nextStarted = kNoSlot;
  if (lastStarted_ != kNoSlot) {
    slots_[lastStarted_].nextStarted = index;
  } else {
    firstStarted_ = index;
  }
  lastStarted_ = index;
}

void SequenceScheduler::UnlinkStarted(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.prevStarted != kNoSlot) {
    slots_[slot.prevStarted].nextStarted = slot.nextStarted;
  } else {
    firstStarted_ = slot.nextStarted;
  }
  if (slot.nextStarted != kNoSlot) {
    slots_[slot.nextStarted].prevStarted = slot.prevStarted;
  } else {
    lastStarted_ = slot.prevStarted;
  }
}

// Links at the head, so StopAll stops the newest first: after starting A then B, first_ is B and
// its nextOwned is A.
void SequenceScheduler::LinkOwned(SequenceOwner& owner, std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.owner = &owner;
  slot.prevOwned = kNoSlot;
  slot.nextOwned = owner.first_;
  if (owner.first_ != kNoSlot) slots_[owner.first_].prevOwned = index;
  owner.first_ = index;
  owner.scheduler_ = this;
}

void SequenceScheduler::UnlinkOwned(std::uint32_t index) {
  Slot& slot = slots_[index];
  SequenceOwner* owner = slot.owner;
  if (!owner) return;
  if (slot.prevOwned != kNoSlot) {
    slots_[slot.prevOwned].nextOwned = slot.nextOwned;
  } else {
    owner->first_ = slot.nextOwned;
  }
  if (slot.nextOwned != kNoSlot) slots_[slot.nextOwned].prevOwned = slot.prevOwned;
  // Keeps scheduler_ null for an empty list, which also lets the owner start its next sequence on
  // another scheduler.
  if (owner->first_ == kNoSlot) owner->scheduler_ = nullptr;
  slot.owner = nullptr;
}

}  // namespace engine
