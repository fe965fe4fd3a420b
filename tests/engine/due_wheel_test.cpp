#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/sequence/due_wheel.h"

namespace engine {
namespace {

struct TestWait {
  double dueTime;
  int id;
};
using Wheel = DueWheel<TestWait>;

// Against a plain list searched in full: at every take the wheel hands over exactly the waits
// due by then, held ones come back at the next take, dropped ones never. The clock mostly runs
// on in frame-sized steps, sometimes stands still, leaps more than a turn of the ring, or goes
// back (a new scene); waits range from "already due" to many turns away.
TEST(DueWheelTest, TakesExactlyTheWaitsDueWhateverTheClockDoes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  Wheel wheel;
  std::vector<TestWait> reference;
  double now = 0;
  int nextId = 0;
  for (int step = 0; step < 4000; ++step) {
    const double roll = unit(random);
    if (roll < 0.01) now -= 30 * unit(random);
    else if (roll < 0.02) now += 5 + 20 * unit(random);
    else if (roll > 0.1) now += 1.0 / 60 * unit(random) * 2;
    // Now and then a burst falls due at once (a wave dying together), more than a bucket's chunk.
    const bool burst = unit(random) < 0.03;
    const double burstDelay = unit(random) * 6;
    const int inserts = burst ? 40 + static_cast<int>(unit(random) * 40) : static_cast<int>(unit(random) * 6);
    for (int i = 0; i < inserts; ++i) {
      const double kind = unit(random);
      const double delay = burst ? burstDelay : kind < 0.1 ? -unit(random) : kind < 0.6 ? unit(random) * 0.5 : kind < 0.9 ? unit(random) * 3 : 4 + unit(random) * 12;
      const TestWait wait{now + delay, nextId++};
      wheel.Insert(wait);
      reference.push_back(wait);
    }
    std::vector<int> taken;
    wheel.TakeDue(now, [&](const TestWait& wait) {
      // Odd ids are held twice in three and dropped in one of ten; the rest are taken.
      if (wait.id % 10 == 3) return Wheel::Verdict::Drop;
      if (wait.id % 2 == 1 && unit(random) < 0.66) return Wheel::Verdict::Hold;
      taken.push_back(wait.id);
      return Wheel::Verdict::Take;
    });
    std::vector<int> expected;
    for (const TestWait& wait : reference)
      if (wait.dueTime <= now && wait.id % 10 != 3) expected.push_back(wait.id);
    std::vector<int> gone = expected;
    for (const TestWait& wait : reference)
      if (wait.dueTime <= now && wait.id % 10 == 3) gone.push_back(wait.id);
    // Held waits are due but stay: they are expected again later, not now.
    std::sort(taken.begin(), taken.end());
    std::vector<int> notTaken;
    std::set_difference(expected.begin(), expected.end(), taken.begin(), taken.end(), std::back_inserter(notTaken));
    for (int id : notTaken) {
      ASSERT_EQ(id % 2, 1) << "even wait " << id << " was due at step " << step << " but not taken";
      gone.erase(std::find(gone.begin(), gone.end(), id));
    }
    ASSERT_TRUE(std::includes(expected.begin(), expected.end(), taken.begin(), taken.end()))
        << "a wait not yet due was taken at step " << step;
    std::erase_if(reference, [&](const TestWait& wait) { return std::find(gone.begin(), gone.end(), wait.id) != gone.end(); });
    ASSERT_EQ(wheel.size(), reference.size()) << "at step " << step;
  }
}

TEST(DueWheelTest, DropIfRemovesStaleWaitsOfEveryDueTime) {
  Wheel wheel;
  for (int id = 0; id < 100; ++id) wheel.Insert({id * 0.37, id});
  wheel.DropIf([](const TestWait& wait) { return wait.id % 3 == 0; });
  EXPECT_EQ(wheel.size(), 66u);
  std::vector<int> taken;
  wheel.TakeDue(1000, [&](const TestWait& wait) {
    taken.push_back(wait.id);
    return Wheel::Verdict::Take;
  });
  EXPECT_EQ(taken.size(), 66u);
  EXPECT_TRUE(std::none_of(taken.begin(), taken.end(), [](int id) { return id % 3 == 0; }));
  EXPECT_EQ(wheel.size(), 0u);
}

}  // namespace
}  // namespace engine
