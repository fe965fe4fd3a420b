#include "frontend/sdl/geometry_batch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace frontend {
namespace {

// In the renderer's output pixels: SDL's software triangles are sound well past this.
constexpr float kSafeOutputSpan = 1024;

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

}  // namespace

void GeometryBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  Flush();
  texture_ = texture;
  blend_ = blend;
}

SDL_FRect GeometryBatch::View(float& safeSpan) const {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  safeSpan = kSafeOutputSpan / std::max({scaleX, scaleY, 1.0f});
  return {0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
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

void GeometryBatch::AddClipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_FRect& view, float safeSpan) {
  for (const SDL_Vertex* v : {&a, &b, &c})
    if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y) || !std::isfinite(v->tex_coord.x) || !std::isfinite(v->tex_coord.y))
      return;
  float left = std::max(view.x, std::min({a.position.x, b.position.x, c.position.x}));
  float right = std::min(view.x + view.w, std::max({a.position.x, b.position.x, c.position.x}));
  float top = std::max(view.y, std::min({a.position.y, b.position.y, c.position.y}));
  float bottom = std::min(view.y + view.h, std::max({a.position.y, b.position.y, c.position.y}));
  // Only huge or stray triangles come here, few a frame: their scratch need not be kept.
  std::vector<ClipVertex> clipped, spare;
  std::vector<SDL_Vertex> fan;
  for (float y = top; y < bottom; y += safeSpan) {
    for (float x = left; x < right; x += safeSpan) {
      clipped.assign({ToClip(a), ToClip(b), ToClip(c)});
      ClipEdge(clipped, spare, true, x, false);
      ClipEdge(spare, clipped, true, std::min(x + safeSpan, right), true);
      ClipEdge(clipped, spare, false, y, false);
      ClipEdge(spare, clipped, false, std::min(y + safeSpan, bottom), true);
      if (clipped.size() < 3) continue;
      fan.clear();
      for (const ClipVertex& v : clipped) fan.push_back(ToSdl(v));
      AddFan(fan.data(), static_cast<int>(fan.size()));
    }
  }
}

void GeometryBatch::Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color) {
  Use(texture, blend);
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i], color, uv[i]};
  float safeSpan = 0;
  SDL_FRect view = View(safeSpan);
  if (FitsAsIs(quad, 4, view, safeSpan)) {
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + offset);
    return;
  }
  AddClipped(quad[0], quad[1], quad[2], view, safeSpan);
  AddClipped(quad[0], quad[2], quad[3], view, safeSpan);
}

void GeometryBatch::Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count) {
  if (count < 3) return;
  Use(texture, blend);
  float safeSpan = 0;
  SDL_FRect view = View(safeSpan);
  if (FitsAsIs(vertices, count, view, safeSpan)) {
    AddFan(vertices, count);
    return;
  }
  for (int i = 1; i + 1 < count; ++i) AddClipped(vertices[0], vertices[i], vertices[i + 1], view, safeSpan);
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
