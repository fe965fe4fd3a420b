#pragma once
// Collects textured, coloured triangles and hands them to SDL_RenderGeometry in as few calls as
// possible: a call is made only when the texture or the blend mode changes, or at Flush.
// SDL's software renderer crashes on a textured triangle a few hundred pixels across on a large
// texture, and on an upright rectangle some thousands across: a piece larger than is safe, or
// reaching far out of the view, is cut to the view in tiles of a safe span first; what lies
// wholly outside the view, or is not finite, is dropped.

#include <SDL.h>

#include <vector>

#include "frontend/sdl/coverage_grid.h"

namespace frontend {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left), with
  // their texture coordinates (0..1). `opaque`, when given, holds two rectangles (either may be
  // empty) within the quad that it covers with fully opaque pixels (see BeginHiding).
  void Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color,
            const SDL_FRect (*opaque)[2] = nullptr);
  // A fan of triangles around vertices[0].
  void Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count);
  void Flush();

  // From here to EndHiding the pieces are held back; EndHiding leaves out each one that the
  // opaque parts of the pieces after it cover entirely (it would not show), then adds the others
  // in their order. The picture is the same, with fewer pixels drawn in a crowd.
  void BeginHiding();
  void EndHiding();
  // Pieces left out since the last ResetStats.
  int hiddenPieces() const { return hiddenPieces_; }
  // Since the last ResetStats, the area (in the renderer's units) of what was handed to SDL and of
  // what was left out: a CPU renderer's time goes with the first.
  double pixelsDrawn() const { return pixelsDrawn_; }
  double pixelsHidden() const { return pixelsHidden_; }

  // Draw calls made since the last ResetStats, and the seconds spent handing them to SDL.
  int drawCalls() const { return drawCalls_; }
  double submitSeconds() const;
  void ResetStats() { drawCalls_ = 0, submitTicks_ = 0, hiddenPieces_ = 0, pixelsDrawn_ = 0, pixelsHidden_ = 0; }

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

  // A piece held back while hiding: its vertices in `held_`, from `first`.
  struct HeldPiece {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    int first, count;
    bool quad;
    SDL_FRect bounds;
    SDL_FRect opaque[2];  // empty when none
  };
  void Hold(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, bool quad,
            const SDL_FRect (*opaque)[2]);

  SDL_Renderer* renderer_;
  bool hiding_ = false;
  std::vector<HeldPiece> pieces_;
  std::vector<SDL_Vertex> held_;
  std::vector<bool> hidden_;
  CoverageGrid coverage_;
  int hiddenPieces_ = 0;
  double pixelsDrawn_ = 0, pixelsHidden_ = 0;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool reportedFailure_ = false;
  int drawCalls_ = 0;
  Uint64 submitTicks_ = 0;
};

}  // namespace frontend
