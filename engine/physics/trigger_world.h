#pragma once
// Finds which trigger proxies overlap each step and turns that into enter / stay / exit events.
//
// Broad phase: loose uniform grids, one per size class, rebuilt every step. A proxy is filed
// once, under the cell holding its centre, on the finest level whose cells are at least as wide
// as the proxy; so two proxies of one level can only overlap when their cells are neighbours.
// The finest cell is as wide as the typical proxy (the largest extent of the power-of-two size
// class that holds the median: most proxies fit it, and each is compared with about 4.5 cells'
// worth of neighbours); each coarser level doubles it, so a halo or black hole sits on a level
// of its own instead of spanning thousands of bullet cells.
//
// Cells are numbered from the cell of the lowest centre and radix-sorted row by row (skipping
// the digits no key differs in: two passes for an arena up to 2048 cells across). The sort, not
// a table sized by the arena, keeps memory linear in the number of proxies however far apart
// they stray; cells past 2^26 in one direction merge, which costs speed there, never a pair.
// One sweep over the sorted cells tests each cell with itself, its right neighbour and the three
// cells above (their entries lie next to each other in the sorted order), so each pair of one
// level is tested once. A proxy bigger than the finest cells then looks up, row by row, the
// cells of each finer level in use that its bounds cover, so it meets each smaller proxy once;
// a halo over thousands of bullets costs a few look-ups per row it covers, nothing per bullet
// outside it. Each cell knows the layers filed under it, so an entry skips the cells whose
// layers its own never meets before reading their entries (enemies crowded where no bullet
// is, or a turret's range over bullets). Cost is linear in the number of proxies for a
// constant density.
//
// Narrow phase: the strict tests of overlap_tests.h (touching is not overlapping). A proxy whose
// bounds are not finite overlaps nothing.
//
// Pairs are reported when both layers collide in the matrix and at least one proxy has a body.
// An on-demand proxy is not filed: while it seeks, it looks up the cells it covers on every
// level, as a big proxy does, and keeps the partners that overlapped it at the last step too
// (last step's entries are kept for that); those pairs join the others as stays.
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
  // Pairs are sorted by counting their ids when the ids are at most this sparse; by radix
  // otherwise.
  static constexpr std::size_t kDenseIdsPerProxy = 4, kDenseIdsSlack = 1024;

  // Replaces last step's pairs with those of `proxies` and produces this step's events.
  // Ids must be unique within `proxies`.
  void Step(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix);
  std::span<const TriggerEvent> Events() const { return {events_.data(), eventCount_}; }
  // Overlapping pairs found by the last step.
  std::size_t PairCount() const { return contactCount_; }
  // Forgets every pair and event (scene change): the next step reports only enters.
  void Clear();

 private:
  // A proxy filed under its cell, with what the sweep needs kept at hand.
  struct CellEntry {
    std::uint64_t key;  // level, row, column: sorts row by row
    Vec2 center;
    Vec2 reach;           // half size of the proxy's bounds
    float radius;         // circles
    std::uint32_t proxy;  // index into this step's proxies
    std::uint32_t id;
    std::uint8_t layer;
    bool hasBody;
    bool isCircle;
    bool onDemand;
  };
  // Proxy extents binned by their power of two.
  struct SizeHistogram {
    std::array<std::uint32_t, 256> counts{};
    std::array<float, 256> largest{};
    std::uint32_t sized = 0;
    float largestExtent = 0;
  };
  // A run of entries filed under one cell, and the layers they are on.
  struct CellRun {
    std::uint64_t key;
    std::uint32_t begin;
    std::uint32_t layers;  // bit per layer
  };
  struct Pair {
    std::uint64_t key;  // lower id, higher id: sorts like the ids
    std::uint32_t proxyA, proxyB;
  };
  // The occupied cells of one row of one level: runs_ from firstRun to the next row's.
  struct RowRun {
    std::uint64_t key;  // level and row, no column
    std::uint32_t firstRun;
  };
  // Two entries that overlap (entries_ indices), as the sweep finds them.
  struct Candidate {
    std::uint32_t a, b;
  };
  struct Contact {
    std::uint64_t ids;  // lower id << 32 | higher id
    std::uint32_t epochA, epochB;
    std::uint64_t userDataA, userDataB;
  };

  void PrepareProxies(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix,
                      SizeHistogram& sizes);
  void ChooseCellSizes(const SizeHistogram& sizes);
  void FileCells();
  bool LayersSkipPartners() const;
  template <bool kSkipByLayer>
  void SweepCells();
  void FindPairsAcrossLevels();
  // Keeps the entries of `level` that overlap entries_[bigIndex] and pass `keep`.
  template <class Keep>
  void TestAgainstLevel(std::uint32_t bigIndex, int level, Keep keep);
  // The stays of the seeking on-demand proxies, found around each in the grid.
  void FindAskedPairs();
  // Both entries were proxies at the last step, with the same epochs, and overlapped then.
  bool OverlappedAtLastStep(const CellEntry& a, const CellEntry& b) const;
  void IndexLastStep();
  std::uint32_t LastIndexOf(std::uint32_t id) const;
  bool Overlapping(const CellEntry& a, const CellEntry& b) const { return Overlapping(a, b, boxes_); }
  bool Overlapping(const CellEntry& a, const CellEntry& b, const std::vector<OrientedBox>& boxes) const;
  bool ShapesOverlap(const CellEntry& a, const CellEntry& b, const std::vector<OrientedBox>& boxes) const;
  Pair PairOf(const CellEntry& a, const CellEntry& b) const;
  // Room for `count` more candidates after the first candidateCount_.
  Candidate* ReserveCandidates(std::size_t count);
  // This step's overlapping candidates as pairs, keyed by their ids.
  void KeyPairs();
  // Orders this step's pairs by their ids.
  void SortPairs(std::size_t proxyCount);
  // A stable counting sort of this step's pairs on `digit` of their key (below `digitLimit`).
  template <class Digit>
  void CountingPass(Digit digit, std::size_t digitLimit);
  void ProduceEvents(std::span<const TriggerProxy> proxies);
  template <bool kAnySought>
  void ProduceEvents(std::span<const TriggerProxy> proxies);

  std::uint64_t CellKey(Vec2 position, int level) const;
  std::int64_t CellIndex(float position, int level) const;

  // Per proxy, indexed like this step's proxies.
  std::vector<CellEntry> filed_;
  std::vector<OrientedBox> boxes_;
  std::vector<std::uint32_t> epochs_;
  // The same for the last step, and where each id stood in it (made when a proxy seeks).
  std::vector<CellEntry> lastFiled_;
  std::vector<OrientedBox> lastBoxes_;
  std::vector<std::uint32_t> lastEpochs_;
  std::vector<std::uint32_t> lastIndexOfId_;
  std::vector<std::uint64_t> lastSortedIds_;  // id << 32 | index, when the ids are sparse
  bool lastIdsSparse_ = false;
  bool anySought_ = false;  // an on-demand proxy seeks this step
  std::vector<std::uint32_t> seekers_;  // this step's seeking on-demand proxies

  std::array<std::uint32_t, CollisionMatrix::kLayerCount> layerRows_{};
  std::array<float, kLevelCount> cellSizes_{};
  std::array<float, kLevelCount> inverseCellSizes_{};
  std::array<std::uint32_t, kLevelCount + 1> levelStarts_{};  // ranges of entries_ per level
  std::uint64_t usedLevels_ = 0;
  std::array<std::int64_t, kLevelCount> firstColumn_{};  // of the lowest centre, per level
  std::array<std::int64_t, kLevelCount> firstRow_{};
  Vec2 lowestCenter_;
  int idBits_ = 0;  // bits of the highest id

  std::vector<CellEntry> entries_;  // filed proxies sorted by key
  std::vector<CellEntry> entryScratch_;
  std::vector<CellRun> runs_;  // one per occupied cell, then end markers
  std::vector<RowRun> rows_;  // one per occupied row of each level, then an end marker
  std::array<std::uint32_t, kLevelCount + 1> levelRowStarts_{};  // ranges of rows_ per level
  std::array<std::uint32_t, kLevelCount> levelLayers_{};          // layers on each level

  std::vector<Candidate> candidates_;  // the first candidateCount_ are this step's
  std::size_t candidateCount_ = 0;
  std::vector<Pair> pairs_;  // the first pairCount_ are this step's
  std::size_t pairCount_ = 0;
  std::vector<Pair> pairScratch_;
  std::vector<std::uint32_t> pairStarts_;  // per id, while sorting pairs
  std::vector<Contact> contacts_;          // this step's, sorted by ids: the first contactCount_
  std::vector<Contact> previousContacts_;  // last step's: the first previousContactCount_
  std::size_t contactCount_ = 0, previousContactCount_ = 0;
  std::vector<TriggerEvent> events_;  // the first eventCount_ are this step's
  std::size_t eventCount_ = 0;
};

}  // namespace engine
