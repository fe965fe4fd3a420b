#include "frontend/sdl/geometry_batch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace frontend {
namespace {

// In the renderer's output pixels: SDL's software triangles are sound well past this.
constexpr float kSafeOutputSpan = 1024;
// SDL's textured software triangle overflows its sums when its area (in output pixels) times the
// texture's size nears 2^31 / 16: pieces are kept to an eighth of that.
constexpr float kTriangleBudget = 1 << 27;
// How far outside the view a cut piece reaches, in the view's units.
constexpr float kViewMargin = 16;

// A vertex while it is cut: in doubles, since a cut far out along a huge triangle's edge loses
// whole pixels in floats.
struct ClipVertex {
  double x, y, u, v, r, g, b, a;
};

ClipVertex ToClip(const SDL_Vertex& v) {
  return {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y, static_cast<double>(v.color.r), static_cast<double>(v.color.g), static_cast<double>(v.color.b), static_cast<double>(v.color.a)};
}

SDL_Vertex ToSdl(const ClipVertex& v) {
  auto byte = [](double c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0, 255.0))); };
  return {{static_cast<float>(v.x), static_cast<float>(v.y)}, {byte(v.r), byte(v.g), byte(v.b), byte(v.a)},
          {static_cast<float>(v.u), static_cast<float>(v.v)}};
}

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v), mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// One edge of Sutherland-Hodgman: keeps the part of `in` on the inside of the line where x (or
// y, when not `vertical`) equals `limit`; inside is below it when `below`.
void ClipEdge(const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, bool vertical, double limit, bool below) {
  out.clear();
  auto value = [vertical](const ClipVertex& v) { return vertical ? v.x : v.y; };
  auto inside = [&](const ClipVertex& v) { return below ? value(v) <= limit : value(v) >= limit; };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const ClipVertex& from = in[i];
    const ClipVertex& to = in[(i + 1) % in.size()];
    if (inside(from)) out.push_back(from);
    if (inside(from) == inside(to)) continue;
    ClipVertex cut = Between(from, to, (limit - value(from)) / (value(to) - value(from)));
    (vertical ? cut.x : cut.y) = limit;
    out.push_back(cut);
  }
}

// The area of a polygon (a fan's outline).
double Area(const SDL_Vertex* vertices, int count) {
  double twice = 0;
  for (int i = 0, j = count - 1; i < count; j = i++)
    twice += static_cast<double>(vertices[j].position.x) * vertices[i].position.y -
             static_cast<double>(vertices[i].position.x) * vertices[j].position.y;
  return std::fabs(twice) / 2;
}

}  // namespace

void GeometryBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  // The gathered triangles belong to the old texture and blend mode, so they go out before either
  // is replaced.
  Flush();
  texture_ = texture;
  blend_ = blend;
}

SDL_FRect GeometryBatch::View(float& scale) const {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  scale = std::max({scaleX, scaleY, 1.0f});
  return {0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

float GeometryBatch::TriangleSpan(float scale) const {
  int width = 1, height = 1;
  if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
  const float texels = static_cast<float>(std::max({width, height, 1}));
  return std::min(kSafeOutputSpan, std::sqrt(kTriangleBudget / texels)) / scale;
}

bool GeometryBatch::FitsAsIs(const SDL_Vertex* vertices, int count, const SDL_FRect& view, float safeSpan) const {
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].position.x), right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y), bottom = std::max(bottom, vertices[i].position.y);
  }
  // NaN fails every comparison: such a piece is not as-is either.
  return right - left <= safeSpan && bottom - top <= safeSpan && left >= view.x - safeSpan && top >= view.y - safeSpan &&
         right <= view.x + view.w + safeSpan && bottom <= view.y + view.h + safeSpan;
}

void GeometryBatch::AddFan(const SDL_Vertex* vertices, int count) {
  int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  for (int i = 1; i + 1 < count; ++i)
    for (int offset : {0, i, i + 1}) indices_.push_back(first + offset);
}

void GeometryBatch::AddClipped(const SDL_Vertex* polygon, int count, const SDL_FRect& view, float span) {
  float left = view.x - kViewMargin, right = view.x + view.w + kViewMargin, top = view.y - kViewMargin, bottom = view.y + view.h + kViewMargin;
  float minX = polygon[0].position.x, maxX = minX, minY = polygon[0].position.y, maxY = minY;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& v = polygon[i];
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.tex_coord.x) || !std::isfinite(v.tex_coord.y))
      return;
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
  }
  // The cuts lie a little outside the view: SDL's own clipping trims the edge pixels, as it does
  // for any sprite that leaves the view.
  left = std::max(left, minX), right = std::min(right, maxX), top = std::max(top, minY), bottom = std::min(bottom, maxY);
  // Only huge or stray pieces come here, few a frame: their scratch need not be kept.
  std::vector<ClipVertex> clipped, spare;
  std::vector<SDL_Vertex> fan;
  for (float y = top; y < bottom; y += span) {
    for (float x = left; x < right; x += span) {
      clipped.clear();
      for (int i = 0; i < count; ++i) clipped.push_back(ToClip(polygon[i]));
      ClipEdge(clipped, spare, true, x, false);
      ClipEdge(spare, clipped, true, std::min(x + span, right), true);
      ClipEdge(clipped, spare, false, y, false);
      ClipEdge(spare, clipped, false, std::min(y + span, bottom), true);
      if (clipped.size() < 3) continue;
      fan.clear();
      for (const ClipVertex& v : clipped) fan.push_back(ToSdl(v));
      AddFan(fan.data(), static_cast<int>(fan.size()));
    }
  }
}

void GeometryBatch::Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color,
                         const SDL_FRect (*opaque)[2]) {
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i], color, uv[i]};
  if (hiding_) {
    Hold(texture, blend, quad, 4, true, opaque);
    return;
  }
  Use(texture, blend);
  pixelsDrawn_ += Area(quad, 4);
  float scale = 1;
  SDL_FRect view = View(scale);
  // SDL draws an upright rectangle as a scaled copy, which stands far larger pieces than its triangles.
  const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                       corners[3].x == corners[0].x;
  if (FitsAsIs(quad, 4, view, upright ? kSafeOutputSpan / scale : TriangleSpan(scale))) {
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + offset);
    return;
  }
  AddClipped(quad, 4, view, TriangleSpan(scale));
}

void GeometryBatch::Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count) {
  if (count < 3) return;
  if (hiding_) {
    Hold(texture, blend, vertices, count, false, nullptr);
    return;
  }
  Use(texture, blend);
  pixelsDrawn_ += Area(vertices, count);
  float scale = 1;
  SDL_FRect view = View(scale);
  const float span = TriangleSpan(scale);
  if (FitsAsIs(vertices, count, view, span)) {
    AddFan(vertices, count);
    return;
  }
  // A radial fill's fan is not convex past a half turn: each triangle is cut on its own.
  for (int i = 1; i + 1 < count; ++i) {
    const SDL_Vertex triangle[3] = {vertices[0], vertices[i], vertices[i + 1]};
    AddClipped(triangle, 3, view, span);
  }
}

void GeometryBatch::Hold(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, bool quad,
                         const SDL_FRect (*opaque)[2]) {
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].position.x), right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y), bottom = std::max(bottom, vertices[i].position.y);
  }
  HeldPiece piece{texture, blend, static_cast<int>(held_.size()), count, quad, {left, top, right - left, bottom - top}, {}};
  if (opaque) std::copy(*opaque, *opaque + 2, piece.opaque);
  pieces_.push_back(piece);
  held_.insert(held_.end(), vertices, vertices + count);
}

void GeometryBatch::BeginHiding() {
  hiding_ = true;
  pieces_.clear();
  held_.clear();
}

void GeometryBatch::EndHiding() {
  hiding_ = false;
  float scale = 1;
  const SDL_FRect view = View(scale);
  coverage_.Reset(view.w, view.h);
  hidden_.assign(pieces_.size(), false);
  // From the top of the picture down: what the pieces above cover is not seen.
  for (std::size_t i = pieces_.size(); i-- > 0;) {
    const HeldPiece& piece = pieces_[i];
    if (coverage_.Covers(piece.bounds)) {
      hidden_[i] = true;
      ++hiddenPieces_;
      pixelsHidden_ += Area(&held_[static_cast<std::size_t>(piece.first)], piece.count);
    } else {
      for (const SDL_FRect& opaque : piece.opaque) coverage_.Cover(opaque);
    }
  }
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (hidden_[i]) continue;
    const HeldPiece& piece = pieces_[i];
    const SDL_Vertex* v = &held_[static_cast<std::size_t>(piece.first)];
    if (!piece.quad) {
      Fan(piece.texture, piece.blend, v, piece.count);
      continue;
    }
    const SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    const SDL_FPoint uv[4] = {v[0].tex_coord, v[1].tex_coord, v[2].tex_coord, v[3].tex_coord};
    Quad(piece.texture, piece.blend, corners, uv, v[0].color);
  }
  pieces_.clear();
  held_.clear();
}

double GeometryBatch::submitSeconds() const {
  return static_cast<double>(submitTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void GeometryBatch::Flush() {
  if (indices_.empty()) return;
  Uint64 start = SDL_GetPerformanceCounter();
  if (texture_) SDL_SetTextureBlendMode(texture_, blend_);
  int failed = SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                                  static_cast<int>(indices_.size()));
  if (failed != 0 && !reportedFailure_) {
    reportedFailure_ = true;
    engine::Log::Write(std::string("cannot draw the scene's triangles: ") + SDL_GetError());
  }
  submitTicks_ += SDL_GetPerformanceCounter() - start;
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace frontend
