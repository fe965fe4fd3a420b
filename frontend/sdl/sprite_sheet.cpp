#include "frontend/sdl/sprite_sheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "frontend/sdl/sprite_painter.h"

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

}  // namespace

const SheetLevel& SheetSprite::LevelFor(float screenPixelsPerUnit) const {
  // Levels halve in resolution; take the smallest one that still has at least 85% of the
  // screen's pixels, so that minified sprites stay smooth and magnified ones stay sharp.
  for (std::size_t i = levels.size(); i-- > 0;)
    if (levels[i].pixelsPerUnit >= screenPixelsPerUnit * 0.85f) return levels[i];
  return levels.front();
}

SpriteSheet::SpriteSheet(const SpriteBook& book) {
  std::vector<Painted> jobs;
  std::vector<SheetSprite*> targets;
  for (const SpriteRecipe& recipe : book.sprites()) {
    SheetSprite& sprite = sprites_[recipe.name];
    sprite.recipe = &recipe;
    float ppu = recipe.pixelsPerUnit;
    for (int level = 0; level < kLevels; ++level, ppu /= 2) {
      if (level > 0 && std::min(SpritePainter::PixelWidth(recipe, ppu), SpritePainter::PixelHeight(recipe, ppu)) < kMinLevelPixels) break;
      sprite.levels.push_back({0, 0, 0, 0, 0, ppu});
    }
  }
  for (auto& [name, sprite] : sprites_)
    for (SheetLevel& level : sprite.levels) jobs.push_back({sprite.recipe, level.pixelsPerUnit, {}, &level});

  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) jobs[i].image = SpritePainter::Paint(*jobs[i].recipe, jobs[i].pixelsPerUnit);
  };
  std::vector<std::thread> workers;
  unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  for (auto& [name, sprite] : sprites_) sprite.opaque = true;
  for (const Painted& job : jobs)
    if (job.level == &sprites_[job.recipe->name].levels.front())
      sprites_[job.recipe->name].opaque = std::all_of(job.image.data(), job.image.data() + job.image.width() * job.image.height(),
                                                      [](Rgba8 p) { return p.a == 255; });

  // Tallest first packs shelves tightly.
  std::sort(jobs.begin(), jobs.end(), [](const Painted& a, const Painted& b) { return a.image.height() > b.image.height(); });
  for (Painted& job : jobs) Place(job);

  for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i].ResizeHeight(std::max(packers_[i].height(), 1));
  for (const auto& [alias, frame] : book.aliases()) sprites_[alias] = sprites_[frame];
}

void SpriteSheet::Place(Painted& painted) {
  int w = std::min(painted.image.width(), kPageSize - 2 * kPadding);
  int h = std::min(painted.image.height(), kPageSize - 2 * kPadding);
  std::optional<PackedRect> rect;
  std::size_t page = 0;
  for (; page < packers_.size() && !rect; ++page) rect = packers_[page].Pack(w + 2 * kPadding, h + 2 * kPadding);
  if (!rect) {
    packers_.emplace_back(kPageSize, kPageSize);
    pages_.emplace_back(kPageSize, kPageSize);
    rect = packers_.back().Pack(w + 2 * kPadding, h + 2 * kPadding);
    page = packers_.size();
  }
  int x = rect->x + kPadding, y = rect->y + kPadding;
  RgbaImage& target = pages_[page - 1];
  target.Blit(painted.image, x, y);
  Extrude(target, x, y, w, h, kPadding, painted.recipe->tiled);
  *painted.level = {static_cast<int>(page - 1), x, y, w, h, painted.pixelsPerUnit};
  if (!painted.recipe->tiled) FindVisiblePart(painted.image, w, h, *painted.level);
}

const SheetSprite* SpriteSheet::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace frontend
