#pragma once
// A timing wheel of waits by due time: a ring of buckets, each holding the waits whose due time
// falls in one short tick (waits a full turn or more away share the bucket of their tick modulo
// the ring). Taking the due waits visits only the buckets of the ticks passed since the last
// take, plus the tick now under way, so a frame costs about the waits that are due, with no
// ordering work per wait. The caller orders what it takes.
//
//  - A wait is found at the first take whose time has reached its due time.
//  - The storage only grows, to the most waits queued at once: once warm, inserting and taking
//    allocate nothing.
//  - A clock that goes back (a new scene) is handled by filing every wait again.
//
// `Wait` needs a `double dueTime`.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

template <class Wait>
class DueWheel {
 public:
  // What the caller makes of a wait that is due by time.
  enum class Verdict : std::uint8_t { Drop, Take, Hold };  // Hold: due, but not to run yet

  DueWheel() { heads_.fill(kNone); }

  void Insert(const Wait& wait) {
    std::int64_t tick = TickOf(wait.dueTime);
    if (swept_ && tick <= sweptThrough_) tick = sweptThrough_ + 1;
    Append(BucketOf(tick), wait);
  }

  // Calls `judge(wait)` for every wait due at `now`; taken and dropped waits leave the wheel,
  // held ones stay to be judged again at the next take. `judge` must not insert.
  template <class Judge>
  void TakeDue(double now, Judge&& judge) {
    const std::int64_t nowTick = TickOf(now);
    if (swept_ && nowTick <= sweptThrough_) Refile(nowTick);
    std::int64_t first = swept_ ? sweptThrough_ + 1 : nowTick - static_cast<std::int64_t>(kBuckets) + 1;
    if (nowTick - first >= static_cast<std::int64_t>(kBuckets)) first = nowTick - static_cast<std::int64_t>(kBuckets) + 1;
    held_.clear();
    for (std::int64_t tick = first; tick <= nowTick; ++tick) {
      Compact(BucketOf(tick), [&](const Wait& wait) {
        if (wait.dueTime > now) return true;
        --size_;
        if (judge(wait) == Verdict::Hold) held_.push_back(wait);
        return false;
      });
    }
    // The tick under way is swept again next time: waits due later in it are still there.
    swept_ = true;
    sweptThrough_ = nowTick - 1;
    for (const Wait& wait : held_) Append(BucketOf(nowTick), wait);
  }

  // Removes every wait for which `stale(wait)` holds, whatever its due time.
  template <class Stale>
  void DropIf(Stale&& stale) {
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
      Compact(bucket, [&](const Wait& wait) {
        if (!stale(wait)) return true;
        --size_;
        return false;
      });
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kBuckets = 1024;    // a power of two
  static constexpr double kTicksPerSecond = 240;  // a turn of the ring is about 4.3 s
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::uint32_t kChunkWaits = 16;

  // A bucket is a chain of chunks from one pool, all full but the first: the memory follows the
  // most waits queued at once (not the most that ever fell into each bucket), and a sweep reads
  // the waits in runs.
  struct Chunk {
    std::array<Wait, kChunkWaits> waits;
    std::uint32_t count = 0;
    std::uint32_t next = kNone;
  };

  static std::int64_t TickOf(double time) {
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    const double tick = std::floor(time * kTicksPerSecond);
    if (!(tick > -kLimit)) return static_cast<std::int64_t>(-kLimit);  // also NaN: due at once
    if (tick > kLimit) return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(tick);
  }
  static std::size_t BucketOf(std::int64_t tick) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(tick) & (kBuckets - 1));
  }

  void Append(std::size_t bucket, const Wait& wait) {
    std::uint32_t head = heads_[bucket];
    if (head == kNone || chunks_[head].count == kChunkWaits) {
      const std::uint32_t chunk = NewChunk();
      chunks_[chunk].next = head;
      heads_[bucket] = head = chunk;
    }
    Chunk& chunk = chunks_[head];
    chunk.waits[chunk.count++] = wait;
    ++size_;
  }
  std::uint32_t NewChunk() {
    if (freeChunks_ == kNone) {
      chunks_.emplace_back();
      return static_cast<std::uint32_t>(chunks_.size() - 1);
    }
    const std::uint32_t chunk = freeChunks_;
    freeChunks_ = chunks_[chunk].next;
    chunks_[chunk].count = 0;
    chunks_[chunk].next = kNone;
    return chunk;
  }
  void FreeChain(std::uint32_t chunk) {
    while (chunk != kNone) {
      const std::uint32_t next = chunks_[chunk].next;
      chunks_[chunk].next = freeChunks_;
      freeChunks_ = chunk;
      chunk = next;
    }
  }

  // Keeps the bucket's waits for which `keep(wait)` holds, packed at the front of its chain;
  // the chunks left empty go back to the pool.
  template <class Keep>
  void Compact(std::size_t bucket, Keep&& keep) {
    std::uint32_t write = heads_[bucket];
    if (write == kNone) return;
    std::uint32_t beforeWrite = kNone;
    std::uint32_t at = 0;
    for (std::uint32_t read = heads_[bucket]; read != kNone; read = chunks_[read].next) {
      const std::uint32_t count = chunks_[read].count;
      for (std::uint32_t i = 0; i < count; ++i) {
        const Wait wait = chunks_[read].waits[i];
        if (!keep(wait)) continue;
        if (at == kChunkWaits) {
          chunks_[write].count = kChunkWaits;
          beforeWrite = write;
          write = chunks_[write].next;
          at = 0;
        }
        chunks_[write].waits[at++] = wait;
      }
    }
    FreeChain(chunks_[write].next);
    chunks_[write].next = kNone;
    chunks_[write].count = at;
    if (at == 0) {
      // Nothing kept in it: the chain ends before it.
      FreeChain(write);
      if (beforeWrite == kNone) heads_[bucket] = kNone;
      else chunks_[beforeWrite].next = kNone;
    } else if (beforeWrite != kNone) {
      // The part-filled chunk goes first, where waits are added.
      chunks_[beforeWrite].next = kNone;
      chunks_[write].next = heads_[bucket];
      heads_[bucket] = write;
    }
  }

  // Files every wait again against a clock that went back to `nowTick`.
  void Refile(std::int64_t nowTick) {
    refiled_.clear();
    for (std::uint32_t& head : heads_) {
      for (std::uint32_t chunk = head; chunk != kNone; chunk = chunks_[chunk].next)
        refiled_.insert(refiled_.end(), chunks_[chunk].waits.begin(), chunks_[chunk].waits.begin() + chunks_[chunk].count);
      FreeChain(head);
      head = kNone;
    }
    size_ = 0;
    sweptThrough_ = nowTick - 1;
    for (const Wait& wait : refiled_) Insert(wait);
    // Every bucket was refiled: a full turn is swept from scratch.
    swept_ = false;
  }

  std::array<std::uint32_t, kBuckets> heads_;
  std::vector<Chunk> chunks_;
  std::uint32_t freeChunks_ = kNone;
  std::vector<Wait> held_;
  std::vector<Wait> refiled_;
  std::size_t size_ = 0;
  std::int64_t sweptThrough_ = 0;
  bool swept_ = false;  // no take yet: the first one sweeps the whole ring
};

}  // namespace engine
