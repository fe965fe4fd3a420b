#pragma once
// Collects textured, coloured triangles and hands them to SDL_RenderGeometry in as few calls as
// possible: a call is made only when the texture or the blend mode changes, or at Flush.
// SDL's software renderer crashes on a textured triangle a few hundred pixels across on a large
// texture, and on an upright rectangle some thousands across: a piece larger than is safe, or
// reaching far out of the view, is cut to the view in tiles of a safe span first; what lies
// wholly outside the view, or is not finite, is dropped.

#include <SDL.h>

#include <vector>

namespace frontend {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left), with
  // their texture coordinates (0..1).
  void Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
  // A fan of triangles around vertices[0].
  void Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count);
  void Flush();

  // Draw calls made since the last ResetStats, and the seconds spent handing them to SDL.
  int drawCalls() const { return drawCalls_; }
  double submitSeconds() const;
  void ResetStats() { drawCalls_ = 0, submitTicks_ = 0; }

 private:
  void Use(SDL_Texture* texture, SDL_BlendMode blend);
  // The view in the coordinates the vertices are in, and output pixels per view unit in `scale`.
  SDL_FRect View(float& scale) const;
  // The largest span (in view units) a triangle of the current texture may have.
  float TriangleSpan(float scale) const;
  // True when the triangles of `vertices` (first..end) can go to SDL as they are.
  bool FitsAsIs(const SDL_Vertex* vertices, int count, const SDL_FRect& view, float safeSpan) const;
  // Cuts a convex polygon to the view in tiles of `span`, adding each piece as a fan.
  void AddClipped(const SDL_Vertex* polygon, int count, const SDL_FRect& view, float span);
  void AddFan(const SDL_Vertex* vertices, int count);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool reportedFailure_ = false;
  int drawCalls_ = 0;
  Uint64 submitTicks_ = 0;
};

}  // namespace frontend
