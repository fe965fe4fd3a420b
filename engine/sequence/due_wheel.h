#pragma once
// A timing wheel of waits by due time: a ring of buckets, each holding the waits whose due time
// falls in one short tick (waits a full turn or more away share the bucket of their tick modulo
// the ring). Taking the due waits visits only the buckets of the ticks passed since the last
// take, plus the tick now under way, so a frame costs about the waits that are due, with no
// ordering work per wait. The caller orders what it takes.
//
//  - A wait is found at the first take whose time has reached its due time.
//  - The storage only grows: once warm, inserting and taking allocate nothing.
//  - A clock that goes back (a new scene) is handled by filing every wait again.
//
// `Wait` needs a `double dueTime`.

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

  void Insert(const Wait& wait) {
    std::int64_t tick = TickOf(wait.dueTime);
    if (swept_ && tick <= sweptThrough_) tick = sweptThrough_ + 1;
    buckets_[BucketOf(tick)].push_back(wait);
    ++size_;
  }

  // Calls `judge(wait)` for every wait due at `now`; taken and dropped waits leave the wheel,
  // held ones stay to be judged again at the next take.
  template <class Judge>
  void TakeDue(double now, Judge&& judge) {
    const std::int64_t nowTick = TickOf(now);
    if (swept_ && nowTick <= sweptThrough_) Refile(nowTick);
    std::int64_t first = swept_ ? sweptThrough_ + 1 : nowTick - static_cast<std::int64_t>(kBuckets) + 1;
    if (nowTick - first >= static_cast<std::int64_t>(kBuckets)) first = nowTick - static_cast<std::int64_t>(kBuckets) + 1;
    held_.clear();
    for (std::int64_t tick = first; tick <= nowTick; ++tick) Sweep(buckets_[BucketOf(tick)], now, judge);
    // The tick under way is swept again next time: waits due later in it are still there.
    swept_ = true;
    sweptThrough_ = nowTick - 1;
    for (const Wait& wait : held_) buckets_[BucketOf(nowTick)].push_back(wait);
    size_ += held_.size();
  }

  // Removes every wait for which `stale(wait)` holds, whatever its due time.
  template <class Stale>
  void DropIf(Stale&& stale) {
    for (std::vector<Wait>& bucket : buckets_) {
      std::size_t kept = 0;
      for (const Wait& wait : bucket)
        if (!stale(wait)) bucket[kept++] = wait;
      size_ -= bucket.size() - kept;
      bucket.resize(kept);
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kBuckets = 1024;    // a power of two
  static constexpr double kTicksPerSecond = 240;  // a turn of the ring is about 4.3 s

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

  template <class Judge>
  void Sweep(std::vector<Wait>& bucket, double now, Judge& judge) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bucket.size(); ++i) {
      const Wait wait = bucket[i];
      if (wait.dueTime > now) {
        bucket[kept++] = wait;
        continue;
      }
      --size_;
      if (judge(wait) == Verdict::Hold) held_.push_back(wait);
    }
    bucket.resize(kept);
  }

  // Files every wait again against a clock that went back to `nowTick`.
  void Refile(std::int64_t nowTick) {
    refiled_.clear();
    for (std::vector<Wait>& bucket : buckets_) {
      refiled_.insert(refiled_.end(), bucket.begin(), bucket.end());
      bucket.clear();
    }
    size_ = 0;
    sweptThrough_ = nowTick - 1;
    for (const Wait& wait : refiled_) Insert(wait);
    // Every bucket was refiled: a full turn is swept from scratch.
    swept_ = false;
  }

  std::vector<std::vector<Wait>> buckets_ = std::vector<std::vector<Wait>>(kBuckets);
  std::vector<Wait> held_;
  std::vector<Wait> refiled_;
  std::size_t size_ = 0;
  std::int64_t sweptThrough_ = 0;
  bool swept_ = false;  // no take yet: the first one sweeps the whole ring
};

}  // namespace engine
