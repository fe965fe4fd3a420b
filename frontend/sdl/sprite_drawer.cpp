/*
 * Uploads the pages of a sprite sheet as SDL textures and turns requests to draw a sprite into
 * textured quads and fans for a GeometryBatch. The draw methods work out how many screen pixels a
 * world unit covers, let Level pick the stored picture for that, and map its place on the page to
 * texture coordinates. textures_ and pageSizes_ run in parallel and are indexed by page number.
 * Level also notes which sprites want a sharper picture; TakeWanted hands that list over, and
 * Refresh must follow once the sheet's pages have changed, so that the textures show the new
 * pixels.
 */
#include "frontend/sdl/sprite_drawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/core/log.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

// Radians in one degree: multiply to get radians, divide to get degrees back.
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Clamps before rounding, so a colour beyond 0..1 cannot wrap around in the byte: 1.2 gives 255,
// 0.5 gives 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SDL_Color SpriteDrawer::ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SpriteDrawer::SpriteDrawer(SDL_Renderer* renderer, const SpriteSheet& sheet, GeometryBatch& batch) : sheet_(sheet), batch_(batch) {
  for (const RgbaImage& page : sheet.pages()) {
    // Only a page uploaded while textures_ is still empty gets room for glyphs.
    SDL_Texture* texture = MakePageTexture(renderer, page, textures_.empty());
    if (!texture) {
      engine::Log::Write(std::string("cannot make a sprite texture: ") + SDL_GetError());
      // Without this page the positions in textures_ no longer match the page numbers, which is
      // why the draw methods return at once while ready_ is false.
      ready_ = false;
      continue;
    }
    int width = 0, height = 0;
    // The size is asked of the texture, not the page, since glyph rows may have made it taller.
    // With 200 rows under a page of 1000, picture row 600 lies at v = 600 / 1200.
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    textures_.push_back(texture);
    pageSizes_.push_back({static_cast<float>(width), static_cast<float>(height)});
  }
}

SDL_Texture* SpriteDrawer::MakePageTexture(SDL_Renderer* renderer, const RgbaImage& page, bool withGlyphArea) {
  SDL_RendererInfo info{};
  // A renderer that states no limit (the software one) takes any height.
  int maxHeight = SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_height > 0 ? info.max_texture_height
                                                                                          : std::numeric_limits<int>::max();
  // The glyph rows are added only if page and rows together fit the renderer's limit; otherwise
  // the texture keeps the page's height and glyphArea_ is not set.
  int height = page.height() + (withGlyphArea && page.height() + kGlyphAreaRows <= maxHeight ? kGlyphAreaRows : 0);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width(), height);
  if (!texture) return nullptr;
  SDL_Rect pictures{0, 0, page.width(), page.height()};
  // The pitch is in bytes: four per RGBA pixel.
  SDL_UpdateTexture(texture, &pictures, page.data(), page.width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (height > page.height()) {
    // A texture starts undefined: the glyph rows start clear.
    RgbaImage clear(page.width(), height - page.height());
    SDL_Rect rows{0, page.height(), clear.width(), clear.height()};
    SDL_UpdateTexture(texture, &rows, clear.data(), clear.width() * 4);
    glyphArea_.emplace(texture, page.width(), height, page.height(), height - page.height());
  }
  return texture;
}

// Returns the level to draw with now and, if the sprite wants a sharper one, records the wish. A
// recipe has one entry, holding the largest request: asked for at 180 and then at 240 pixels per
// unit, it is listed once with 240.
const SheetLevel& SpriteDrawer::Level(const SheetSprite& sprite, float screenPpu) {
  if (sprite.WantsSharper(screenPpu)) {
    // wanted_.size() is read before the push, so it is the index the new entry will get.
    auto [at, added] = wantedAt_.try_emplace(sprite.recipe, wanted_.size());
    if (added) wanted_.push_back({sprite.recipe, screenPpu});
    else wanted_[at->second].pixelsPerUnit = std::max(wanted_[at->second].pixelsPerUnit, screenPpu);
  }
  return sprite.LevelFor(screenPpu);
}

std::vector<SheetWant> SpriteDrawer::TakeWanted() {
  // The map holds indices into wanted_, so both must be emptied together.
  wantedAt_.clear();
  return std::exchange(wanted_, {});
}

void SpriteDrawer::Refresh(SDL_Renderer* renderer, const std::vector<SheetChange>& changed) {
  // Pages added since (sharpened levels) get their textures first.
  for (std::size_t i = textures_.size(); i < sheet_.pages().size(); ++i) {
    SDL_Texture* texture = MakePageTexture(renderer, sheet_.pages()[i], false);
    if (!texture) {
      engine::Log::Write(std::string("cannot make a texture for sharper sprites: ") + SDL_GetError());
      // Going on past the failed page would put later textures at the wrong page numbers. The next
      // call tries again from this page.
      break;
    }
    textures_.push_back(texture);
    pageSizes_.push_back({static_cast<float>(sheet_.pages()[i].width()), static_cast<float>(sheet_.pages()[i].height())});
  }
  for (const SheetChange& change : changed) {
    // A change can name a page that got no texture above.
    if (change.page < 0 || static_cast<std::size_t>(change.page) >= textures_.size()) continue;
    const RgbaImage& page = sheet_.pages()[static_cast<std::size_t>(change.page)];
    SDL_Rect rect{change.x, change.y, change.w, change.h};
    // The first pixel of the changed rectangle; the pitch stays that of the whole page, so each
    // following row is found one page width further on. On a page 1024 wide, x 10 and y 2 give
    // pixel 2058.
    const Rgba8* first = page.data() + static_cast<std::size_t>(change.y) * page.width() + change.x;
    SDL_UpdateTexture(textures_[static_cast<std::size_t>(change.page)], &rect, first, page.width() * 4);
  }
}

// SDL frees a renderer's textures along with it, so the drawer has to go before the renderer does.
SpriteDrawer::~SpriteDrawer() {
  for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
}

// Returns null for an unknown name, which callers must check. The name is logged the first time
// only, so a missing sprite asked for in every frame does not flood the log.
const SheetSprite* SpriteDrawer::Find(std::string_view name) {
  if (const SheetSprite* sprite = sheet_.Find(name)) return sprite;
  if (!reportedMissing_.contains(name)) {
    reportedMissing_.emplace(name);
    engine::Log::Write("sprite '" + std::string(name) + "' is not in sprites.json; it is not drawn");
  }
  return nullptr;
}

// Additive wins over everything else. Blending is switched off only for an opaque picture at full
// alpha, because without it a faded tint would be drawn solid.
SDL_BlendMode SpriteDrawer::Blend(const SheetSprite& sprite, Color tint) {
  if (sprite.recipe->additive) return SDL_BLENDMODE_ADD;
  return sprite.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Turns the level's pixel rectangle into fractions of its texture: on a page 1024 wide, x 64 with
// width 128 gives u from 0.0625 to 0.1875.
SpriteDrawer::Uv SpriteDrawer::LevelUv(const SheetLevel& level) const {
  Vec2 page = pageSizes_[static_cast<std::size_t>(level.page)];
  return {static_cast<float>(level.x) / page.x, static_cast<float>(level.y) / page.y, static_cast<float>(level.x + level.w) / page.x,
          static_cast<float>(level.y + level.h) / page.y};
}

// Draws the picture centred on position, turned counter-clockwise by rotation in degrees. A
// negative scale mirrors it.
void SpriteDrawer::Draw(const SheetSprite& sprite, Vec2 position, float rotation, Vec2 scale, Color color) {
  if (!ready_ || color.a <= 0) return;
  Vec2 extent{sprite.recipe->size.x * scale.x, sprite.recipe->size.y * scale.y};
  // The larger stretch decides, so that neither axis lacks pixels: scale (1, 2) at 100 pixels per
  // unit asks for 200.
  float screenPpu = view_.pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
  const SheetLevel& level = Level(sprite, screenPpu);
  float c = std::cos(rotation * kDegrees), s = std::sin(rotation * kDegrees);
  // Only the picture's visible part: fractions across (from the left) and down (from the top).
  auto corner = [&](float across, float down) {
    // World y points up while down counts from the top, hence the swapped subtraction: down 0 is
    // half the height above the centre.
    float x = (across - 0.5f) * extent.x, y = (0.5f - down) * extent.y;
    return view_.ToScreen({position.x + x * c - y * s, position.y + x * s + y * c});
  };
  float left = level.visibleLeft, right = level.visibleRight, top = level.visibleTop, bottom = level.visibleBottom;
  SDL_FPoint corners[4] = {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
  Uv uv = LevelUv(level);
  // The texture rectangle is cut by the same fractions as the corners; otherwise the visible part
  // would be stretched.
  float u0 = uv.u0 + (uv.u1 - uv.u0) * left, u1 = uv.u0 + (uv.u1 - uv.u0) * right;
  float v0 = uv.v0 + (uv.v1 - uv.v0) * top, v1 = uv.v0 + (uv.v1 - uv.v0) * bottom;
  SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const SDL_BlendMode blend = Blend(sprite, color);
  const SDL_Color tint = ToSdl(color);
  // An upright sprite drawn at full strength hides what lies under its opaque parts.
  SDL_FRect opaque[2] = {};
  // A turned picture's opaque parts are no longer upright rectangles, and an additive one lets
  // what is below shine through. Entries left at zero size cover nothing.
  if (s == 0 && tint.a == 255 && blend != SDL_BLENDMODE_ADD)
    for (int i = 0; i < 2; ++i) {
      const SheetLevel::OpaquePart& part = level.opaqueParts[i];
      if (part.right <= part.left) continue;
      const SDL_FPoint a = corner(part.left, part.top), b = corner(part.right, part.bottom);
      // A negative scale swaps the corners, so the smaller coordinate and the absolute size are
      // taken.
      opaque[i] = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
  batch_.Quad(PageTexture(level), blend, corners, uvs, tint, &opaque);
}

// Draws the part of the picture between the fractions fu0..fu1 (from the left) and fv0..fv1 (from
// the top) into the upright world rectangle min..max.
void SpriteDrawer::RectPart(const SheetSprite& sprite, const SheetLevel& level, Vec2 min, Vec2 max, float fu0, float fv0, float fu1,
                            float fv1, Color color) {
  if (max.x <= min.x || max.y <= min.y) return;
  Uv uv = LevelUv(level);
  float u0 = uv.u0 + (uv.u1 - uv.u0) * fu0, u1 = uv.u0 + (uv.u1 - uv.u0) * fu1;
  float v0 = uv.v0 + (uv.v1 - uv.v0) * fv0, v1 = uv.v0 + (uv.v1 - uv.v0) * fv1;
  // Whole pixels: neighbouring parts (nine-slice cells, floor tiles) then share their edges exactly.
  SDL_FPoint topLeft = view_.ToScreen({min.x, max.y}), bottomRight = view_.ToScreen({max.x, min.y});
  float left = std::round(topLeft.x), top = std::round(topLeft.y), right = std::round(bottomRight.x), bottom = std::round(bottomRight.y);
  // A part may round away to nothing: edges at 10.6 and 11.4 both become 11, where its neighbours
  // then meet.
  if (right <= left || bottom <= top) return;
  SDL_FPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  batch_.Quad(PageTexture(level), Blend(sprite, color), corners, uvs, ToSdl(color));
}

// Without a slice the whole picture is stretched over the rectangle and unitScale is ignored. With
// one, the corners keep their size, and the edges and the middle stretch between them.
void SpriteDrawer::DrawInRect(const SheetSprite& sprite, Vec2 min, Vec2 max, float unitScale, Color color) {
  if (!ready_ || color.a <= 0) return;
  const SpriteRecipe& recipe = *sprite.recipe;
  if (recipe.slice <= 0) {
    float screenPpu = view_.pixelsPerUnit * std::max((max.x - min.x) / recipe.size.x, (max.y - min.y) / recipe.size.y);
    RectPart(sprite, Level(sprite, screenPpu), min, max, 0, 0, 1, 1, color);
    return;
  }
  const SheetLevel& level = Level(sprite, view_.pixelsPerUnit * unitScale);
  // The border is a share of the shorter side, equally thick both ways. Slice 0.25 of a 2 by 1
  // picture at unitScale 1 gives 0.25 units, which is fu 0.125 of the width and fv 0.25 of the
  // height.
  float border = recipe.slice * std::min(recipe.size.x, recipe.size.y) * unitScale;
  // In a small rectangle opposite borders meet in the middle instead of overlapping; the cells
  // between them are then empty and RectPart skips them.
  float bx = std::min(border, (max.x - min.x) / 2), by = std::min(border, (max.y - min.y) / 2);
  float fu = recipe.slice * std::min(recipe.size.x, recipe.size.y) / recipe.size.x;
  float fv = recipe.slice * std::min(recipe.size.x, recipe.size.y) / recipe.size.y;
  const float xs[4] = {min.x, min.x + bx, max.x - bx, max.x};
  const float ys[4] = {max.y, max.y - by, min.y + by, min.y};  // top to bottom
  const float us[4] = {0, fu, 1 - fu, 1};
  const float vs[4] = {0, fv, 1 - fv, 1};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      RectPart(sprite, level, {xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}, us[column], vs[row], us[column + 1], vs[row + 1], color);
}

void SpriteDrawer::DrawFilled(const SheetSprite& sprite, Vec2 min, Vec2 max, engine::FillMethod method, float amount, float unitScale,
                              Color color) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (!ready_ || color.a <= 0 || amount <= 0) return;
  const SpriteRecipe& recipe = *sprite.recipe;
  // A nine-sliced bar keeps its rounded ends at any fill.
  if (recipe.slice > 0 && method == engine::FillMethod::Horizontal) {
    DrawInRect(sprite, min, {min.x + (max.x - min.x) * amount, max.y}, unitScale, color);
    return;
  }
  if (recipe.slice > 0 && method == engine::FillMethod::Vertical) {
    DrawInRect(sprite, min, {max.x, min.y + (max.y - min.y) * amount}, unitScale, color);
    return;
  }
  // Measured on the full rectangle, not the filled part, so the level does not change as the bar
  // fills.
  float screenPpu = view_.pixelsPerUnit * std::max((max.x - min.x) / recipe.size.x, (max.y - min.y) / recipe.size.y);
  const SheetLevel& level = Level(sprite, screenPpu);
  if (method == engine::FillMethod::Horizontal) {
    RectPart(sprite, level, min, {min.x + (max.x - min.x) * amount, max.y}, 0, 0, amount, 1, color);
    return;
  }
  if (method == engine::FillMethod::Vertical) {
    // Fills from the bottom, and v counts from the top: an amount of 0.25 shows v from 0.75 to 1.
    RectPart(sprite, level, min, {max.x, min.y + (max.y - min.y) * amount}, 0, 1 - amount, 1, 1, color);
    return;
  }
  SDL_Color tint = ToSdl(color);
  // Radial: a fan from the centre, clockwise from the top, through every corner it passes.
  Vec2 centre = (min + max) / 2, half = (max - min) / 2;
  Uv uv = LevelUv(level);
  float sweep = amount * 360;
  angles_.assign({0, sweep});
  for (Vec2 corner : {Vec2{half.x, half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, -half.y}, Vec2{-half.x, half.y}}) {
    // atan2 counts counter-clockwise from the right; this counts clockwise from the top. In a
    // square the top right corner is 45 and the bottom left one, at -135, becomes 225.
    float clockwise = std::fmod(90 - std::atan2(corner.y, corner.x) / kDegrees + 360, 360.0f);
    if (clockwise > 0 && clockwise < sweep) angles_.push_back(clockwise);
  }
  // The corners were added behind the sweep's end: a sweep of 90 in a square gives 0, 90, 45, and
  // the fan needs them in order round the edge.
  std::sort(angles_.begin(), angles_.end());
  auto vertex = [&](Vec2 world) {
    float fu = (world.x - min.x) / (max.x - min.x), fv = (max.y - world.y) / (max.y - min.y);
    return SDL_Vertex{view_.ToScreen(world), tint, {uv.u0 + (uv.u1 - uv.u0) * fu, uv.v0 + (uv.v1 - uv.v0) * fv}};
  };
  fan_.clear();
  fan_.push_back(vertex(centre));
  for (float angle : angles_) {
    Vec2 direction{std::sin(angle * kDegrees), std::cos(angle * kDegrees)};
    // The distance to the nearer of the two edges lines in this direction. The huge value stands
    // in where the ray runs along an axis, avoiding a division by nearly zero: with half (2, 1),
    // 90 degrees reaches 2.
    float reach = std::min(std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : 1e9f,
                           std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : 1e9f);
    fan_.push_back(vertex(centre + direction * reach));
  }
  batch_.Fan(PageTexture(level), Blend(sprite, color), fan_.data(), static_cast<int>(fan_.size()));
}

// Repeats the picture at its own size from min, clipped to the rectangle and the view, so a large
// floor costs only the tiles in sight.
void SpriteDrawer::DrawTiled(const SheetSprite& sprite, Vec2 min, Vec2 max, Color color) {
  if (!ready_ || color.a <= 0) return;
  Vec2 tile = sprite.recipe->size;
  Vec2 half = view_.halfExtents();
  Vec2 visibleMin{std::max(min.x, view_.centre.x - half.x), std::max(min.y, view_.centre.y - half.y)};
  Vec2 visibleMax{std::min(max.x, view_.centre.x + half.x), std::min(max.y, view_.centre.y + half.y)};
  if (visibleMin.x >= visibleMax.x || visibleMin.y >= visibleMax.y) return;
  const SheetLevel& level = Level(sprite, view_.pixelsPerUnit);
  // Counting from min keeps the pattern fixed to the world while the view moves: with min.x 0,
  // tiles 2 wide and the view starting at 5, column 2 starts at x 4.
  int firstColumn = static_cast<int>(std::floor((visibleMin.x - min.x) / tile.x));
  int firstRow = static_cast<int>(std::floor((visibleMin.y - min.y) / tile.y));
  for (float y0 = min.y + static_cast<float>(firstRow) * tile.y; y0 < visibleMax.y; y0 += tile.y) {
    for (float x0 = min.x + static_cast<float>(firstColumn) * tile.x; x0 < visibleMax.x; x0 += tile.x) {
      Vec2 a{std::max(x0, visibleMin.x), std::max(y0, visibleMin.y)};
      Vec2 b{std::min(x0 + tile.x, visibleMax.x), std::min(y0 + tile.y, visibleMax.y)};
      // A tile cut by an edge shows only the matching share: from x 4, cut at 5, it starts at u
      // 0.5. The v fractions are measured down from the tile's top, y0 + tile.y.
      RectPart(sprite, level, a, b, (a.x - x0) / tile.x, (y0 + tile.y - b.y) / tile.y, (b.x - x0) / tile.x, (y0 + tile.y - a.y) / tile.y, color);
    }
  }
}

}  // namespace frontend
