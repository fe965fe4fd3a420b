#include "engine/physics/trigger_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// A cell key: level in the top 5 bits, row from bit 33, column from bit 0. Rows and columns
// count from 1 and stop two short of kCellSpan, so that the neighbours of any cell have keys
// one step away.
constexpr int kLevelShift = 59;
constexpr int kRowShift = 33;
constexpr std::int64_t kCellSpan = std::int64_t{1} << 26;
constexpr std::uint64_t kStepX = 1;
constexpr std::uint64_t kStepY = std::uint64_t{1} << kRowShift;
constexpr std::uint64_t kColumnBits = kStepY - 1;
constexpr std::uint64_t kUnfiled = ~std::uint64_t{0};
constexpr std::uint64_t kEndMarker = ~std::uint64_t{0};
constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};

int LevelOf(std::uint64_t key) { return static_cast<int>(key >> kLevelShift); }

bool ReachesOver(const auto& a, const auto& b) {
  return std::fabs(a.center.x - b.center.x) < a.reach.x + b.reach.x &&
         std::fabs(a.center.y - b.center.y) < a.reach.y + b.reach.y;
}

constexpr int kDigitBits = 11;
constexpr int kDigitCount = (64 + kDigitBits - 1) / kDigitBits;

std::uint32_t Digit(std::uint64_t key, int digit) {
  return static_cast<std::uint32_t>(key >> (kDigitBits * digit)) & ((1u << kDigitBits) - 1);
}

// Least significant digit first radix sort of the first `count` items on `key`, 11 bits at a
// time. Digits in which no two keys differ are skipped, so small keys cost two or three passes.
template <class Item>
void RadixSortByKey(std::vector<Item>& items, std::vector<Item>& scratch, std::size_t count) {
  std::uint64_t anyBits = 0, allBits = ~std::uint64_t{0};
  for (std::size_t i = 0; i < count; ++i) {
    anyBits |= items[i].key;
    allBits &= items[i].key;
  }
  std::uint64_t varying = anyBits & ~allBits;
  scratch.resize(items.size());
  std::array<std::uint32_t, 1u << kDigitBits> counts;
  for (int digit = 0; digit < kDigitCount; ++digit) {
    if (Digit(varying, digit) == 0) continue;
    counts.fill(0);
    for (std::size_t i = 0; i < count; ++i) ++counts[Digit(items[i].key, digit)];
    std::uint32_t start = 0;
    for (std::uint32_t& c : counts) start += std::exchange(c, start);
    for (std::size_t i = 0; i < count; ++i)
      scratch[counts[Digit(items[i].key, digit)]++] = items[i];
    items.swap(scratch);
  }
}

TriggerEvent EventOf(TriggerEventKind kind, std::uint64_t ids, std::uint64_t userDataA,
                     std::uint64_t userDataB) {
  return {kind, static_cast<std::uint32_t>(ids >> 32), static_cast<std::uint32_t>(ids), userDataA,
          userDataB};
}

}  // namespace

void TriggerWorld::Step(std::span<const TriggerProxy> proxies, const CollisionMatrix& matrix) {
  lastFiled_.swap(filed_);
  lastBoxes_.swap(boxes_);
  lastEpochs_.swap(epochs_);
  SizeHistogram sizes;
  PrepareProxies(proxies, matrix, sizes);
  ChooseCellSizes(sizes);
  FileCells();
  candidateCount_ = 0;
  if (LayersSkipPartners()) SweepCells<true>();
  else SweepCells<false>();
  FindPairsAcrossLevels();
  FindAskedPairs();
  KeyPairs();
  SortPairs(proxies.size());
  ProduceEvents(proxies);
}

void TriggerWorld::Clear() {
  contactCount_ = previousContactCount_ = eventCount_ = 0;
  filed_.clear();  // nothing stays across a clear
}

void TriggerWorld::PrepareProxies(std::span<const TriggerProxy> proxies,
                                  const CollisionMatrix& matrix, SizeHistogram& sizes) {
  std::size_t count = proxies.size();
  filed_.resize(count);
  boxes_.resize(count);
  epochs_.resize(count);
  seekers_.clear();
  for (int layer = 0; layer < CollisionMatrix::kLayerCount; ++layer)
    layerRows_[layer] = matrix.Row(layer);
  Vec2 lowest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  std::uint32_t highestId = 0;

  for (std::uint32_t i = 0; i < count; ++i) {
    const TriggerProxy& proxy = proxies[i];
    highestId = std::max(highestId, proxy.id);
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
    float extent = 2 * std::max(reach.x, reach.y);
    bool finite = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(extent);
    filed_[i] = {finite ? 0 : kUnfiled, c,        reach, proxy.radius, i, proxy.id, proxy.layer,
                 proxy.hasBody,         isCircle, proxy.onDemand};
    epochs_[i] = proxy.epoch;
    if (finite && proxy.onDemand && proxy.seeking) seekers_.push_back(i);
    if (!finite || proxy.onDemand) continue;  // not filed: takes no part in the cell sizes
    lowest = {std::min(lowest.x, c.x), std::min(lowest.y, c.y)};
    if (!(extent > 0)) continue;
    std::uint32_t bin = std::bit_cast<std::uint32_t>(extent) >> 23;
    ++sizes.counts[bin];
    sizes.largest[bin] = std::max(sizes.largest[bin], extent);
    ++sizes.sized;
    sizes.largestExtent = std::max(sizes.largestExtent, extent);
  }
  lowestCenter_ = lowest;
  idBits_ = std::bit_width(highestId);
}

void TriggerWorld::ChooseCellSizes(const SizeHistogram& sizes) {
  // The typical extent is the largest in the power-of-two bin that holds the median.
  float base = kFallbackCellSize;
  if (sizes.sized > 0) {
    std::uint32_t seen = 0, bin = 0;
    while ((seen += sizes.counts[bin]) * 2 < sizes.sized) ++bin;
    base = std::max({kCellSizePerTypicalExtent * sizes.largest[bin],
                     std::ldexp(sizes.largestExtent, 1 - kLevelCount),
                     std::numeric_limits<float>::min()});
  }
  for (int level = 0; level < kLevelCount; ++level) {
    cellSizes_[level] = std::ldexp(base, level);
    inverseCellSizes_[level] = 1.0f / cellSizes_[level];
    firstColumn_[level] = CellIndex(lowestCenter_.x, level);
    firstRow_[level] = CellIndex(lowestCenter_.y, level);
  }
}

void TriggerWorld::FileCells() {
  entries_.clear();
  levelStarts_.fill(0);
  usedLevels_ = 0;
  for (const CellEntry& proxy : filed_) {
    if (proxy.key == kUnfiled || proxy.onDemand) continue;
    float extent = 2 * std::max(proxy.reach.x, proxy.reach.y);
    int level = 0;
    while (level < kLevelCount - 1 && extent > cellSizes_[level]) ++level;
    entries_.emplace_back(proxy).key = CellKey(proxy.center, level);
    ++levelStarts_[level + 1];
    usedLevels_ |= std::uint64_t{1} << level;
  }
  for (int level = 0; level < kLevelCount; ++level) levelStarts_[level + 1] += levelStarts_[level];

  RadixSortByKey(entries_, entryScratch_, entries_.size());
  runs_.clear();
  rows_.clear();
  levelRowStarts_.fill(0);
  levelLayers_.fill(0);
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const CellEntry& entry = entries_[i];
    if (runs_.empty() || runs_.back().key != entry.key) {
      const std::uint64_t row = entry.key & ~kColumnBits;
      if (rows_.empty() || rows_.back().key != row) {
        rows_.push_back({row, static_cast<std::uint32_t>(runs_.size())});
        ++levelRowStarts_[LevelOf(entry.key) + 1];
      }
      runs_.push_back({entry.key, i, 0});
    }
    runs_.back().layers |= std::uint32_t{1} << entry.layer;
    levelLayers_[LevelOf(entry.key)] |= std::uint32_t{1} << entry.layer;
  }
  for (int level = 0; level < kLevelCount; ++level) levelRowStarts_[level + 1] += levelRowStarts_[level];
  rows_.push_back({kEndMarker, static_cast<std::uint32_t>(runs_.size())});
  // End markers, so that the sweep may look three cells ahead.
  for (int i = 0; i < 3; ++i)
    runs_.push_back({kEndMarker, static_cast<std::uint32_t>(entries_.size()), 0});
}

inline bool TriggerWorld::Overlapping(const CellEntry& a, const CellEntry& b,
                                      const std::vector<OrientedBox>& boxes) const {
  bool reported = (a.hasBody | b.hasBody) & ((layerRows_[a.layer] >> b.layer) & 1u);
  if (a.isCircle & b.isCircle)
    return reported & CirclesOverlap(a.center, a.radius, b.center, b.radius);
  return reported && ShapesOverlap(a, b, boxes);
}

bool TriggerWorld::ShapesOverlap(const CellEntry& a, const CellEntry& b,
                                 const std::vector<OrientedBox>& boxes) const {
  if (!ReachesOver(a, b)) return false;
  if (a.isCircle) return CircleOverlapsBox(a.center, a.radius, boxes[b.proxy]);
  if (b.isCircle) return CircleOverlapsBox(b.center, b.radius, boxes[a.proxy]);
  return BoxesOverlap(boxes[a.proxy], boxes[b.proxy]);
}

// Lower id first, without a branch: the order of two ids is a coin toss in the sweep.
inline TriggerWorld::Pair TriggerWorld::PairOf(const CellEntry& a, const CellEntry& b) const {
  std::uint32_t swap = 0u - static_cast<std::uint32_t>(b.id < a.id);
  std::uint32_t idFlip = (a.id ^ b.id) & swap, proxyFlip = (a.proxy ^ b.proxy) & swap;
  std::uint64_t low = a.id ^ idFlip, high = b.id ^ idFlip;
  return {low << idBits_ | high, a.proxy ^ proxyFlip, b.proxy ^ proxyFlip};
}

inline TriggerWorld::Candidate* TriggerWorld::ReserveCandidates(std::size_t count) {
  std::size_t needed = candidateCount_ + count;
  if (candidates_.size() < needed) candidates_.resize(std::max(candidates_.capacity(), 2 * needed));
  return candidates_.data() + candidateCount_;
}

// Whether some layer filed this step never meets another one filed: otherwise the layers of the
// cells can skip nothing, and the sweep does not look at them.
bool TriggerWorld::LayersSkipPartners() const {
  std::uint32_t filed = 0;
  for (std::uint32_t layers : levelLayers_) filed |= layers;
  for (std::uint32_t rest = filed; rest != 0; rest &= rest - 1)
    if ((layerRows_[std::countr_zero(rest)] & filed) != filed) return true;
  return false;
}

template <bool kSkipByLayer>
void TriggerWorld::SweepCells() {
  std::size_t cellCount = runs_.size() - 3;
  std::size_t above = 0;  // first cell at or past the row above the current cell
  for (std::size_t cell = 0; cell < cellCount; ++cell) {
    std::uint64_t key = runs_[cell].key;
    // The cell's own entries and its right neighbour's follow each other in the sort order, and
    // so do the three cells above it.
    const bool rightTaken = runs_[cell + 1].key == key + kStepX;
    std::size_t nearEnd = runs_[cell + 1 + rightTaken].begin;
    std::uint64_t aboveFirst = key + kStepY - kStepX, aboveLast = key + kStepY + kStepX;
    while (runs_[above].key < aboveFirst) ++above;
    std::size_t aboveCells = (runs_[above].key <= aboveLast) + (runs_[above + 1].key <= aboveLast) +
                             (runs_[above + 2].key <= aboveLast);
    std::size_t aboveBegin = runs_[above].begin, aboveEnd = runs_[above + aboveCells].begin;
    // The layers among each run of partners: an entry whose layer meets none of them skips the
    // run (a crowd of enemies, which never meet each other, costs nothing where no bullet is).
    std::uint32_t nearLayers = ~std::uint32_t{0}, aboveLayers = ~std::uint32_t{0};
    if constexpr (kSkipByLayer) {
      nearLayers = runs_[cell].layers | (rightTaken ? runs_[cell + 1].layers : 0);
      aboveLayers = 0;
      for (std::size_t c = 0; c < aboveCells; ++c) aboveLayers |= runs_[above + c].layers;
    }

    // Every candidate is written and kept only when overlapping: no branch on the shape test.
    // Its pair key is made later, for the few that overlap.
    std::size_t begin = runs_[cell].begin, end = runs_[cell + 1].begin;
    Candidate* out = ReserveCandidates((end - begin) * (nearEnd - begin + aboveEnd - aboveBegin));
    std::size_t found = 0;
    // The two runs of partners make one loop: its exit is the one branch the sweep cannot
    // predict, so it comes once per entry instead of twice.
    std::size_t aboveCount = aboveEnd - aboveBegin;
    for (std::size_t a = begin; a < end; ++a) {
      const CellEntry& entry = entries_[a];
      std::size_t nearCount = nearEnd - a - 1, aboveTested = aboveCount;
      [[maybe_unused]] std::uint32_t row = 0;
      if constexpr (kSkipByLayer) {
        row = layerRows_[entry.layer];
        nearCount = (row & nearLayers) != 0 ? nearCount : 0;
        aboveTested = (row & aboveLayers) != 0 ? aboveTested : 0;
      }
      for (std::size_t k = 0, count = nearCount + aboveTested; k < count; ++k) {
        std::size_t b = k < nearCount ? a + 1 + k : aboveBegin + (k - nearCount);
        // In a crowd of one layer with a few others among it, most partners are of a layer the
        // entry never meets: passing them over is a branch that rarely changes its mind.
        if constexpr (kSkipByLayer)
          if (((row >> entries_[b].layer) & 1u) == 0) continue;
        out[found] = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
        found += Overlapping(entry, entries_[b]);
      }
    }
    candidateCount_ += found;
  }
}

void TriggerWorld::FindPairsAcrossLevels() {
  if (std::popcount(usedLevels_) < 2) return;
  int finest = std::countr_zero(usedLevels_);
  for (std::size_t i = levelStarts_[finest + 1]; i < entries_.size(); ++i) {
    std::uint64_t finer = usedLevels_ & ((std::uint64_t{1} << LevelOf(entries_[i].key)) - 1);
    for (; finer != 0; finer &= finer - 1)
      TestAgainstLevel(static_cast<std::uint32_t>(i), std::countr_zero(finer), [](const CellEntry&) { return true; });
  }
}

// Each seeking proxy is put after the filed entries, where no cell holds it, and looks up the
// cells it covers on every level in use.
void TriggerWorld::FindAskedPairs() {
  anySought_ = false;
  for (std::uint32_t i : seekers_) {
    if (!std::exchange(anySought_, true)) IndexLastStep();
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(filed_[i]);
    for (std::uint64_t levels = usedLevels_; levels != 0; levels &= levels - 1)
      TestAgainstLevel(index, std::countr_zero(levels),
                       [&](const CellEntry& partner) { return OverlappedAtLastStep(entries_[index], partner); });
  }
}

// A table by id when the ids are dense enough, as the pairs are counted; a sorted list otherwise.
void TriggerWorld::IndexLastStep() {
  std::size_t idLimit = 0;
  for (const CellEntry& entry : lastFiled_) idLimit = std::max<std::size_t>(idLimit, std::size_t{entry.id} + 1);
  lastIdsSparse_ = idLimit > kDenseIdsPerProxy * lastFiled_.size() + kDenseIdsSlack;
  if (lastIdsSparse_) {
    lastIndexOfId_.clear();
    lastSortedIds_.clear();
    for (std::uint32_t i = 0; i < lastFiled_.size(); ++i) lastSortedIds_.push_back(std::uint64_t{lastFiled_[i].id} << 32 | i);
    std::sort(lastSortedIds_.begin(), lastSortedIds_.end());
    return;
  }
  lastIndexOfId_.assign(idLimit, kNoEntry);
  for (std::uint32_t i = 0; i < lastFiled_.size(); ++i) lastIndexOfId_[lastFiled_[i].id] = i;
}

std::uint32_t TriggerWorld::LastIndexOf(std::uint32_t id) const {
  if (!lastIdsSparse_) return id < lastIndexOfId_.size() ? lastIndexOfId_[id] : kNoEntry;
  auto it = std::lower_bound(lastSortedIds_.begin(), lastSortedIds_.end(), std::uint64_t{id} << 32);
  return it != lastSortedIds_.end() && (*it >> 32) == id ? static_cast<std::uint32_t>(*it) : kNoEntry;
}

bool TriggerWorld::OverlappedAtLastStep(const CellEntry& a, const CellEntry& b) const {
  const std::uint32_t wasA = LastIndexOf(a.id), wasB = LastIndexOf(b.id);
  if (wasA == kNoEntry || wasB == kNoEntry) return false;
  if (lastEpochs_[wasA] != epochs_[a.proxy] || lastEpochs_[wasB] != epochs_[b.proxy]) return false;
  const CellEntry& pastA = lastFiled_[wasA];
  const CellEntry& pastB = lastFiled_[wasB];
  if (pastA.key == kUnfiled || pastB.key == kUnfiled || (pastA.onDemand && pastB.onDemand)) return false;
  return Overlapping(pastA, pastB, lastBoxes_);
}

template <class Keep>
void TriggerWorld::TestAgainstLevel(std::uint32_t bigIndex, int level, Keep keep) {
  const CellEntry& big = entries_[bigIndex];
  // A proxy of the finer level that overlaps `big` has its centre within big's reach plus half a
  // cell: a block of cells, visited row by row, skipping rows nobody occupies.
  Vec2 reach = big.reach + Vec2{1, 1} * (cellSizes_[level] / 2);
  std::uint64_t first = CellKey(big.center - reach, level),
                last = CellKey(big.center + reach, level);
  std::uint64_t firstColumn = first & kColumnBits, lastColumn = last & kColumnBits;
  std::uint64_t lastRow = last & ~kColumnBits;
  // Cells holding no layer that big's meets are passed over before their entries are read.
  const std::uint32_t layers = layerRows_[big.layer];
  if ((layers & levelLayers_[level]) == 0) return;
  // The occupied rows in reach one after another; in each, the cells from the first column on.
  auto keyBelow = [](const auto& run, std::uint64_t key) { return run.key < key; };
  auto rowsEnd = rows_.begin() + levelRowStarts_[level + 1];
  for (auto row = std::lower_bound(rows_.begin() + levelRowStarts_[level], rowsEnd, first & ~kColumnBits, keyBelow);
       row != rowsEnd && row->key <= lastRow; ++row) {
    auto end = runs_.begin() + (row + 1)->firstRun;
    for (auto it = std::lower_bound(runs_.begin() + row->firstRun, end, row->key | firstColumn, keyBelow);
         it != end && it->key <= (row->key | lastColumn); ++it) {
      if ((layers & it->layers) == 0) continue;
      const std::uint32_t runEnd = (it + 1)->begin;
      Candidate* out = ReserveCandidates(runEnd - it->begin);
      std::size_t found = 0;
      for (std::uint32_t e = it->begin; e < runEnd; ++e) {
        out[found] = {bigIndex, e};
        found += Overlapping(big, entries_[e]) && keep(entries_[e]);
      }
      candidateCount_ += found;
    }
  }
}

void TriggerWorld::KeyPairs() {
  pairCount_ = candidateCount_;
  if (pairs_.size() < pairCount_) pairs_.resize(std::max(pairs_.capacity(), pairCount_));
  for (std::size_t i = 0; i < pairCount_; ++i)
    pairs_[i] = PairOf(entries_[candidates_[i].a], entries_[candidates_[i].b]);
}

void TriggerWorld::SortPairs(std::size_t proxyCount) {
  std::size_t idLimit = std::size_t{1} << idBits_;
  if (idLimit > kDenseIdsPerProxy * proxyCount + kDenseIdsSlack) {
    RadixSortByKey(pairs_, pairScratch_, pairCount_);
    return;
  }
  // Ids are dense enough to count: a stable pass by the higher id, then one by the lower id.
  // Two passes without a comparison, whatever the number of pairs per id.
  std::uint64_t highMask = idLimit - 1;
  CountingPass([highMask](std::uint64_t key) { return key & highMask; }, idLimit);
  CountingPass([this](std::uint64_t key) { return key >> idBits_; }, idLimit);
}

template <class Digit>
void TriggerWorld::CountingPass(Digit digit, std::size_t digitLimit) {
  pairStarts_.assign(digitLimit + 1, 0);
  for (std::size_t i = 0; i < pairCount_; ++i) ++pairStarts_[digit(pairs_[i].key) + 1];
  for (std::size_t d = 1; d <= digitLimit; ++d) pairStarts_[d] += pairStarts_[d - 1];
  pairScratch_.resize(pairs_.size());
  for (std::size_t i = 0; i < pairCount_; ++i) pairScratch_[pairStarts_[digit(pairs_[i].key)]++] = pairs_[i];
  pairs_.swap(pairScratch_);
}

void TriggerWorld::ProduceEvents(std::span<const TriggerProxy> proxies) {
  if (anySought_) ProduceEvents<true>(proxies);
  else ProduceEvents<false>(proxies);
}

template <bool kAnySought>
void TriggerWorld::ProduceEvents(std::span<const TriggerProxy> proxies) {
  previousContacts_.swap(contacts_);
  previousContactCount_ = std::exchange(contactCount_, 0);
  // Each pair makes one event and each old contact at most one exit: room for all is made
  // first, so that the walk writes without a check.
  const std::size_t mostEvents = pairCount_ + previousContactCount_;
  if (events_.size() < mostEvents) events_.resize(std::max(mostEvents, 2 * events_.size()));
  if (contacts_.size() < pairCount_) contacts_.resize(std::max(pairCount_, 2 * contacts_.size()));
  TriggerEvent* event = events_.data();
  Contact* contact = contacts_.data();
  const Contact* last = previousContacts_.data();
  const Contact* const lastEnd = last + previousContactCount_;
  auto exitLast = [&] {
    *event++ = EventOf(TriggerEventKind::Exit, last->ids, last->userDataA, last->userDataB);
    ++last;
  };
  for (std::size_t i = 0; i < pairCount_; ++i) {
    const TriggerProxy& a = proxies[pairs_[i].proxyA];
    const TriggerProxy& b = proxies[pairs_[i].proxyB];
    if (kAnySought && (a.onDemand | b.onDemand)) {
      // Asked for, not kept: a contact it had before it was asked for ends here.
      const std::uint64_t ids = std::uint64_t{a.id} << 32 | b.id;
      while (last != lastEnd && last->ids <= ids) exitLast();
      *event++ = EventOf(TriggerEventKind::Stay, ids, a.userData, b.userData);
      continue;
    }
    const Contact& now = *contact++ = Contact{std::uint64_t{a.id} << 32 | b.id, a.epoch, b.epoch, a.userData, b.userData};
    while (last != lastEnd && last->ids < now.ids) exitLast();
    TriggerEventKind kind = TriggerEventKind::Enter;
    if (last != lastEnd && last->ids == now.ids) {
      if (last->epochA == now.epochA && last->epochB == now.epochB) {
        kind = TriggerEventKind::Stay;
        ++last;
      } else {
        exitLast();  // a collider was handed out again: the old contact ended
      }
    }
    *event++ = EventOf(kind, now.ids, now.userDataA, now.userDataB);
  }
  while (last != lastEnd) exitLast();
  eventCount_ = static_cast<std::size_t>(event - events_.data());
  contactCount_ = static_cast<std::size_t>(contact - contacts_.data());
}

std::uint64_t TriggerWorld::CellKey(Vec2 position, int level) const {
  auto counted = [](std::int64_t index, std::int64_t first) {
    return static_cast<std::uint64_t>(std::clamp<std::int64_t>(index - first, 0, kCellSpan - 3)) +
           1;
  };
  return static_cast<std::uint64_t>(level) << kLevelShift |
         counted(CellIndex(position.y, level), firstRow_[level]) << kRowShift |
         counted(CellIndex(position.x, level), firstColumn_[level]);
}

std::int64_t TriggerWorld::CellIndex(float position, int level) const {
  // Truncation corrected downwards: std::floor would be a library call here.
  constexpr float kLimit = 0x1p60f;
  float scaled = std::clamp(position * inverseCellSizes_[level], -kLimit, kLimit);
  auto truncated = static_cast<std::int64_t>(scaled);
  return truncated - (static_cast<float>(truncated) > scaled);
}

}  // namespace engine
