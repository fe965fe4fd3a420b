/*
 * Ties a coroutine frame's life to a move-only Sequence and routes frame memory through the shared
 * allocator.
 */
#include "engine/sequence/sequence.h"

#include <exception>
#include <utility>

#include "engine/sequence/frame_allocator.h"

namespace engine {

Sequence Sequence::promise_type::get_return_object() noexcept {
  return Sequence(Frame::from_promise(*this));
}

void Sequence::promise_type::unhandled_exception() const noexcept { std::terminate(); }

void* Sequence::promise_type::operator new(std::size_t size) {
  return FrameAllocator::Shared().Allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  FrameAllocator::Shared().Deallocate(frame, size);
}

Sequence::Sequence(Sequence&& other) noexcept : frame_(other.Release()) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  // Without this check, a self-move would destroy the very frame it should keep.
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = other.Release();
  }
  return *this;
}

Sequence::~Sequence() {
  if (frame_) frame_.destroy();
}

// Leaves null behind, so the destructor of the emptied Sequence does not destroy the frame again.
Sequence::Frame Sequence::Release() { return std::exchange(frame_, nullptr); }

}  // namespace engine
