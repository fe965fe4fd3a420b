#pragma once
// Every sprite of the book painted at a few resolutions (levels), packed into page pictures.
// The renderer picks the level nearest the size a sprite has on screen, so that sprites stay
// smooth at any zoom even where the renderer samples without filtering.
//
// The sharpest level of each sprite holds three quarters of the pixels. A window that wants its
// first picture soon has the sheet paint it later (SheetPainting::SharpestLater): the other
// levels are painted at once, the sharpest ones on the other cores meanwhile, or, with no other
// core (a browser), a slice of time per picture on this thread; until a sprite's sharpest level
// is on its page, the renderer draws the next one.
//
// A window paints the sheet at the share of the recipes' resolution its size needs (`detail`,
// see ArtworkDetail); a sprite that the window then shows larger than its sharpest level (a
// close-up, a sprite scaled up) gets a sharper level on a page of its own (Sharpen), up to the
// recipe's own pixels per unit.

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/shelf_packer.h"
#include "frontend/sdl/sprite_book.h"

namespace frontend {

struct SheetLevel {
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;  // pixels on the page
  float pixelsPerUnit = 0;
  // The part of the picture that holds visible pixels (and one pixel around them), as fractions
  // of its width from the left and of its height from the top: drawing only this part shows the
  // same picture and spares the renderer the see-through margins.
  float visibleLeft = 0, visibleTop = 0, visibleRight = 1, visibleBottom = 1;
  // Upright rectangles of fully opaque pixels (a pixel in from their edge), in the same fractions:
  // the largest, then the one that adds most to it (a round sprite's cross); empty (right ≤ left)
  // when there is none. What they cover is hidden beneath them.
  struct OpaquePart {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  std::array<OpaquePart, 2> opaqueParts{};
  // On its page yet (a sharpest level painted later is not, at first).
  bool painted = true;
};

struct SheetSprite {
  const SpriteRecipe* recipe = nullptr;
  std::vector<SheetLevel> levels;  // sharpest first
  bool opaque = false;  // every pixel fully covered: may be drawn without blending

  // A level serves a sprite drawn at up to 1 / kSharpEnough times its pixels per unit.
  static constexpr float kSharpEnough = 0.85f;

  // The painted level whose pixels are closest to (and preferably not below) `screenPixelsPerUnit`.
  const SheetLevel& LevelFor(float screenPixelsPerUnit) const;
  // Whether a sharper level than those painted would serve the sprite at `screenPixelsPerUnit`.
  bool WantsSharper(float screenPixelsPerUnit) const;
};

// A sprite drawn sharper than its sharpest level, at up to `pixelsPerUnit` on screen.
struct SheetWant {
  const SpriteRecipe* recipe = nullptr;
  float pixelsPerUnit = 0;
};

enum class SheetPainting { AllAtOnce, SharpestLater };

// A part of a page that a later painting changed: what the page's texture must take again.
struct SheetChange {
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

class SpriteSheet {
 public:
  static constexpr int kPageSize = 4096;  // pages are as tall as their pictures need
  static constexpr int kPadding = 2;        // extruded edge pixels around each picture
  static constexpr int kMinLevelPixels = 6;  // levels smaller than this are not painted
  static constexpr int kLevels = 4;          // at most: full, 1/2, 1/4, 1/8 resolution
  static constexpr int kSharpenedPageSize = 1024;  // the pages of sharpened levels (larger for a larger picture)

  // Paints every sprite of `book` (which must outlive the sheet), its sharpest level at `detail`
  // (0 to 1) times the recipe's pixels per unit, on all cores; the sharpest levels only later
  // with SharpestLater.
  explicit SpriteSheet(const SpriteBook& book, SheetPainting painting = SheetPainting::AllAtOnce, float detail = 1);
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;
  ~SpriteSheet();

  // Puts the sharpest levels painted since the last call on their pages, after painting for about
  // `seconds` on this thread when no other thread paints; adds the page parts that changed to
  // `changed`. True once every level is on its page.
  bool PaintMore(double seconds, std::vector<SheetChange>& changed);
  bool complete() const { return waiting_.empty(); }
  float detail() const { return detail_; }

  // Once complete, paints a level sharp enough for each wanted sprite (at most the recipe's own
  // pixels per unit) onto the pages of sharpened levels, which may be new pages; on this thread,
  // until about `seconds` have gone (at least one). The page parts go into `changed`; returns how
  // many of `wanted` were served.
  std::size_t Sharpen(const std::vector<SheetWant>& wanted, double seconds, std::vector<SheetChange>& changed);
  // The share of all pixels on their pages, 0 to 1.
  double progress() const;

  // Once every level is on the page textures, the pictures in memory are of no more use: frees
  // them (pages() then holds empty pictures). Does nothing while levels are still to come.
  void DropPagePixels();

  const std::vector<RgbaImage>& pages() const { return pages_; }
  // Null for an unknown name.
  const SheetSprite* Find(std::string_view name) const;

 private:
  struct Painted {
    const SpriteRecipe* recipe;
    float pixelsPerUnit;
    RgbaImage image;
    SheetLevel* level;
    bool sharpest;
  };
  // Sets the level's place on a page, from the size the picture will have.
  void Reserve(Painted& painted);
  // A place for a sharpened level on the pages after the painted ones.
  void ReserveSharpened(Painted& painted);
  // Puts the painted picture in its place; the page part it took goes into `changed`.
  void Fill(Painted& painted, std::vector<SheetChange>* changed);
  void StartPainters();
  void PaintLaterOnThisThread(double seconds);

  std::vector<RgbaImage> pages_;
  std::vector<ShelfPacker> packers_;
  std::map<std::string, SheetSprite, std::less<>> sprites_;
  // Aliases are copies of their frame's sprite: a level painted later reaches them too.
  std::multimap<std::string, std::string, std::less<>> aliasesOf_;

  // The levels painted later, each claimed once (by a painter thread or this one), painted
  // into its own picture, then marked done; `waiting_` holds those not yet on their page.
  std::vector<Painted> later_;
  std::unique_ptr<std::atomic<bool>[]> laterDone_;
  std::atomic<std::size_t> laterClaimed_{0};
  std::vector<std::size_t> waiting_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> painters_;
  bool paintersStarted_ = false;
  double pixelsTotal_ = 0, pixelsPlaced_ = 0;
  float detail_ = 1;
  // The pages from here on hold sharpened levels, each at its full size from the start.
  std::size_t firstSharpenedPage_ = 0;
};

}  // namespace frontend
