#include "frontend/sdl/game_window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/frame_log.h"
#include "frontend/sdl/frame_overlay.h"
#include "frontend/sdl/gamepad_input.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/icon_painter.h"
#include "frontend/sdl/pointer_input.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/sdl_audio_device.h"
#include "frontend/sdl/watch_bar.h"
#ifdef __EMSCRIPTEN__
#include "frontend/sdl/browser/browser_page.h"
#endif

namespace frontend {
namespace {

constexpr int kMinWindowSize = 320;
constexpr int kWindowIconPixels = 64;
// Each picture, until the sharpest sprite pictures are all painted, this long is spent painting
// them where no other core does (a browser).
constexpr double kPaintSecondsPerPicture = 0.006;
// The frame-time overlay's text: its size in points and its distance from the corner in pixels.
constexpr float kOverlayPixels = 15;
constexpr float kOverlayMargin = 8;

bool EnvironmentSet(const char* name) {
  // A variable that is set but empty counts as not set.
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL falls back to its offscreen or dummy video driver when there is no display; those count as
// a display only when asked for by name (SDL_VIDEODRIVER, as tests do).
// A browser paces the loop itself and has no sleep that gives it control back: there, never wait.
void RestWhileMinimized() {
#ifndef __EMSCRIPTEN__
  constexpr Uint32 kMinimizedDelayMs = 50;
  SDL_Delay(kMinimizedDelayMs);
#endif
}

void RestBetweenPictures() {
#ifndef __EMSCRIPTEN__
  SDL_Delay(1);
#endif
}

// A browser shows each picture at its own display's pace.
#ifdef __EMSCRIPTEN__
constexpr Uint32 kPresentVsync = 0;
#else
constexpr Uint32 kPresentVsync = SDL_RENDERER_PRESENTVSYNC;
#endif

bool DisplayAvailable() {
  // The driver name is null until SDL's video is initialised, and a string_view must not be made
  // from null.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return (driver != "offscreen" && driver != "dummy") || EnvironmentSet("SDL_VIDEODRIVER");
}

void SayNoDisplay(const char* why) {
  std::fprintf(stderr, "shardkeep: no display available (%s); use --headless to run without a window\n", why);
}

// In a browser, the page has the size of its tab, and fullscreen needs the player's gesture.
bool StartsFullscreen(engine::Settings& settings) {
#ifdef __EMSCRIPTEN__
  (void)settings;
  return false;
#else
  return settings.On(engine::settings::kFullscreen);
#endif
}

// Turns a whole percentage into a factor: 80 becomes 0.8.
float Percent(engine::Settings& settings, const engine::Setting& setting) {
  return static_cast<float>(settings.Get(setting)) / 100.0f;
}

}  // namespace

// Everything the loop needs, torn down in reverse order before SDL's video subsystem.
struct GameWindow::Devices {
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, SDL_DestroyRenderer};
  // Outlives the scene renderer, which draws from it.
  std::unique_ptr<Artwork> artwork;
  std::unique_ptr<GlyphCache> glyphs;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<GamepadInput> gamepads;
  std::unique_ptr<FrameOverlay> overlay;
  std::unique_ptr<FrameLog> frameLog;
  bool vsync = false;
};

bool GameWindow::DisplayNamed() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  if (EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("SDL_VIDEODRIVER")) return true;
  SayNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
  return false;
#endif
}

int GameWindow::Run(const std::function<bool()>& afterStep) {
  // With these two hints off, SDL makes no mouse events out of touches and no touches out of mouse
  // events; otherwise one press could arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!DisplayNamed()) return 2;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    SayNoDisplay(SDL_GetError());
    return 2;
  }
  // The driver that SDL picked is known only after the initialisation, so this check comes second;
  // the code stays 2 when it fails.
  int code = 2;
  if (DisplayAvailable()) code = RunWithVideo(afterStep);
  else SayNoDisplay("no X11 or Wayland display to open a window on");
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  return code;
}

int GameWindow::RunWithVideo(const std::function<bool()>& afterStep) {
  std::vector<std::string> errors;
  Devices devices;
  // The first picture comes before the sharpest sprite pictures, which follow within seconds;
  // all at the detail of the window as it was left (the first picture tells if it differs).
  const float storedHeight = static_cast<float>(std::max(engine_.store().GetInt(kHeightKey, kDefaultHeight), kMinWindowSize));
  devices.artwork = std::make_unique<Artwork>(options_.dataDir / "sprites.json", errors,
                                              engine_.settings().On(engine::settings::kColourBlindPalette),
                                              SheetPainting::SharpestLater, Display(storedHeight));
  for (const std::string& error : errors) std::fprintf(stderr, "shardkeep: %s\n", error.c_str());
  if (!errors.empty()) return 1;
  if (int code = Open(devices, *devices.artwork); code != 0) return code;
  int code = Loop(devices, afterStep);
  if (sizeUnsaved_) RememberSize(devices.window.get());
  return code;
}

int GameWindow::Open(Devices& devices, const Artwork& artwork) {
  engine::KeyValueStore& store = engine_.store();
  bool fullscreen = StartsFullscreen(engine_.settings());
  int width = std::max(store.GetInt(kWidthKey, kDefaultWidth), kMinWindowSize);
  int height = std::max(store.GetInt(kHeightKey, kDefaultHeight), kMinWindowSize);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  devices.window.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!devices.window) {
    SayNoDisplay(SDL_GetError());
    return 2;
  }
  SDL_SetWindowMinimumSize(devices.window.get(), kMinWindowSize, kMinWindowSize);
  SetIcon(devices.window.get(), artwork.book());
  devices.renderer.reset(SDL_CreateRenderer(devices.window.get(), -1, SDL_RENDERER_ACCELERATED | (engine_.settings().On(engine::settings::kVsync) ? kPresentVsync : 0)));
  if (!devices.renderer) devices.renderer.reset(SDL_CreateRenderer(devices.window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (devices.renderer) {
    SDL_RendererInfo info{};
    devices.vsync = SDL_GetRendererInfo(devices.renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    devices.glyphs = std::make_unique<GlyphCache>(FontLocator::Find());
    devices.scene = std::make_unique<SceneRenderer>(devices.renderer.get(), artwork.book(), artwork.sheet(), *devices.glyphs);
  }
  if (!devices.scene || !devices.scene->ready()) {
    std::fprintf(stderr, "shardkeep: cannot draw in the window (%s)\n", SDL_GetError());
    return 1;
  }
  devices.overlay = std::make_unique<FrameOverlay>(engine_.store());
  if (options_.frameLog) devices.frameLog = std::make_unique<FrameLog>(*options_.frameLog);
  devices.gamepads = std::make_unique<GamepadInput>();
  return 0;
}

// The icon is optional: a failure here is logged at most and never stops the window from opening.
void GameWindow::SetIcon(SDL_Window* window, const SpriteBook& book) const {
  if (options_.iconSprite.empty()) return;
  std::string error;
  std::optional<RgbaImage> icon = IconPainter::Paint(book, options_.iconSprite, kWindowIconPixels, error);
  if (!icon) {
    engine::Log::Write("the window has no icon: " + error);
    return;
  }
  // The surface borrows the icon's pixels, so `icon` must outlive it. A row takes four bytes per
  // pixel, 256 for a width of 64. SDL keeps its own copy for the window, so the surface can be
  // freed right after.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->data(), icon->width(), icon->height(), 32,
                                                            icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// What the loop keeps from one picture to the next.
struct GameWindow::LoopState {
  Devices& devices;
  const std::function<bool()>& afterStep;
  PointerInput pointers;
  engine::FrameClock clock;
  double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  double startedAt = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
};

int GameWindow::Loop(Devices& devices, const std::function<bool()>& afterStep) {
  LoopState loop{devices, afterStep, PointerInput(options_.touch), {}};
#ifdef __EMSCRIPTEN__
  // The browser calls each picture from its animation frames; this returns to it for good.
  BrowserPage::RunEachAnimationFrame([this, &loop](PictureTiming& timing) { return Picture(loop, timing); }, engine_);
#else
  for (PictureTiming timing; Picture(loop, timing);) {
  }
#endif
  return WriteFrameLog(devices);
}

int GameWindow::WriteFrameLog(const Devices& devices) const {
  std::string error;
  if (!devices.frameLog || devices.frameLog->Write(error)) return 0;
  std::fprintf(stderr, "shardkeep: %s\n", error.c_str());
  return 1;
}

bool GameWindow::Picture(LoopState& loop, PictureTiming& timing) {
  Devices& devices = loop.devices;
  SDL_Window* window = devices.window.get();
  Playback* playback = options_.playback;
  const bool watching = playback && playback->active;
  FitLetterbox(devices, watching);
  int pixelW = 0, pixelH = 0, pointW = 0, pointH = 0;
  SDL_GetRendererOutputSize(devices.renderer.get(), &pixelW, &pixelH);
  SDL_GetWindowSize(window, &pointW, &pointH);
  engine::Vec2 viewport{static_cast<float>(pixelW), static_cast<float>(pixelH)};
  engine::Vec2 pixelsPerPoint{pointW > 0 ? viewport.x / static_cast<float>(pointW) : 1, pointH > 0 ? viewport.y / static_cast<float>(pointH) : 1};
  // SDL hands events over in the letterbox's own pixels.
  if (watching) {
    viewport = engine_.viewport();
    pixelsPerPoint = {1, 1};
  }
  if (!HandleEvents(devices, loop.pointers, viewport, pixelsPerPoint)) return false;
  if (sizeUnsaved_ && SDL_GetTicks() - resizedAt_ > kResizeSettleMs) RememberSize(window);

  if (!watching) engine_.SetViewport(viewport, pixelsPerPoint.y);
  FitArtworkDetail(devices, viewport.y);
  auto now = [&loop] { return static_cast<double>(SDL_GetPerformanceCounter()) / loop.ticksPerSecond; };
  double stepsStart = now();
  int steps = loop.clock.StepsDue(stepsStart) * (watching ? playback->speed : 1);
  for (int i = 0; i < steps; ++i) {
    engine_.Step();
    devices.overlay->CountStep(engine_.lastStepTimings());
    if (!loop.afterStep()) return false;
  }
  double drawStart = now();
  timing.steps = steps;
  timing.stepSeconds = drawStart - stepsStart;
  ApplySettings(devices);
  SDL_ShowCursor(engine_.input().cursorVisible || watching ? SDL_ENABLE : SDL_DISABLE);

  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) {
    RestWhileMinimized();
    return true;
  }
  // A step may have begun or ended the watch.
  const bool watchingNow = playback && playback->active;
  if (watchingNow != watching) return true;
  devices.scene->Draw(engine_.world(), viewport);
  if (watching) WatchBar::Draw(*devices.scene, viewport, *playback);
  if (devices.overlay->visible())
    devices.scene->DrawScreenText(devices.overlay->text(), {kOverlayMargin, kOverlayMargin}, kOverlayPixels * pixelsPerPoint.y);
  const double presentStart = now();
  SDL_RenderPresent(devices.renderer.get());
  const double presentEnd = now();
  // After the picture is shown: the first one waits for nothing more.
  PaintMoreSprites(devices);
  double drawEnd = now();
  if (devices.frameLog)
    devices.frameLog->Add({presentEnd - loop.startedAt, steps, timing.stepSeconds, presentStart - drawStart, presentEnd - presentStart,
                           options_.crowd ? options_.crowd() : 0});
  timing.drawSeconds = drawEnd - drawStart;
  devices.overlay->CountPicture(
      {timing.drawSeconds, devices.scene->lastStats().drawCalls, engine_.world().objectCount(), engine_.physics().colliderCount()}, drawEnd);
  // Without vsync, don't spin drawing the same step again and again.
  if (!devices.vsync && steps == 0) RestBetweenPictures();
  if (uneven_) SDL_Delay(static_cast<Uint32>(uneven_->NextPauseMs()));
  return true;
}

void GameWindow::PaintMoreSprites(Devices& devices) {
  sheetChanges_.clear();
  const std::vector<SheetWant> wanted = devices.scene->TakeWantedSprites();
  if (spritePixelsDropped_) {
    // Sprites shown sharper than painted (a close-up): a slice of each picture paints them.
    if (wanted.empty()) return;
    devices.artwork->Sharpen(wanted, kPaintSecondsPerPicture, sheetChanges_);
    devices.scene->RefreshSprites(sheetChanges_);
    devices.artwork->DropPagePixels();
    return;
  }
  const bool complete = devices.artwork->PaintMore(kPaintSecondsPerPicture, sheetChanges_);
  devices.scene->RefreshSprites(sheetChanges_);
  if (!complete) return;
  // Everything is on the textures: the copy in memory goes (a repaint makes a new one).
  devices.artwork->DropPagePixels();
  spritePixelsDropped_ = true;
}

DisplaySize GameWindow::Display(float pixelHeight) const {
  return {pixelHeight, Percent(engine_.settings(), engine::settings::kInterfaceScale)};
}

void GameWindow::FitArtworkDetail(Devices& devices, float pixelHeight) {
  // Not while the window is being resized: once it has settled.
  if (sizeUnsaved_ || repaintRefused_) return;
  const float wanted = ArtworkDetail::For(Display(pixelHeight), devices.artwork->book().fullDetailHeight());
  if (ArtworkDetail::WorthRepainting(devices.artwork->detail(), wanted)) Repaint(devices, devices.artwork->colourBlind(), pixelHeight);
}

// Has SDL scale the recording's picture into the window with its proportions kept: 1280x720 in a
// window of 1920x1200 becomes 1920x1080 with bars of 60 pixels above and below. A size of 0 by 0
// turns the scaling off again.
void GameWindow::FitLetterbox(Devices& devices, bool watching) {
  const engine::Vec2 wanted = watching ? engine_.viewport() : engine::Vec2{0, 0};
  if (wanted.x == letterbox_.x && wanted.y == letterbox_.y) return;
  // The watcher starts with nothing held.
  if (watching && letterbox_.x == 0) watcher_.ReleaseHeld();
  letterbox_ = wanted;
  SDL_RenderSetLogicalSize(devices.renderer.get(), static_cast<int>(wanted.x), static_cast<int>(wanted.y));
}

bool GameWindow::HandleEvents(Devices& devices, PointerInput& pointers, engine::Vec2 viewport, engine::Vec2 pixelsPerPoint) {
  Playback* playback = options_.playback;
  const bool watching = playback && playback->active;
  engine::InputState& input = watching ? watcher_ : engine_.input();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) return false;
    bool pressed = event.type == SDL_KEYDOWN && !event.key.repeat;
    if (pressed && event.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen(devices.window.get());
    if (pressed && event.key.keysym.scancode == SDL_SCANCODE_F3) devices.overlay->Toggle();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      pointers.ReleaseAll(input);
      input.PushFocusLost();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      resizedAt_ = SDL_GetTicks();
      sizeUnsaved_ = true;
    }
    pointers.Handle(event, input, viewport, pixelsPerPoint);
    devices.gamepads->Handle(event, input);
  }
  devices.gamepads->Update(input, options_.moveJoystick, options_.shootJoystick);
  if (watching) {
    watcher_.BeginFrame(0);
    WatchBar::Apply(watcher_, viewport, *playback);
    if (playback->finished && PressedAButtonOfTheRun(viewport)) playback->stopAsked = true;
  }
  if (std::optional<engine::InputState::Rumble> rumble = engine_.input().TakeRumble(); rumble && engine_.settings().On(engine::settings::kRumble))
    devices.gamepads->Rumble(rumble->strength, rumble->seconds);
  return true;
}

bool GameWindow::PressedAButtonOfTheRun(engine::Vec2 viewport) const {
  const engine::Camera* camera = engine::Camera::main(engine_.world());
  if (!camera) return false;
  auto onAButton = [&](engine::Vec2 pixels) {
    if (WatchBar::At(viewport, pixels) != WatchBar::Control::None) return false;
    return dynamic_cast<engine::Button*>(engine_.ui().HitTest(camera->ScreenToWorld(pixels, viewport).xy())) != nullptr;
  };
  if (watcher_.GetMouseButtonDown(0) && onAButton(watcher_.MouseScreen())) return true;
  for (const engine::Pointer& pointer : watcher_.Pointers())
    if (pointer.wentDown && onAButton(pointer.position)) return true;
  return false;
}

void GameWindow::ToggleFullscreen(SDL_Window* window) {
  bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // The setting follows only when SDL made the switch, so ApplySettings later finds both in
  // agreement and doesn't switch back.
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
    engine_.settings().Set(engine::settings::kFullscreen, fullscreen ? 0 : 1);
}

void GameWindow::ApplySettings(Devices& devices) {
  engine::Settings& settings = engine_.settings();
  if (appliedSettings_ == settings.changes()) return;
  appliedSettings_ = settings.changes();
  ApplyVolumes();
#ifndef __EMSCRIPTEN__
  SDL_Window* window = devices.window.get();
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (fullscreen != settings.On(engine::settings::kFullscreen))
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  const bool vsync = settings.On(engine::settings::kVsync);
  if (vsync != devices.vsync && SDL_RenderSetVSync(devices.renderer.get(), vsync ? 1 : 0) == 0) devices.vsync = vsync;
#endif
  if (settings.On(engine::settings::kColourBlindPalette) != devices.artwork->colourBlind()) {
    int pixelW = 0, pixelH = 0;
    SDL_GetRendererOutputSize(devices.renderer.get(), &pixelW, &pixelH);
    Repaint(devices, !devices.artwork->colourBlind(), static_cast<float>(pixelH));
  }
}

void GameWindow::Repaint(Devices& devices, bool colourBlind, float pixelHeight) {
  std::vector<std::string> errors;
  auto artwork = std::make_unique<Artwork>(options_.dataDir / "sprites.json", errors, colourBlind,
                                           SheetPainting::SharpestLater, Display(pixelHeight));
  if (!errors.empty()) {
    engine::Log::Write("the sprites are not painted again: " + errors.front());
    // Not asked again for the same window.
    repaintRefused_ = true;
    return;
  }
  devices.scene.reset();
  devices.artwork = std::move(artwork);
  spritePixelsDropped_ = false;
  devices.scene = std::make_unique<SceneRenderer>(devices.renderer.get(), devices.artwork->book(), devices.artwork->sheet(), *devices.glyphs);
}

void GameWindow::RememberSize(SDL_Window* window) {
  // Cleared before the early return as well, or a fullscreen window would come back here at every
  // picture.
  sizeUnsaved_ = false;
  // A fullscreen window's size is the screen's, not the one to come back to.
  if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  engine::KeyValueStore& store = engine_.store();
  // Writes only a side that differs, so an unchanged size leaves the store alone.
  if (store.GetInt(kWidthKey, kDefaultWidth) != width) store.SetInt(kWidthKey, width);
  if (store.GetInt(kHeightKey, kDefaultHeight) != height) store.SetInt(kHeightKey, height);
}

void GameWindow::ApplyVolumes() {
  // Only the SDL mixer has volumes to set; with the silent device there is nothing to do.
  auto* device = dynamic_cast<SdlAudioDevice*>(&engine_.audio());
  if (!device) return;
  engine::Settings& settings = engine_.settings();
  device->SetBusVolumes({Percent(settings, engine::settings::kMasterVolume), Percent(settings, engine::settings::kMusicVolume),
                         Percent(settings, engine::settings::kEffectsVolume)});
}

}  // namespace frontend
