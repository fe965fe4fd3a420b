/*
 * Hands out blocks from one free list per size class and asks the global heap only when a list is
 * empty or the request is too large to pool.
 */
#include "engine/sequence/frame_allocator.h"

#include <new>

namespace engine {

FrameAllocator::~FrameAllocator() {
  for (FreeBlock*& head : freeLists_) {
    while (head) {
      FreeBlock* block = head;
      head = block->next;
      ::operator delete(block);
    }
  }
}

FrameAllocator& FrameAllocator::Shared() {
  static FrameAllocator& shared = *new FrameAllocator();
  return shared;
}

void* FrameAllocator::Allocate(std::size_t size) {
  if (size > kLargestPooled) return AllocateFromSystem(size);
  FreeBlock*& head = freeLists_[ClassOf(size)];
  // The whole class size is requested, so the block fits any later request of its class: 100 bytes
  // fall in class 1 and get 128.
  if (!head) return AllocateFromSystem(ClassBytes(ClassOf(size)));
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void FrameAllocator::Deallocate(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = freeLists_[ClassOf(size)];
  // The link is written into the freed block itself, so the lists need no memory of their own.
  head = new (block) FreeBlock{head};
}

void* FrameAllocator::AllocateFromSystem(std::size_t bytes) {
  ++systemAllocations_;
  return ::operator new(bytes);
}

}  // namespace engine
