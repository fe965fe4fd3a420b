/*
 * Draws the world once into a memory surface and copies the pixels out. The viewport and the
 * canvases are fitted to the picture's size before any drawing, and the engine keeps them
 * afterwards. Each failure fills `error` with SDL's reason and returns an empty image.
 */
#include "frontend/sdl/screenshot.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/scene_renderer.h"

namespace frontend {
namespace {

// Seconds: a picture paints every sharper sprite it shows before it is taken.
constexpr double kNoTimeLimit = 1e6;

}  // namespace

RgbaImage Screenshot::Render(engine::Engine& engine, Artwork& artwork, int width, int height, std::string& error,
                             LayoutAudit* audit) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) {
    error = std::string("cannot make a picture of that size: ") + SDL_GetError();
    return {};
  }
  // Declared after the surface it draws into, so it is destroyed first.
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  if (!renderer) {
    error = std::string("cannot start the software renderer: ") + SDL_GetError();
    return {};
  }
  engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  engine.SetViewport(size);
  engine.ui().FitCanvases(engine::Camera::main(engine.world()), size);

  RgbaImage image(width, height);
  {
    // The scene renderer keeps a reference to the glyph cache, so the cache is declared first and
    // outlives it.
    GlyphCache glyphs(FontLocator::Find());
    SceneRenderer scene(renderer.get(), artwork.book(), artwork.sheet(), glyphs);
    if (!scene.ready()) {
      error = std::string("cannot make the sprite textures: ") + SDL_GetError();
      return {};
    }
    if (artwork.detail() < 1) {
      // A first picture tells which sprites are shown sharper than painted; they are painted so.
      scene.Draw(engine.world(), size);
      std::vector<SheetChange> changed;
      artwork.Sharpen(scene.TakeWantedSprites(), kNoTimeLimit, changed);
      scene.RefreshSprites(changed);
    }
    // Set after the trial picture, so only the final one is checked.
    scene.SetAudit(audit);
    scene.Draw(engine.world(), size);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), width * 4) != 0) {
      error = std::string("cannot read the picture back: ") + SDL_GetError();
      return {};
    }
  }
  // Whatever alpha the drawing left in the surface, the picture comes out fully opaque.
  for (int i = 0; i < width * height; ++i) image.data()[i].a = 255;
  return image;
}

}  // namespace frontend
