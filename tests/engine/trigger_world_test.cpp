#include "engine/physics/trigger_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the event's namespace
// and outside the unnamed one below. Without it a failed comparison would not show events in this
// readable form.
void PrintTo(const TriggerEvent& e, std::ostream* out) {
  // Indexed by the enum's value, so the order of the names must match the order of the kinds.
  static constexpr const char* kKinds[] = {"Enter", "Stay", "Exit"};
  *out << kKinds[static_cast<int>(e.kind)] << "(" << e.idA << "/" << e.userDataA << ", " << e.idB
       << "/" << e.userDataB << ")";
}

namespace {

using Kind = TriggerEventKind;

// User data is derived from the id (id 7 carries 70), which lets Event() work out the expected
// user data from the ids alone.
TriggerProxy Circle(std::uint32_t id, Vec2 center, float radius, bool hasBody = true) {
  TriggerProxy p;
  p.id = id;
  p.userData = id * 10;
  p.center = center;
  p.radius = radius;
  p.hasBody = hasBody;
  return p;
}

TriggerProxy Box(std::uint32_t id, Vec2 center, Vec2 halfExtents, float degrees,
                 bool hasBody = true) {
  TriggerProxy p = Circle(id, center, 0, hasBody);
  p.shape = TriggerShape::Box;
  p.halfExtents = halfExtents;
  p.rotationDegrees = degrees;
  return p;
}

// Turns a vector by building a box frame with that rotation and summing its axes, so test points
// given in a box's own coordinates use the same angle convention as the box.
Vec2 Rotated(Vec2 v, float degrees) {
  OrientedBox frame = OrientedBox::FromRotation({}, {}, degrees);
  return frame.axisX * v.x + frame.axisY * v.y;
}

// Pass the smaller id first: events name their pair in that order whatever the order of the
// proxies.
TriggerEvent Event(Kind kind, std::uint32_t a, std::uint32_t b) {
  return {kind, a, b, a * 10, b * 10};
}

// Copies the events into a vector, so they can be compared with == and kept after the world moves
// on.
std::vector<TriggerEvent> StepEvents(TriggerWorld& world, const std::vector<TriggerProxy>& proxies,
                                     const CollisionMatrix& matrix = {}) {
  world.Step(proxies, matrix);
  auto events = world.Events();
  return {events.begin(), events.end()};
}

// The obvious O(N^2) version of the world. It shares the shape tests, which the shape table
// checks on their own.
class BruteForceWorld {
 public:
  // Collects this step's overlapping pairs, merges their keys with those of the last step and
  // turns each key into events. Ids must be unique within a step, since a pair is known by its two
  // ids alone.
  std::vector<TriggerEvent> Step(const std::vector<TriggerProxy>& proxies,
                                 const CollisionMatrix& matrix) {
    // The map's order does the sorting: events come out by smaller id, then by larger id, as the
    // real world is expected to report them.
    std::map<std::pair<std::uint32_t, std::uint32_t>, ProxyPair> current;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
      for (std::size_t j = i + 1; j < proxies.size(); ++j) {
        TriggerProxy a = proxies[i], b = proxies[j];
        // Puts the smaller id first, so a pair has one key whichever proxy came first in the
        // input.
        if (a.id > b.id) std::swap(a, b);
        if ((a.hasBody || b.hasBody) && matrix.Collides(a.layer, b.layer) && ProxiesOverlap(a, b))
          current[{a.id, b.id}] = {a, b};
      }
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> keys;
    // Bit 1 marks a pair seen in the last step and bit 2 one seen in this step, so a value of 3
    // means it was there in both.
    for (auto& [key, pair] : previous_) keys[key] |= 1;
    for (auto& [key, pair] : current) keys[key] |= 2;
    std::vector<TriggerEvent> events;
    for (auto& [key, seen] : keys) {
      bool before = seen & 1, now = seen & 2;
      // The lookups run only when the key is in both maps; otherwise operator[] would insert an
      // empty pair.
      bool same = before && now && previous_[key].SameEpochs(current[key]);
      // A pair whose epoch changed gives an exit and then an enter. The exit is made from the
      // stored proxies, so it carries the user data the contact began or last stayed with.
      if (before && !same) events.push_back(previous_[key].Make(Kind::Exit));
      if (now) events.push_back(current[key].Make(same ? Kind::Stay : Kind::Enter));
    }
    previous_ = std::move(current);
    return events;
  }

 private:
  struct ProxyPair {
    TriggerProxy a, b;
    bool SameEpochs(const ProxyPair& o) const {
      return a.epoch == o.a.epoch && b.epoch == o.b.epoch;
    }
    TriggerEvent Make(Kind kind) const { return {kind, a.id, b.id, a.userData, b.userData}; }
  };
  std::map<std::pair<std::uint32_t, std::uint32_t>, ProxyPair> previous_;
};

TEST(TriggerWorldTest, PairEntersStaysAndExits) {
  TriggerWorld world;
  // Ids 7 and 3 are listed in descending order on purpose, as the events must still name 3 first.
  // The radii add up to 2, so the gap of 5 is apart, 1.5 overlaps and 2.5 is apart again.
  std::vector<TriggerProxy> proxies{Circle(7, {0, 0}, 1), Circle(3, {5, 0}, 1)};
  EXPECT_TRUE(StepEvents(world, proxies).empty());

  proxies[1].center = {1.5f, 0};
  EXPECT_EQ(StepEvents(world, proxies), std::vector{Event(Kind::Enter, 3, 7)});
  EXPECT_EQ(StepEvents(world, proxies), std::vector{Event(Kind::Stay, 3, 7)});
  EXPECT_EQ(world.PairCount(), 1u);

  proxies[1].center = {2.5f, 0};
  EXPECT_EQ(StepEvents(world, proxies), std::vector{Event(Kind::Exit, 3, 7)});
  EXPECT_TRUE(StepEvents(world, proxies).empty());

  proxies[1].center = {1.5f, 0};
  StepEvents(world, proxies);
  // Clear forgets the pairs without reporting exits, so the same overlap counts as a new contact
  // in the next step.
  world.Clear();
  EXPECT_TRUE(world.Events().empty());
  EXPECT_EQ(StepEvents(world, proxies), std::vector{Event(Kind::Enter, 3, 7)});
}

TEST(TriggerWorldTest, PairEndsWhenAProxyLeavesOrIsHandedOutAgain) {
  TriggerWorld world;
  // The centres are 1, 0.5 and 1.5 apart with radii adding up to 2, so all three pairs are in
  // contact from the first step.
  std::vector<TriggerProxy> proxies{Circle(1, {0, 0}, 1), Circle(2, {1, 0}, 1),
                                    Circle(3, {-0.5f, 0}, 1)};
  StepEvents(world, proxies);

  // Bullet 2 is given back to the pool and handed out again between two steps, still overlapping:
  // its old contact ends with the old user data, a new one begins with the new.
  proxies[1].epoch = 1;
  proxies[1].userData = 99;
  std::vector<TriggerEvent> expected{{Kind::Exit, 1, 2, 10, 20},
                                     {Kind::Enter, 1, 2, 10, 99},
                                     Event(Kind::Stay, 1, 3),
                                     {Kind::Exit, 2, 3, 20, 30},
                                     {Kind::Enter, 2, 3, 99, 30}};
  EXPECT_EQ(StepEvents(world, proxies), expected);

  proxies.erase(proxies.begin() + 1);  // disabled: no proxy this step
  // The exits carry 99, the user data from the latest step, and not the 20 that proxy 2 began
  // with.
  expected = {{Kind::Exit, 1, 2, 10, 99}, Event(Kind::Stay, 1, 3), {Kind::Exit, 2, 3, 99, 30}};
  EXPECT_EQ(StepEvents(world, proxies), expected);
  EXPECT_EQ(StepEvents(world, {}), std::vector{Event(Kind::Exit, 1, 3)});
}

TEST(TriggerWorldTest, PairsNeedABodyAndCollidingLayers) {
  struct Case {
    bool bodyA, bodyB;
    std::uint8_t layerA, layerB;
    bool expected;
  };
  CollisionMatrix matrix;
  // Set once as (2, 5), yet the cases below expect layers 5 and 2 to be kept apart as well: the
  // matrix has no direction.
  matrix.Set(2, 5, false);
  matrix.Set(3, 3, false);
  for (const Case& c : {Case{true, true, 0, 0, true}, Case{true, false, 0, 0, true},
                        Case{false, true, 0, 0, true}, Case{false, false, 0, 0, false},
                        Case{true, true, 2, 5, false}, Case{true, true, 5, 2, false},
                        Case{true, true, 3, 3, false}, Case{true, true, 2, 3, true}}) {
    TriggerWorld world;
    std::vector<TriggerProxy> proxies{Circle(1, {0, 0}, 1, c.bodyA),
                                      Circle(2, {0.5f, 0}, 1, c.bodyB)};
    proxies[0].layer = c.layerA;
    proxies[1].layer = c.layerB;
    world.Step(proxies, matrix);
    // The unary plus in the message widens the layers to int; a std::uint8_t would be printed as a
    // character.
    EXPECT_EQ(world.PairCount(), c.expected ? 1u : 0u)
        << "bodies " << c.bodyA << c.bodyB << " layers " << +c.layerA << "," << +c.layerB;
  }
}

TEST(TriggerWorldTest, ShapesOverlapOnlyWhenTheyPenetrate) {
  struct Case {
    const char* name;
    TriggerProxy a, b;
    bool expected;
  };
  // A box of half size (2, 1) turned 30 degrees. Its corner (2, 1) is the top of its bounds; a
  // circle 0.3 beyond that corner along the diagonal still reaches into the bounds.
  const TriggerProxy tilted = Box(1, {0, 0}, {2, 1}, 30);
  // 0.2121 past the corner on both of the box's axes is 0.2121 × 1.414 ≈ 0.3 in a straight line,
  // so a radius of 0.295 falls short and 0.31 reaches it.
  const Vec2 pastCorner = Rotated({2.2121f, 1.2121f}, 30);
  const TriggerProxy square = Box(1, {0, 0}, {1, 1}, 0);
  // Exact contact does not count as overlap. For the boxes on the diagonal, the square reaches
  // 1.414 that way and the turned box 1, together 2.414: centres at 1.75 are 2.475 apart and miss,
  // centres at 1.6 are 2.263 apart and overlap.
  const Case cases[] = {
      {"circles touching", Circle(1, {0, 0}, 0.5f), Circle(2, {1, 0}, 0.5f), false},
      {"circles just apart", Circle(1, {0, 0}, 0.5f), Circle(2, {1.0001f, 0}, 0.5f), false},
      {"circles just overlapping", Circle(1, {0, 0}, 0.5f), Circle(2, {0.9999f, 0}, 0.5f), true},
      {"point inside circle", Circle(1, {0, 0}, 0.5f), Circle(2, {0.3f, 0}, 0), true},
      {"circle lost at infinity", Circle(1, {0, 0}, 0.5f), Circle(2, {INFINITY, 0}, 0.5f), false},
      {"circle inside tilted box", tilted, Circle(2, Rotated({1.5f, 0.5f}, 30), 0.2f), true},
      {"circle just past tilted corner", tilted, Circle(2, pastCorner, 0.295f), false},
      {"circle reaching tilted corner", tilted, Circle(2, pastCorner, 0.31f), true},
      {"circle in tilted bounds only", tilted, Circle(2, {2, 1.6f}, 0.2f), false},
      {"circle touching box side", square, Circle(2, {1.5f, 0}, 0.5f), false},
      {"tilted box corner inside square", square, Box(2, {2.3f, 0}, {1, 1}, 45), true},
      {"tilted box on the diagonal, apart", square, Box(2, {1.75f, 1.75f}, {1, 1}, 45), false},
      {"tilted box on the diagonal, overlapping", square, Box(2, {1.6f, 1.6f}, {1, 1}, 45), true},
      {"boxes sharing an edge", square, Box(2, {2, 0}, {1, 1}, 0), false},
      {"thin box across a box", square, Box(2, {0, 0}, {3, 0.01f}, 30), true},
  };
  for (const Case& c : cases) {
    TriggerWorld world;
    world.Step(std::vector{c.a, c.b}, {});
    EXPECT_EQ(world.PairCount(), c.expected ? 1u : 0u) << c.name;
    // The same world steps again with the input order reversed, so the pair must neither vanish
    // nor be counted twice.
    world.Step(std::vector{c.b, c.a}, {});
    EXPECT_EQ(world.PairCount(), c.expected ? 1u : 0u) << c.name << " (swapped)";
  }
}

// Builds a repeatable scene from the generator's state: about a third boxes, about a quarter
// without a body, layers 0 to 3. It needs at least three proxies, because the first three are
// replaced at the end.
std::vector<TriggerProxy> RandomScene(std::mt19937& rng, std::size_t count, float side) {
  std::uniform_real_distribution<float> position(0, side), size(0.1f, 0.8f), angle(0, 360);
  std::vector<TriggerProxy> proxies;
  // The multiplier is odd, so the products stay distinct when they wrap at 32 bits. Index 1
  // already gives an id above 2^31, and index 2 wraps to a smaller one, so ids do not rise with
  // the index.
  for (std::uint32_t i = 0; i < count; ++i) {
    // Sparse ids, some with the high bits set.
    std::uint32_t id = i * 2654435761u;
    Vec2 center{position(rng), position(rng)};
    bool body = rng() % 4 != 0;
    proxies.push_back(rng() % 3 == 0 ? Box(id, center, {size(rng), size(rng)}, angle(rng), body)
                                     : Circle(id, center, size(rng), body));
    proxies.back().layer = static_cast<std::uint8_t>(rng() % 4);
  }
  // A halo and a long wall dozens of cells wide, and a stray far outside the arena.
  proxies[0] = Circle(proxies[0].id, {side / 2, side / 2}, side / 4);
  proxies[1] = Box(proxies[1].id, {side / 3, side / 2}, {side / 2, 1.5f}, 20);
  proxies[2] = Circle(proxies[2].id, {1e6f, -3e5f}, 0.5f);
  return proxies;
}

TEST(TriggerWorldTest, EventOrderDoesNotDependOnInputOrder) {
  std::mt19937 rng(5);
  std::vector<TriggerProxy> proxies = RandomScene(rng, 200, 20);
  TriggerWorld inOrder, shuffled;
  for (int step = 0; step < 3; ++step) {
    // The whole scene shifts together, so most contacts last while the absolute positions change
    // under them.
    for (TriggerProxy& p : proxies) p.center += Vec2{0.3f, -0.2f};
    std::vector<TriggerProxy> mixed = proxies;
    std::shuffle(mixed.begin(), mixed.end(), rng);
    std::vector<TriggerEvent> expected = StepEvents(inOrder, proxies);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(StepEvents(shuffled, mixed), expected) << "step " << step;
  }
}

TEST(TriggerWorldTest, BigProxyFindsEverySmallOneItCovers) {
  // A black hole over a dense field of small bullets, each in the hole or just outside it.
  std::vector<TriggerProxy> proxies{Circle(0, {0, 0}, 18, false)};
  // Bullets sit 1 apart with radius 0.2 and so do not touch each other, which leaves only pairs
  // with the hole. The hole has no body, but the bullets do. Ids run on from 1 because the hole is
  // already in the list.
  for (int y = -25; y <= 25; ++y)
    for (int x = -25; x <= 25; ++x)
      proxies.push_back(
          Circle(static_cast<std::uint32_t>(proxies.size()), {x + 0.5f, y + 0.5f}, 0.2f));
  BruteForceWorld oracle;
  std::vector<TriggerEvent> expected = oracle.Step(proxies, {});
  TriggerWorld world;
  EXPECT_EQ(StepEvents(world, proxies), expected);
  // The hole reaches centres up to 18.2 away, an area of about 1040 cells with one bullet each.
  // The bound makes sure that the two lists did not agree by both being nearly empty.
  EXPECT_GT(expected.size(), 900u);
}

// On-demand proxies (a few ranges, some boxes, the halo and the wall among them) hear exactly the
// stays a tracked proxy would hear at the steps they seek, in the same place among the other
// events, and nothing else; the rest of the scene's events do not change. Epochs change, proxies
// come and go, and a clear forgets the last step, as in play.
TEST(TriggerWorldTest, OnDemandProxiesHearTheStaysTheyWouldHaveHeard) {
  std::mt19937 rng(77);
  constexpr float kSide = 30;
  std::vector<TriggerProxy> all = RandomScene(rng, 400, kSide);
  std::vector<bool> asks(all.size(), false);
  for (std::size_t i = 0; i < all.size(); i += 9) asks[i] = true;
  for (std::size_t i = 3; i < all.size(); i += 37) all[i].radius = 4;  // wide ranges
  std::vector<Vec2> velocities;
  std::uniform_real_distribution<float> speed(-0.3f, 0.3f);
  for (std::size_t i = 0; i < all.size(); ++i) velocities.push_back({speed(rng), speed(rng)});
  CollisionMatrix matrix;
  matrix.Set(1, 1, false);

  TriggerWorld tracked, asked;
  int stays = 0, hiddenStays = 0;
  for (int step = 0; step < 14; ++step) {
    if (step == 8) {
      tracked.Clear();
      asked.Clear();
    }
    std::vector<TriggerProxy> present, presentAsked;
    std::map<std::uint32_t, bool> seeking;  // by id, for every on-demand one, present or not
    for (std::size_t i = 0; i < all.size(); ++i) {
      TriggerProxy& p = all[i];
      p.center += velocities[i];
      p.rotationDegrees += 7;
      if (rng() % 20 == 0) ++p.epoch;
      TriggerProxy q = p;
      q.onDemand = asks[i];
      q.seeking = asks[i] && rng() % 3 != 0;
      if (asks[i]) seeking[p.id] = q.seeking;
      if (rng() % 10 == 0) continue;
      present.push_back(p);
      presentAsked.push_back(q);
    }
    std::vector<TriggerEvent> expected;
    for (const TriggerEvent& e : StepEvents(tracked, present, matrix)) {
      auto a = seeking.find(e.idA), b = seeking.find(e.idB);
      const bool onDemandA = a != seeking.end(), onDemandB = b != seeking.end();
      if (!onDemandA && !onDemandB) {
        expected.push_back(e);
        continue;
      }
      if (e.kind != Kind::Stay || (onDemandA && onDemandB)) continue;
      if ((onDemandA ? a : b)->second) {
        expected.push_back(e);
        ++stays;
      } else {
        ++hiddenStays;
      }
    }
    ASSERT_EQ(StepEvents(asked, presentAsked, matrix), expected) << "step " << step;
  }
  EXPECT_GT(stays, 300);
  EXPECT_GT(hiddenStays, 100);
}

// Under a matrix with a few pairs left out, and under one where most layers meet only one other
// (a crowd that never meets itself, a halo that meets only the crowd): cells and large
// colliders skip what their layers never meet, and must still find every pair.
TEST(TriggerWorldTest, MatchesBruteForceOverSteps) {
  CollisionMatrix fewOut;
  fewOut.Set(1, 1, false);
  fewOut.Set(0, 3, false);
  CollisionMatrix mostOut;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) mostOut.Set(a, b, false);
  mostOut.Set(2, 1, true);
  mostOut.Set(0, 2, true);
  mostOut.Set(3, 3, true);
  struct Case {
    CollisionMatrix matrix;
    int leastOfEachKind;
  };
  for (const auto& [matrix, least] : {Case{fewOut, 200}, Case{mostOut, 40}})
  for (bool denseIds : {false, true}) {
    std::mt19937 rng(1234);
    constexpr float kSide = 30;
    std::vector<TriggerProxy> all = RandomScene(rng, 400, kSide);
    // Slots as the physics numbers them, in no particular order: pairs are counted by id.
    if (denseIds) {
      std::vector<std::uint32_t> slots(all.size());
      std::iota(slots.begin(), slots.end(), 0u);
      std::shuffle(slots.begin(), slots.end(), rng);
      for (std::size_t i = 0; i < all.size(); ++i) all[i].id = all[i].userData = slots[i];
    }
    std::vector<Vec2> velocities;
    std::uniform_real_distribution<float> speed(-0.4f, 0.4f);
    for (std::size_t i = 0; i < all.size(); ++i) velocities.push_back({speed(rng), speed(rng)});

    TriggerWorld world;
    BruteForceWorld oracle;
    std::map<Kind, int> seen;
    for (int step = 0; step < 12; ++step) {
      std::vector<TriggerProxy> present;
      for (std::size_t i = 0; i < all.size(); ++i) {
        TriggerProxy& p = all[i];
        p.center += velocities[i];
        p.rotationDegrees += 7;
        if (rng() % 20 == 0) ++p.epoch;             // given back and handed out again
        if (rng() % 10 != 0) present.push_back(p);  // else disabled this step
      }
      std::shuffle(present.begin(), present.end(), rng);
      std::vector<TriggerEvent> expected = oracle.Step(present, matrix);
      ASSERT_EQ(StepEvents(world, present, matrix), expected) << "step " << step << (denseIds ? ", dense ids" : "");
      for (const TriggerEvent& e : expected) ++seen[e.kind];
    }
    EXPECT_GT(seen[Kind::Enter], least);
    EXPECT_GT(seen[Kind::Stay], least);
    EXPECT_GT(seen[Kind::Exit], least);
  }
}

}  // namespace
}  // namespace engine
