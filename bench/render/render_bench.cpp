// Drawing speed of a late-game-sized scene in a real window: 5,000 enemies, 10,000 bullets and
// 300 damage numbers at 1280 × 720 through SDL's OpenGL renderer (under Xvfb that is Mesa's CPU
// renderer, the worst case a player meets without a GPU), or through SDL's software renderer
// into memory, as screenshots draw. Runs a fixed number of frames and prints frames per second
// and milliseconds per frame, split into building the geometry and SDL's submit (the geometry
// calls and the present). Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" render_bench [--renderer opengl|software] [--frames N]
//       [--enemies N] [--bullets N] [--numbers N] [--spread VIEWS] [--png FILE (software renderer)]

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/render/stress_scene.h"
#include "engine/engine.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/frame_overlay.h"
#include "frontend/sdl/png_writer.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/scene_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 30;

struct Options {
  std::string renderer = "opengl";
  std::string png;  // software renderer: the last picture, to look at
  int frames = 300;
  bench::StressCounts counts;
};

bool ReadInt(const char* text, int& out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 10'000'000) return false;
  out = static_cast<int>(value);
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = value != nullptr;
    if (option == "--renderer" && ok) {
      options.renderer = value;
      ok = options.renderer == "opengl" || options.renderer == "opengles2" || options.renderer == "software";
    } else if (option == "--frames" && ok) {
      ok = ReadInt(value, options.frames) && options.frames > 0;
    } else if (option == "--enemies" && ok) {
      ok = ReadInt(value, options.counts.enemies);
    } else if (option == "--bullets" && ok) {
      ok = ReadInt(value, options.counts.bullets);
    } else if (option == "--numbers" && ok) {
      ok = ReadInt(value, options.counts.numbers);
    } else if (option == "--png" && ok) {
      options.png = value;
    } else if (option == "--spread" && ok) {
      options.counts.enemySpread = std::strtof(value, nullptr);
      ok = options.counts.enemySpread >= 1 && options.counts.enemySpread <= 100;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "render_bench: bad option '%s'%s%s (see the head of render_bench.cpp)\n", argv[i],
                   value ? " with value " : "", value ? value : "");
      return false;
    }
    ++i;
  }
  return true;
}

// Processor time of the whole process, every thread (the CPU renderer draws on many).
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// The window with an accelerated renderer of the asked driver, or a surface with the software
// renderer.
struct Target {
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, SDL_DestroyRenderer};
};

bool Open(const Options& options, Target& target) {
  if (options.renderer == "software") {
    target.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (target.surface) target.renderer.reset(SDL_CreateSoftwareRenderer(target.surface.get()));
    return target.renderer != nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderer.c_str());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  target.window.reset(SDL_CreateWindow("render_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
  if (target.window) target.renderer.reset(SDL_CreateRenderer(target.window.get(), -1, SDL_RENDERER_ACCELERATED));
  return target.renderer != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  Target target;
  if (!Open(options, target)) {
    std::fprintf(stderr, "render_bench: cannot open the %s renderer: %s (under Xvfb: xvfb-run -a render_bench)\n",
                 options.renderer.c_str(), SDL_GetError());
    return 2;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(target.renderer.get(), &info);

  std::vector<std::string> errors;
  frontend::Artwork artwork(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);
  for (const std::string& error : errors) std::fprintf(stderr, "render_bench: %s\n", error.c_str());
  if (!errors.empty()) return 1;
  engine::Engine engine;
  bench::StressScene scene(engine, options.counts);
  frontend::GlyphCache glyphs(frontend::FontLocator::Find());
  frontend::SceneRenderer renderer(target.renderer.get(), artwork.book(), artwork.sheet(), glyphs);
  if (!renderer.ready()) {
    std::fprintf(stderr, "render_bench: cannot make the sprite textures: %s\n", SDL_GetError());
    return 1;
  }

  // The frame-time overlay is drawn as in the game, fed with the drawing's own figures.
  frontend::FrameOverlay overlay(engine.store());
  if (!overlay.visible()) overlay.Toggle();
  const engine::Vec2 viewport{kWidth, kHeight};
  double geometry = 0, submit = 0;
  Uint64 start = 0;
  double processorStart = 0;
  for (int frame = 0; frame < kWarmUpFrames + options.frames; ++frame) {
    if (frame == kWarmUpFrames) geometry = submit = 0, start = SDL_GetPerformanceCounter(), processorStart = ProcessorSeconds();
    scene.Advance();
    Uint64 before = SDL_GetPerformanceCounter();
    renderer.Draw(engine.world(), viewport);
    renderer.DrawScreenText(overlay.text(), {8, 8}, 15);
    Uint64 drawn = SDL_GetPerformanceCounter();
    if (target.window) SDL_RenderPresent(target.renderer.get());
    else SDL_RenderFlush(target.renderer.get());
    Uint64 shown = SDL_GetPerformanceCounter();
    double inSdl = renderer.lastStats().submitSeconds;
    geometry += Seconds(drawn - before) - inSdl;
    submit += inSdl + Seconds(shown - drawn);
    overlay.CountPicture({Seconds(shown - before), renderer.lastStats().drawCalls, engine.world().objectCount(), 0}, Seconds(shown));
  }
  double elapsed = Seconds(SDL_GetPerformanceCounter() - start);
  double processor = ProcessorSeconds() - processorStart;
  double frames = options.frames;
  frontend::SceneRenderer::Stats stats = renderer.lastStats();
  std::printf(
      "render_bench %s (%s) %dx%d, %d enemies over %.1f views, %d bullets, %d numbers, %d frames:\n"
      "  %.1f fps; ms per frame: %.2f geometry + %.2f submit = %.2f drawing (%.2f with the scene's moves);"
      " %d sprites drawn (%d pieces hidden under opaque ones), %d texts, %d draw calls; %.1f ms of processor time per"
      " frame over all threads\n"
      "  %.1f Mpixel drawn per frame (%.1f Mpixel hidden)\n",
      options.renderer.c_str(), info.name, kWidth, kHeight, options.counts.enemies, options.counts.enemySpread,
      options.counts.bullets, options.counts.numbers, options.frames, frames / elapsed, 1000 * geometry / frames,
      1000 * submit / frames, 1000 * (geometry + submit) / frames, 1000 * elapsed / frames, stats.worldSprites,
      stats.hiddenPieces, stats.texts, stats.drawCalls, 1000 * processor / frames, stats.pixelsDrawn / 1e6,
      stats.pixelsHidden / 1e6);
  if (!options.png.empty() && target.surface) {
    frontend::RgbaImage picture(kWidth, kHeight);
    SDL_RenderReadPixels(target.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.data(), kWidth * 4);
    for (int i = 0; i < kWidth * kHeight; ++i) picture.data()[i].a = 255;
    std::string error;
    if (!frontend::PngWriter::Write(picture, options.png, error)) std::fprintf(stderr, "render_bench: %s\n", error.c_str());
  }
  return 0;
}
