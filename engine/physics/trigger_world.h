#pragma once
// Finds which trigger proxies overlap each step and turns that into enter / stay / exit events.
//
// Broad phase: a hierarchy of loose uniform grids, rebuilt every step. The finest cell size
// follows the typical proxy extent (the largest extent of the power-of-two size class that holds
// the median); each coarser level doubles it. A proxy is filed once, under the cell holding its
// centre on the finest level whose cells are at least as wide as the proxy, so two proxies of one
// level can overlap only if their cells are neighbours. Cells are numbered relative to the
// lowest occupied row and column of their level and radix-sorted row by row, so a step costs
// time and memory linear in the number of proxies however far apart they are (cells beyond
// 2^27 in one direction merge, which only costs speed). One sweep over the sorted cells tests
// each cell against itself and its forward neighbours (right, and the three above), so every
// pair of one level is tested once; a proxy also looks up the 3 x 3 cells around its centre on
// each coarser level in use, so a halo dozens of bullets wide costs each bullet a few look-ups,
// not a scan, and is tested once against each.
//
// Narrow phase: the strict tests of overlap_tests.h (touching is not overlapping). A proxy whose
// bounds are not finite overlaps nothing.
//
// Pairs are reported when both layers collide in the matrix and at least one proxy has a body.
// Events are sorted by pair (lower id, higher id), an exit before an enter of the same pair, so
// their order depends neither on the order of the proxies nor on memory addresses.
//
// Every buffer is a member that only grows: a step in steady state allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/collision_matrix.h"
#include "engine/physics/overlap_tests.h"
#include "engine/physics/trigger_proxy.h"

namespace engine {

class TriggerWorld {
 public:
  // Cell width of the finest level, in typical proxy extents (at least 1: a proxy must fit).
  static constexpr float kCellSizePerTypicalExtent = 1.0f;
  // Cell width of the finest level when no proxy has a size.
  static constexpr float kFallbackCellSize = 1.0f;
  // The largest proxy always fits the coarsest level: past this spread of sizes the finest
  // level is coarsened instead.
  static constexpr int kLevelCount = 32;

  // Replaces last step's pairs with those of `proxies` and produces this step's events.
  // Ids must be unique within `proxies`.
  void Step(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix);
  std::span<const TriggerEvent> Events() const { return events_; }
  // Overlapping pairs found by the last step.
  std::size_t PairCount() const { return contacts_.size(); }
  // Forgets every pair and event (scene change): the next step reports only enters.
  void Clear();

 private:
  // A proxy filed under its cell, with what the sweep needs kept at hand.
  struct CellEntry {
    std::uint64_t key;    // level, row, column: sorts row by row
    Vec2 center;
    Vec2 reach;           // half size of the proxy's bounds
    float radius;         // circles
    std::uint32_t proxy;  // index into this step's proxies
    std::uint32_t id;
    std::uint8_t layer;
    bool hasBody;
    bool isCircle;
  };
  struct CellCoordinates {
    std::int32_t x, y;
    std::int32_t level;  // -1: not filed (bounds not finite)
  };
  struct SortItem {
    std::uint64_t key;
    std::uint32_t proxy;
  };
  // A run of entries filed under one cell.
  struct CellRun {
    std::uint64_t key;
    std::uint32_t begin;
  };
  struct Pair {
    std::uint64_t key;  // lower id << 32 | higher id
    std::uint32_t proxyA, proxyB;
  };
  struct Contact {
    std::uint64_t ids;
    std::uint32_t epochA, epochB;
    std::uintptr_t userDataA, userDataB;
  };

  void PrepareProxies(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix);
  void ChooseCellSizes();
  void LocateCells();
  void SortCells();
  void SweepCells();
  void FindPairsAcrossLevels();
  bool Overlapping(const CellEntry& a, const CellEntry& b) const;
  bool ShapesOverlap(const CellEntry& a, const CellEntry& b) const;
  static Pair PairOf(const CellEntry& a, const CellEntry& b);
  // Room for `count` more pairs after the first pairCount_.
  Pair* ReservePairs(std::size_t count);
  void ProduceEvents(std::span<const TriggerProxy> proxies);

  std::uint64_t KeyOf(int level, std::int64_t x, std::int64_t y) const;
  std::int64_t CellCoordinate(float position, int level) const;

  // Per proxy, indexed like this step's proxies.
  std::vector<CellEntry> filed_;
  std::vector<CellCoordinates> cells_;
  std::vector<OrientedBox> boxes_;

  std::array<std::uint32_t, CollisionMatrix::kLayerCount> layerRows_{};
  std::array<float, kLevelCount> cellSizes_{};
  std::array<float, kLevelCount> inverseCellSizes_{};
  std::array<std::int32_t, kLevelCount> lowestColumn_{};
  std::array<std::int32_t, kLevelCount> lowestRow_{};
  std::array<std::uint32_t, kLevelCount + 1> levelStarts_{};  // ranges of entries_ per level
  std::uint64_t usedLevels_ = 0;

  std::vector<SortItem> sortItems_;
  std::vector<SortItem> sortScratch_;
  std::vector<CellEntry> entries_;  // filed proxies sorted by key
  std::vector<CellRun> runs_;       // one per occupied cell, then end markers

  std::vector<Pair> pairs_;  // the first pairCount_ are this step's
  std::size_t pairCount_ = 0;
  std::vector<Pair> pairScratch_;
  std::vector<Contact> contacts_;          // this step's, sorted by ids
  std::vector<Contact> previousContacts_;  // last step's
  std::vector<TriggerEvent> events_;
};

}  // namespace engine
