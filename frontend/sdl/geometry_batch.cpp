/*
 * Gathers shapes that share a texture and blend mode into one vertex list and one index list, and
 * submits them in the order they were added. Whatever is still gathered after the last shape
 * reaches the renderer only through a final Flush.
 */
#include "frontend/sdl/geometry_batch.h"

namespace frontend {

void GeometryBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  // The gathered triangles belong to the old texture and blend mode, so they go out before either
  // is replaced.
  Flush();
  texture_ = texture;
  blend_ = blend;
}

void GeometryBatch::Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color) {
  Use(texture, blend);
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uv[i]});
  // Indices count from the start of the whole list: with 8 vertices already gathered, a quad adds
  // 8, 9, 10 and 8, 10, 11.
  for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + offset);
}

void GeometryBatch::Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count) {
  if (count < 3) return;
  Use(texture, blend);
  int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < count; ++i)
    for (int offset : {0, i, i + 1}) indices_.push_back(first + offset);
}

double GeometryBatch::submitSeconds() const {
  return static_cast<double>(submitTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void GeometryBatch::Flush() {
  if (indices_.empty()) return;
  Uint64 start = SDL_GetPerformanceCounter();
  if (texture_) SDL_SetTextureBlendMode(texture_, blend_);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  submitTicks_ += SDL_GetPerformanceCounter() - start;
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace frontend
