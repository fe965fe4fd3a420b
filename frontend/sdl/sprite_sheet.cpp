#include "frontend/sdl/sprite_sheet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "frontend/sdl/sprite_painter.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace frontend {
namespace {

// Fills the padding around `rect` from the picture's own edge (or, for tiles, from the opposite
// edge, so that filtered sampling across a tile seam stays seamless).
void Extrude(RgbaImage& page, int x0, int y0, int w, int h, int pad, bool wrap) {
  auto source = [&](int i, int size) {
    if (wrap) return ((i % size) + size) % size;
    return std::clamp(i, 0, size - 1);
  };
  for (int y = -pad; y < h + pad; ++y) {
    for (int x = -pad; x < w + pad; ++x) {
      if (x >= 0 && x < w && y >= 0 && y < h) continue;
      int px = x0 + x, py = y0 + y;
      if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
      page.Set(px, py, page.At(x0 + source(x, w), y0 + source(y, h)));
    }
  }
}

// Sets the level's visible part from the picture's pixels with any alpha.
void FindVisiblePart(const RgbaImage& image, int w, int h, SheetLevel& level) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (image.At(x, y).a > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < 0) return;  // nothing visible: keep the whole, as drawing it costs nothing to get wrong
  // One pixel more on each side: filtered sampling blends the edge pixels with their neighbours.
  x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0), x1 = std::min(x1 + 2, w), y1 = std::min(y1 + 2, h);
  level.visibleLeft = static_cast<float>(x0) / static_cast<float>(w);
  level.visibleTop = static_cast<float>(y0) / static_cast<float>(h);
  level.visibleRight = static_cast<float>(x1) / static_cast<float>(w);
  level.visibleBottom = static_cast<float>(y1) / static_cast<float>(h);
}

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
  long Area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
};

long Overlap(const PixelRect& a, const PixelRect& b) {
  const int w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? static_cast<long>(w) * h : 0;
}

// The rectangle of fully opaque pixels that adds the most pixels to `known` (the largest, when
// `known` is empty): each maximal rectangle is met once, as the histogram of opaque runs above
// each row is walked with a stack.
PixelRect LargestOpaqueRect(const RgbaImage& image, int w, int h, const PixelRect& known) {
  std::vector<int> run(static_cast<std::size_t>(w) + 1, 0);
  std::vector<int> stack;
  long best = 0;
  PixelRect found;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) run[static_cast<std::size_t>(x)] = image.At(x, y).a == 255 ? run[static_cast<std::size_t>(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int height = run[static_cast<std::size_t>(x)];  // run[w] stays 0 and empties the stack
      while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= height) {
        const int top = run[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        const PixelRect candidate{stack.empty() ? 0 : stack.back() + 1, y + 1 - top, x, y + 1};
        const long gain = candidate.Area() - Overlap(candidate, known);
        if (gain > best) best = gain, found = candidate;
      }
      stack.push_back(x);
    }
  }
  return found;
}

// Sets the level's opaque parts, each a pixel in from its edge for filtered sampling.
void FindOpaqueParts(const RgbaImage& image, int w, int h, SheetLevel& level) {
  PixelRect known;
  for (SheetLevel::OpaquePart& part : level.opaqueParts) {
    const PixelRect rect = LargestOpaqueRect(image, w, h, known);
    if (rect.x1 - rect.x0 <= 2 || rect.y1 - rect.y0 <= 2) return;
    part = {static_cast<float>(rect.x0 + 1) / static_cast<float>(w), static_cast<float>(rect.y0 + 1) / static_cast<float>(h),
            static_cast<float>(rect.x1 - 1) / static_cast<float>(w), static_cast<float>(rect.y1 - 1) / static_cast<float>(h)};
    known = rect;
  }
}

}  // namespace

const SheetLevel& SheetSprite::LevelFor(float screenPixelsPerUnit) const {
  // Levels halve in resolution; take the smallest one that still has at least 85% of the
  // screen's pixels, so that minified sprites stay smooth and magnified ones stay sharp.
  for (std::size_t i = levels.size(); i-- > 0;)
    if (levels[i].painted && levels[i].pixelsPerUnit >= screenPixelsPerUnit * 0.85f) return levels[i];
  for (const SheetLevel& level : levels)
    if (level.painted) return level;
  return levels.front();
}

bool SheetSprite::WantsSharper(float screenPixelsPerUnit) const {
  const float sharpest = levels.front().pixelsPerUnit;
  return sharpest < screenPixelsPerUnit * kSharpEnough && sharpest < recipe->pixelsPerUnit;
}

SpriteSheet::SpriteSheet(const SpriteBook& book, SheetPainting painting, float detail) : detail_(std::clamp(detail, 0.01f, 1.0f)) {
  for (const SpriteRecipe& recipe : book.sprites()) {
    SheetSprite& sprite = sprites_[recipe.name];
    sprite.recipe = &recipe;
    float ppu = recipe.pixelsPerUnit * detail_;
    for (int level = 0; level < kLevels; ++level, ppu /= 2) {
      if (level > 0 && std::min(SpritePainter::PixelWidth(recipe, ppu), SpritePainter::PixelHeight(recipe, ppu)) < kMinLevelPixels) break;
      sprite.levels.push_back({0, 0, 0, 0, 0, ppu});
    }
  }
  std::vector<Painted> jobs;
  for (auto& [name, sprite] : sprites_)
    for (SheetLevel& level : sprite.levels)
      jobs.push_back({sprite.recipe, level.pixelsPerUnit, {}, &level, &level == &sprite.levels.front()});

  // Tallest first packs shelves tightly; the places are known before anything is painted.
  auto height = [](const Painted& job) { return SpritePainter::PixelHeight(*job.recipe, job.pixelsPerUnit); };
  std::stable_sort(jobs.begin(), jobs.end(), [&](const Painted& a, const Painted& b) { return height(a) > height(b); });
  for (Painted& job : jobs) {
    Reserve(job);
    pixelsTotal_ += static_cast<double>(job.level->w) * job.level->h;
  }
  // Each page as tall as its pictures need, from the start.
  for (const ShelfPacker& packer : packers_) pages_.emplace_back(packer.width(), std::max(packer.height(), 1));
  firstSharpenedPage_ = pages_.size();
  // A sprite with a single level has nothing else to show meanwhile: it is painted now.
  std::vector<Painted> now;
  for (Painted& job : jobs) {
    const bool later = painting == SheetPainting::SharpestLater && job.sharpest && sprites_[job.recipe->name].levels.size() > 1;
    if (later) job.level->painted = false;
    (later ? later_ : now).push_back(std::move(job));
  }

  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < now.size();) now[i].image = SpritePainter::Paint(*now[i].recipe, now[i].pixelsPerUnit);
  };
  std::vector<std::thread> workers;
  unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  for (auto& [name, sprite] : sprites_) sprite.opaque = true;
  for (Painted& job : now) Fill(job, nullptr);
  for (const auto& [alias, frame] : book.aliases()) {
    sprites_[alias] = sprites_[frame];
    aliasesOf_.emplace(frame, alias);
  }

  laterDone_ = std::make_unique<std::atomic<bool>[]>(later_.size());
  for (std::size_t i = 0; i < later_.size(); ++i) {
    laterDone_[i] = false;
    waiting_.push_back(i);
  }
  for (const auto& [frame, alias] : aliasesOf_) sprites_[alias] = sprites_[frame];
}

SpriteSheet::~SpriteSheet() {
  stopping_ = true;
  for (std::thread& painter : painters_) painter.join();
}

// Where the machine has more cores, the later levels are painted beside the game, from the
// first call of PaintMore on (after the first picture, which needs every core it can get); a
// browser has one thread, and PaintMore paints there.
void SpriteSheet::StartPainters() {
  paintersStarted_ = true;
  if (later_.empty()) return;
  unsigned cores = std::thread::hardware_concurrency();
  if (cores <= 1) return;
  unsigned count = std::min<unsigned>(cores - 1, static_cast<unsigned>(later_.size()));
  auto paint = [this] {
    for (std::size_t i; !stopping_ && (i = laterClaimed_.fetch_add(1)) < later_.size();) {
      later_[i].image = SpritePainter::Paint(*later_[i].recipe, later_[i].pixelsPerUnit);
      laterDone_[i].store(true, std::memory_order_release);
    }
  };
  for (unsigned t = 0; t < count; ++t) painters_.emplace_back(paint);
}

void SpriteSheet::PaintLaterOnThisThread(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    std::size_t i = laterClaimed_.fetch_add(1);
    if (i >= later_.size()) return;
    later_[i].image = SpritePainter::Paint(*later_[i].recipe, later_[i].pixelsPerUnit);
    laterDone_[i].store(true, std::memory_order_release);
  } while (std::chrono::steady_clock::now() < until);
}

bool SpriteSheet::PaintMore(double seconds, std::vector<SheetChange>& changed) {
  if (waiting_.empty()) return true;
  if (!paintersStarted_) StartPainters();
  if (painters_.empty()) PaintLaterOnThisThread(seconds);
  std::erase_if(waiting_, [&](std::size_t i) {
    if (!laterDone_[i].load(std::memory_order_acquire)) return false;
    Fill(later_[i], &changed);
    later_[i].image = RgbaImage();
    return true;
  });
  if (!waiting_.empty()) return false;
  for (std::thread& painter : painters_) painter.join();
  painters_.clear();
  return true;
}

void SpriteSheet::DropPagePixels() {
  if (!complete()) return;
  for (RgbaImage& page : pages_) page = RgbaImage();
#if defined(__GLIBC__)
  // The painted pictures were many pieces of the heap: give the freed room back to the system now.
  malloc_trim(0);
#endif
}

std::size_t SpriteSheet::Sharpen(const std::vector<SheetWant>& wanted, double seconds, std::vector<SheetChange>& changed) {
  if (!complete()) return 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::size_t served = 0;
  for (const SheetWant& want : wanted) {
    if (served > 0 && std::chrono::steady_clock::now() >= until) break;
    ++served;
    auto found = sprites_.find(want.recipe->name);
    if (found == sprites_.end() || !found->second.WantsSharper(want.pixelsPerUnit)) continue;
    SheetSprite& sprite = found->second;
    // Doubling from the sharpest level keeps the levels a halving apart.
    const float most = want.recipe->pixelsPerUnit;
    float ppu = sprite.levels.front().pixelsPerUnit;
    while (ppu < want.pixelsPerUnit * SheetSprite::kSharpEnough && ppu < most) ppu = std::min(ppu * 2, most);
    SheetLevel level;
    level.pixelsPerUnit = ppu;
    level.painted = false;
    sprite.levels.insert(sprite.levels.begin(), level);
    Painted painted{want.recipe, ppu, SpritePainter::Paint(*want.recipe, ppu), &sprite.levels.front(), true};
    ReserveSharpened(painted);
    pixelsTotal_ += static_cast<double>(painted.level->w) * painted.level->h;
    Fill(painted, &changed);
  }
  return served;
}

void SpriteSheet::ReserveSharpened(Painted& painted) {
  const int w = std::min(SpritePainter::PixelWidth(*painted.recipe, painted.pixelsPerUnit), kPageSize - 2 * kPadding);
  const int h = std::min(SpritePainter::PixelHeight(*painted.recipe, painted.pixelsPerUnit), kPageSize - 2 * kPadding);
  std::optional<PackedRect> rect;
  std::size_t page = firstSharpenedPage_;
  for (; page < packers_.size() && !rect; ++page) rect = packers_[page].Pack(w + 2 * kPadding, h + 2 * kPadding);
  if (!rect) {
    const int side = std::max({kSharpenedPageSize, w + 2 * kPadding, h + 2 * kPadding});
    packers_.emplace_back(side, side);
    pages_.emplace_back(side, side);
    rect = packers_.back().Pack(w + 2 * kPadding, h + 2 * kPadding);
    page = packers_.size();
  }
  // A page whose pixels went to its texture takes the new picture on a clear copy: only the new
  // part is sent to the texture.
  RgbaImage& target = pages_[page - 1];
  if (target.empty()) target = RgbaImage(packers_[page - 1].width(), packers_[page - 1].width());
  *painted.level = {static_cast<int>(page - 1), rect->x + kPadding, rect->y + kPadding, w, h, painted.pixelsPerUnit};
}

double SpriteSheet::progress() const { return pixelsTotal_ > 0 ? pixelsPlaced_ / pixelsTotal_ : 1; }

void SpriteSheet::Reserve(Painted& painted) {
  int w = std::min(SpritePainter::PixelWidth(*painted.recipe, painted.pixelsPerUnit), kPageSize - 2 * kPadding);
  int h = std::min(SpritePainter::PixelHeight(*painted.recipe, painted.pixelsPerUnit), kPageSize - 2 * kPadding);
  std::optional<PackedRect> rect;
  std::size_t page = 0;
  for (; page < packers_.size() && !rect; ++page) rect = packers_[page].Pack(w + 2 * kPadding, h + 2 * kPadding);
  if (!rect) {
    packers_.emplace_back(kPageSize, kPageSize);
    rect = packers_.back().Pack(w + 2 * kPadding, h + 2 * kPadding);
    page = packers_.size();
  }
  *painted.level = {static_cast<int>(page - 1), rect->x + kPadding, rect->y + kPadding, w, h, painted.pixelsPerUnit};
}

void SpriteSheet::Fill(Painted& painted, std::vector<SheetChange>* changed) {
  SheetLevel& level = *painted.level;
  RgbaImage& target = pages_[static_cast<std::size_t>(level.page)];
  target.Blit(painted.image, level.x, level.y);
  Extrude(target, level.x, level.y, level.w, level.h, kPadding, painted.recipe->tiled);
  if (!painted.recipe->tiled) FindVisiblePart(painted.image, level.w, level.h, level);
  if (!painted.recipe->tiled && !painted.recipe->additive) FindOpaqueParts(painted.image, level.w, level.h, level);
  level.painted = true;
  pixelsPlaced_ += static_cast<double>(level.w) * level.h;
  SheetSprite& sprite = sprites_[painted.recipe->name];
  // Opaque when the sharpest picture covers every pixel; until it is painted, the picture drawn
  // in its place decides.
  const bool decides = &level == &sprite.levels.front() || !sprite.levels.front().painted;
  if (decides && !std::all_of(painted.image.data(), painted.image.data() + painted.image.width() * painted.image.height(),
                              [](Rgba8 p) { return p.a == 255; }))
    sprite.opaque = false;
  auto [first, last] = aliasesOf_.equal_range(painted.recipe->name);
  for (auto it = first; it != last; ++it) sprites_[it->second] = sprite;
  if (changed) {
    const int x = std::max(level.x - kPadding, 0), y = std::max(level.y - kPadding, 0);
    changed->push_back({level.page, x, y, std::min(level.w + 2 * kPadding, target.width() - x),
                        std::min(level.h + 2 * kPadding, target.height() - y)});
  }
}

const SheetSprite* SpriteSheet::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace frontend
