#include "engine/physics/trigger_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// A cell key: level in the top 5 bits, row from bit 32, column from bit 0, 27 bits each.
// Rows and columns count from one below the level's lowest and stop two short of the field's
// end, so that the neighbours of any cell have keys one step away.
constexpr int kLevelShift = 59;
constexpr int kRowShift = 32;
constexpr std::int64_t kCellSpan = std::int64_t{1} << 27;
constexpr std::uint64_t kStepX = 1;
constexpr std::uint64_t kStepY = std::uint64_t{1} << kRowShift;
// Cell coordinates before they are made relative; beyond this they merge.
constexpr float kCoordinateLimit = 0x1p30f;

int LevelOf(std::uint64_t key) { return static_cast<int>(key >> kLevelShift); }

std::uint64_t Pack(int level, std::int64_t column, std::int64_t row) {
  return static_cast<std::uint64_t>(level) << kLevelShift | static_cast<std::uint64_t>(row) << kRowShift |
         static_cast<std::uint64_t>(column);
}

std::int64_t Relative(std::int64_t coordinate, std::int32_t lowest) {
  return std::clamp<std::int64_t>(coordinate - lowest + 1, 1, kCellSpan - 2);
}

bool ReachesOver(const auto& a, const auto& b) {
  return std::fabs(a.center.x - b.center.x) < a.reach.x + b.reach.x &&
         std::fabs(a.center.y - b.center.y) < a.reach.y + b.reach.y;
}

std::uint32_t Digit(std::uint64_t key, int digit) {
  return static_cast<std::uint32_t>(key >> (8 * digit)) & 0xFF;
}

// Least significant digit first radix sort of the first `count` items on the bytes of `key`.
// Bytes that no two keys differ in are skipped, so keys that differ only in a few low bytes of
// each half cost a few passes.
template <class Item>
void RadixSortByKey(std::vector<Item>& items, std::vector<Item>& scratch, std::size_t count) {
  std::uint64_t anyBits = 0, allBits = ~std::uint64_t{0};
  for (std::size_t i = 0; i < count; ++i) {
    anyBits |= items[i].key;
    allBits &= items[i].key;
  }
  std::uint64_t varying = anyBits & ~allBits;
  scratch.resize(count);
  std::array<std::uint32_t, 256> counts;
  for (int digit = 0; digit < 8; ++digit) {
    if (Digit(varying, digit) == 0) continue;
    counts.fill(0);
    for (std::size_t i = 0; i < count; ++i) ++counts[Digit(items[i].key, digit)];
    std::uint32_t start = 0;
    for (std::uint32_t& c : counts) start += std::exchange(c, start);
    for (std::size_t i = 0; i < count; ++i) scratch[counts[Digit(items[i].key, digit)]++] = items[i];
    items.swap(scratch);
  }
}

}  // namespace

void TriggerWorld::Step(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix) {
  PrepareProxies(proxies, matrix);
  ChooseCellSizes();
  LocateCells();
  SortCells();
  pairCount_ = 0;
  SweepCells();
  FindPairsAcrossLevels();
  RadixSortByKey(pairs_, pairScratch_, pairCount_);
  ProduceEvents(proxies);
}

void TriggerWorld::Clear() {
  contacts_.clear();
  previousContacts_.clear();
  events_.clear();
}

void TriggerWorld::PrepareProxies(std::span<const TriggerProxy> proxies,
                                  const CollisionMatrix& matrix) {
  std::size_t count = proxies.size();
  filed_.resize(count);
  cells_.resize(count);
  boxes_.resize(count);
  for (int layer = 0; layer < CollisionMatrix::kLayerCount; ++layer) layerRows_[layer] = matrix.Row(layer);

  for (std::uint32_t i = 0; i < count; ++i) {
    const TriggerProxy& proxy = proxies[i];
    bool isCircle = proxy.shape == TriggerShape::Circle;
    Vec2 reach{proxy.radius, proxy.radius};
    if (!isCircle) {
      boxes_[i] = OrientedBox::FromRotation(proxy.center, proxy.halfExtents, proxy.rotationDegrees);
      reach = boxes_[i].EnclosingHalfExtents();
    }
    // Widened by a hair so that rounding in the bounds or the cells never hides a pair that the
    // shape test finds.
    Vec2 c = proxy.center;
    reach += Vec2{1, 1} * ((std::fabs(c.x) + std::fabs(c.y) + reach.x + reach.y) * 0x1p-20f);
    filed_[i] = {0, c, reach, proxy.radius, i, proxy.id, proxy.layer, proxy.hasBody, isCircle};
    bool finite = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(reach.x + reach.y);
    cells_[i].level = finite ? 0 : -1;
  }
}

void TriggerWorld::ChooseCellSizes() {
  // Extents binned by their power of two; the typical extent is the largest in the median's bin.
  std::array<std::uint32_t, 256> binCounts{};
  std::array<float, 256> binLargest{};
  std::uint32_t sized = 0;
  float largest = 0;
  for (std::size_t i = 0; i < filed_.size(); ++i) {
    float extent = 2 * std::max(filed_[i].reach.x, filed_[i].reach.y);
    if (cells_[i].level < 0 || !(extent > 0)) continue;
    std::uint32_t bin = std::bit_cast<std::uint32_t>(extent) >> 23;
    ++binCounts[bin];
    binLargest[bin] = std::max(binLargest[bin], extent);
    ++sized;
    largest = std::max(largest, extent);
  }
  float base = kFallbackCellSize;
  if (sized > 0) {
    std::uint32_t seen = 0, bin = 0;
    while ((seen += binCounts[bin]) * 2 < sized) ++bin;
    base = std::max({kCellSizePerTypicalExtent * binLargest[bin], std::ldexp(largest, 1 - kLevelCount),
                     std::numeric_limits<float>::min()});
  }
  for (int level = 0; level < kLevelCount; ++level) {
    cellSizes_[level] = std::ldexp(base, level);
    inverseCellSizes_[level] = 1.0f / cellSizes_[level];
  }
}

void TriggerWorld::LocateCells() {
  lowestColumn_.fill(std::numeric_limits<std::int32_t>::max());
  lowestRow_.fill(std::numeric_limits<std::int32_t>::max());
  levelStarts_.fill(0);
  usedLevels_ = 0;
  for (std::size_t i = 0; i < filed_.size(); ++i) {
    CellCoordinates& cell = cells_[i];
    if (cell.level < 0) continue;
    const CellEntry& entry = filed_[i];
    float extent = 2 * std::max(entry.reach.x, entry.reach.y);
    int level = 0;
    while (level < kLevelCount - 1 && extent > cellSizes_[level]) ++level;
    cell = {static_cast<std::int32_t>(CellCoordinate(entry.center.x, level)),
            static_cast<std::int32_t>(CellCoordinate(entry.center.y, level)), level};
    lowestColumn_[level] = std::min(lowestColumn_[level], cell.x);
    lowestRow_[level] = std::min(lowestRow_[level], cell.y);
    ++levelStarts_[level + 1];
    usedLevels_ |= std::uint64_t{1} << level;
  }
  for (int level = 0; level < kLevelCount; ++level) levelStarts_[level + 1] += levelStarts_[level];
}

void TriggerWorld::SortCells() {
  sortItems_.clear();
  for (std::uint32_t i = 0; i < cells_.size(); ++i) {
    const CellCoordinates& cell = cells_[i];
    if (cell.level >= 0) sortItems_.push_back({KeyOf(cell.level, cell.x, cell.y), i});
  }
  RadixSortByKey(sortItems_, sortScratch_, sortItems_.size());
  entries_.resize(sortItems_.size());
  runs_.clear();
  for (std::uint32_t i = 0; i < sortItems_.size(); ++i) {
    std::uint64_t key = sortItems_[i].key;
    entries_[i] = filed_[sortItems_[i].proxy];
    entries_[i].key = key;
    if (runs_.empty() || runs_.back().key != key) runs_.push_back({key, i});
  }
  // End markers, so that a sweep may look three cells ahead.
  for (int i = 0; i < 3; ++i) runs_.push_back({~std::uint64_t{0}, static_cast<std::uint32_t>(entries_.size())});
}

inline bool TriggerWorld::Overlapping(const CellEntry& a, const CellEntry& b) const {
  bool reported = (a.hasBody || b.hasBody) && ((layerRows_[a.layer] >> b.layer) & 1u);
  if (a.isCircle && b.isCircle) return reported & CirclesOverlap(a.center, a.radius, b.center, b.radius);
  return reported && ShapesOverlap(a, b);
}

bool TriggerWorld::ShapesOverlap(const CellEntry& a, const CellEntry& b) const {
  if (!ReachesOver(a, b)) return false;
  if (a.isCircle) return CircleOverlapsBox(a.center, a.radius, boxes_[b.proxy]);
  if (b.isCircle) return CircleOverlapsBox(b.center, b.radius, boxes_[a.proxy]);
  return BoxesOverlap(boxes_[a.proxy], boxes_[b.proxy]);
}

inline TriggerWorld::Pair TriggerWorld::PairOf(const CellEntry& a, const CellEntry& b) {
  bool aFirst = a.id < b.id;
  std::uint64_t low = aFirst ? a.id : b.id, high = aFirst ? b.id : a.id;
  return {low << 32 | high, aFirst ? a.proxy : b.proxy, aFirst ? b.proxy : a.proxy};
}

TriggerWorld::Pair* TriggerWorld::ReservePairs(std::size_t count) {
  if (pairs_.size() < pairCount_ + count) pairs_.resize(std::max(2 * pairs_.size(), pairCount_ + count));
  return pairs_.data() + pairCount_;
}

void TriggerWorld::SweepCells() {
  std::size_t cellCount = runs_.size() - 3;
  std::size_t above = 0;  // first cell at or past the row above the current cell
  for (std::size_t cell = 0; cell < cellCount; ++cell) {
    std::uint64_t key = runs_[cell].key;
    // The cell's own entries and its right neighbour's follow each other in the sort order, and
    // so do the three cells above it.
    std::size_t nearEnd = runs_[cell + 1 + (runs_[cell + 1].key == key + kStepX)].begin;
    std::uint64_t aboveFirst = key + kStepY - kStepX, aboveLast = key + kStepY + kStepX;
    while (runs_[above].key < aboveFirst) ++above;
    std::size_t aboveCells = (runs_[above].key <= aboveLast) + (runs_[above + 1].key <= aboveLast) +
                             (runs_[above + 2].key <= aboveLast);
    std::size_t aboveBegin = runs_[above].begin, aboveEnd = runs_[above + aboveCells].begin;

    // Every candidate is written and kept only when overlapping: no branch on the shape test.
    std::size_t begin = runs_[cell].begin, end = runs_[cell + 1].begin;
    Pair* out = ReservePairs((end - begin) * (nearEnd - begin + aboveEnd - aboveBegin));
    std::size_t found = 0;
    for (std::size_t a = begin; a < end; ++a) {
      const CellEntry& entry = entries_[a];
      for (std::size_t b = a + 1; b < nearEnd; ++b) {
        out[found] = PairOf(entry, entries_[b]);
        found += Overlapping(entry, entries_[b]);
      }
      for (std::size_t b = aboveBegin; b < aboveEnd; ++b) {
        out[found] = PairOf(entry, entries_[b]);
        found += Overlapping(entry, entries_[b]);
      }
    }
    pairCount_ += found;
  }
}

void TriggerWorld::FindPairsAcrossLevels() {
  if (std::popcount(usedLevels_) < 2) return;
  auto keyBelow = [](const CellEntry& e, std::uint64_t key) { return e.key < key; };
  for (const CellEntry& entry : entries_) {
    std::uint64_t coarser = usedLevels_ & ~((std::uint64_t{2} << LevelOf(entry.key)) - 1);
    for (; coarser != 0; coarser &= coarser - 1) {
      int level = std::countr_zero(coarser);
      std::int64_t column = Relative(CellCoordinate(entry.center.x, level), lowestColumn_[level]);
      std::int64_t row = Relative(CellCoordinate(entry.center.y, level), lowestRow_[level]);
      auto levelBegin = entries_.begin() + levelStarts_[level];
      auto levelEnd = entries_.begin() + levelStarts_[level + 1];
      for (std::int64_t r = row - 1; r <= row + 1; ++r) {
        std::uint64_t last = Pack(level, column + 1, r);
        for (auto it = std::lower_bound(levelBegin, levelEnd, Pack(level, column - 1, r), keyBelow);
             it != levelEnd && it->key <= last; ++it) {
          *ReservePairs(1) = PairOf(entry, *it);
          pairCount_ += Overlapping(entry, *it);
        }
      }
    }
  }
}

void TriggerWorld::ProduceEvents(std::span<const TriggerProxy> proxies) {
  previousContacts_.swap(contacts_);
  contacts_.clear();
  for (std::size_t i = 0; i < pairCount_; ++i) {
    const Pair& p = pairs_[i];
    const TriggerProxy& a = proxies[p.proxyA];
    const TriggerProxy& b = proxies[p.proxyB];
    contacts_.push_back({p.key, a.epoch, b.epoch, a.userData, b.userData});
  }

  events_.clear();
  auto emit = [this](TriggerEventKind kind, const Contact& c) {
    events_.push_back({kind, static_cast<std::uint32_t>(c.ids >> 32), static_cast<std::uint32_t>(c.ids),
                       c.userDataA, c.userDataB});
  };
  auto last = previousContacts_.begin(), lastEnd = previousContacts_.end();
  for (const Contact& now : contacts_) {
    for (; last != lastEnd && last->ids < now.ids; ++last) emit(TriggerEventKind::Exit, *last);
    if (last != lastEnd && last->ids == now.ids) {
      bool sameColliders = last->epochA == now.epochA && last->epochB == now.epochB;
      if (sameColliders) {
        emit(TriggerEventKind::Stay, now);
        ++last;
        continue;
      }
      emit(TriggerEventKind::Exit, *last++);
    }
    emit(TriggerEventKind::Enter, now);
  }
  for (; last != lastEnd; ++last) emit(TriggerEventKind::Exit, *last);
}

std::uint64_t TriggerWorld::KeyOf(int level, std::int64_t x, std::int64_t y) const {
  return Pack(level, Relative(x, lowestColumn_[level]), Relative(y, lowestRow_[level]));
}

std::int64_t TriggerWorld::CellCoordinate(float position, int level) const {
  float cell = std::floor(position * inverseCellSizes_[level]);
  return static_cast<std::int64_t>(std::clamp(cell, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace engine
