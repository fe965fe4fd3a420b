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

// Least significant digit first radix sort on bytes of `key`; digits all keys share are skipped,
// so keys that differ only in a few low bytes cost a few passes.
template <class Item>
void RadixSortByKey(std::vector<Item>& items, std::vector<Item>& scratch) {
  std::array<std::array<std::uint32_t, 256>, 8> histograms{};
  for (const Item& item : items)
    for (int d = 0; d < 8; ++d) ++histograms[d][Digit(item.key, d)];
  scratch.resize(items.size());
  for (int d = 0; d < 8 && !items.empty(); ++d) {
    auto& counts = histograms[d];
    if (counts[Digit(items.front().key, d)] == items.size()) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& c : counts) start += std::exchange(c, start);
    for (const Item& item : items) scratch[counts[Digit(item.key, d)]++] = item;
    items.swap(scratch);
  }
}

}  // namespace

void TriggerWorld::Step(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix) {
  PrepareProxies(proxies, matrix);
  ChooseCellSizes();
  LocateCells();
  SortCells();
  pairs_.clear();
  SweepCells();
  FindPairsAcrossLevels();
  RadixSortByKey(pairs_, pairScratch_);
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
  RadixSortByKey(sortItems_, sortScratch_);
  entries_.resize(sortItems_.size());
  for (std::size_t i = 0; i < sortItems_.size(); ++i) {
    entries_[i] = filed_[sortItems_[i].proxy];
    entries_[i].key = sortItems_[i].key;
  }
}

void TriggerWorld::SweepCells() {
  std::size_t count = entries_.size();
  std::size_t above = 0;  // first entry at or past the row above the current cell
  for (std::size_t begin = 0; begin < count;) {
    std::uint64_t key = entries_[begin].key;
    std::size_t end = begin + 1;
    while (end < count && entries_[end].key == key) ++end;
    for (std::size_t a = begin; a < end; ++a)
      for (std::size_t b = a + 1; b < end; ++b) TestCandidate(entries_[a], entries_[b]);

    std::size_t rightEnd = end;
    while (rightEnd < count && entries_[rightEnd].key == key + kStepX) ++rightEnd;
    TestRun(begin, end, end, rightEnd);

    while (above < count && entries_[above].key < key + kStepY - kStepX) ++above;
    std::size_t aboveEnd = above;
    while (aboveEnd < count && entries_[aboveEnd].key <= key + kStepY + kStepX) ++aboveEnd;
    TestRun(begin, end, above, aboveEnd);
    begin = end;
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
             it != levelEnd && it->key <= last; ++it)
          TestCandidate(entry, *it);
      }
    }
  }
}

void TriggerWorld::TestRun(std::size_t begin, std::size_t end, std::size_t otherBegin,
                           std::size_t otherEnd) {
  for (std::size_t a = begin; a < end; ++a)
    for (std::size_t b = otherBegin; b < otherEnd; ++b) TestCandidate(entries_[a], entries_[b]);
}

void TriggerWorld::TestCandidate(const CellEntry& a, const CellEntry& b) {
  if (!(a.hasBody || b.hasBody) || !((layerRows_[a.layer] >> b.layer) & 1u)) return;
  if (a.isCircle && b.isCircle) {
    if (CirclesOverlap(a.center, a.radius, b.center, b.radius)) AddPair(a, b);
  } else if (ReachesOver(a, b)) {
    TestShapes(a, b);
  }
}

void TriggerWorld::TestShapes(const CellEntry& a, const CellEntry& b) {
  bool overlap = a.isCircle   ? CircleOverlapsBox(a.center, a.radius, boxes_[b.proxy])
                 : b.isCircle ? CircleOverlapsBox(b.center, b.radius, boxes_[a.proxy])
                              : BoxesOverlap(boxes_[a.proxy], boxes_[b.proxy]);
  if (overlap) AddPair(a, b);
}

void TriggerWorld::AddPair(const CellEntry& a, const CellEntry& b) {
  if (a.id < b.id)
    pairs_.push_back({std::uint64_t{a.id} << 32 | b.id, a.proxy, b.proxy});
  else
    pairs_.push_back({std::uint64_t{b.id} << 32 | a.id, b.proxy, a.proxy});
}

void TriggerWorld::ProduceEvents(std::span<const TriggerProxy> proxies) {
  previousContacts_.swap(contacts_);
  contacts_.clear();
  for (const Pair& p : pairs_) {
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
