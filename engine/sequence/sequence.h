#pragma once
// A timed routine written as a C++20 coroutine:
//
//   engine::Sequence Fire() {
//     for (int i = 0; i < count; ++i) {
//       ShootOne();
//       co_await engine::WaitSeconds(extraFireCD);
//     }
//   }
//
// A Sequence is created suspended and does nothing until a SequenceScheduler starts it. It is
// move-only; one that is never started destroys its frame with it. Frames come from
// FrameAllocator::Shared(). Game code does not throw: an exception escaping a sequence calls
// std::terminate.

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

class SequenceScheduler;
class SequenceWait;

class Sequence {
 public:
  class promise_type {
   public:
    Sequence get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    // Suspends at the end too: the scheduler sees the sequence done and destroys the frame.
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept;
    // Only the scheduler's waits can be awaited inside a sequence.
    const SequenceWait& await_transform(const SequenceWait& wait) const noexcept { return wait; }

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    // Set when the sequence is started.
    SequenceScheduler* scheduler() const { return scheduler_; }
    std::uint32_t slot() const { return slot_; }

   private:
    friend class SequenceScheduler;
    SequenceScheduler* scheduler_ = nullptr;
    std::uint32_t slot_ = 0;
  };
  using Frame = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept;
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // False once the sequence has been moved from or handed to a scheduler.
  explicit operator bool() const { return static_cast<bool>(frame_); }

 private:
  friend class SequenceScheduler;
  explicit Sequence(Frame frame) : frame_(frame) {}
  // Gives up the frame, which the caller then owns.
  Frame Release();

  Frame frame_;
};

}  // namespace engine
