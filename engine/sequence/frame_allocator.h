#pragma once
// The recycling allocator behind coroutine frames. Requests are rounded up to size classes of
// kBlockStep bytes, up to kLargestPooled bytes; a freed block goes on its class's free list and
// is handed out again, so that steady play gets its frames without touching the global heap.
// Bigger requests go straight to the global heap. Single-threaded.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class FrameAllocator {
 public:
  static constexpr std::size_t kBlockStep = 64;
  static constexpr std::size_t kLargestPooled = 4096;

  FrameAllocator() = default;
  FrameAllocator(const FrameAllocator&) = delete;
  FrameAllocator& operator=(const FrameAllocator&) = delete;
  // Returns the blocks on the free lists to the system; blocks still handed out must not be
  // given back afterwards.
  ~FrameAllocator();

  // The allocator of every Sequence frame. Never destroyed, so frames may outlive static objects.
  static FrameAllocator& Shared();

  void* Allocate(std::size_t size);
  // `size` is the size that was asked of Allocate.
  void Deallocate(void* block, std::size_t size) noexcept;

  // Blocks obtained from the global heap so far, pooled or not.
  std::uint64_t systemAllocations() const { return systemAllocations_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr std::size_t kClassCount = kLargestPooled / kBlockStep;

  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kBlockStep; }
  static std::size_t ClassBytes(std::size_t sizeClass) { return (sizeClass + 1) * kBlockStep; }
  void* AllocateFromSystem(std::size_t bytes);

  std::array<FreeBlock*, kClassCount> freeLists_{};
  std::uint64_t systemAllocations_ = 0;
};

}  // namespace engine
