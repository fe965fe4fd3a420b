/*
 * Hands the suspending coroutine's slot and its wait to the scheduler kept in its promise.
 */
#include "engine/sequence/sequence_waits.h"

#include "engine/sequence/sequence_scheduler.h"

namespace engine {

void SequenceWait::await_suspend(Sequence::Frame frame) const noexcept {
  const Sequence::promise_type& promise = frame.promise();
  promise.scheduler()->Suspend(promise.slot(), *this);
}

}  // namespace engine
