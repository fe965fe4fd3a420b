#pragma once
// The game's window and its loop: events become input, real time becomes fixed engine steps
// (at most FrameClock::kMaxStepsPerPicture per picture), then the scene is drawn and shown.
// The window's size lives in the store; fullscreen, vsync and the volumes are the player's
// settings (engine/settings), applied at once when they change. F11 toggles fullscreen.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_fwd.h"
#include "engine/input/input_state.h"
#include "engine/math/vector.h"
#include "frontend/sdl/artwork_detail.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/sprite_sheet.h"
#include "frontend/sdl/uneven_pictures.h"

namespace frontend {

class Artwork;
class PointerInput;
class SpriteBook;

// How long one picture's engine steps and drawing took (the page reports it in a browser).
struct PictureTiming {
  int steps = 0;
  double stepSeconds = 0;
  double drawSeconds = 0;
};

class GameWindow {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr std::string_view kWidthKey = "window.width";
  static constexpr std::string_view kHeightKey = "window.height";
  // Window sizes are written to the store once resizing has paused this long.
  static constexpr Uint32 kResizeSettleMs = 500;

  GameWindow(engine::Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {
    if (options.unevenPicturesSeed) uneven_.emplace(*options.unevenPicturesSeed);
  }

  // See DisplayNamed in frontend.h.
  static bool DisplayNamed();

  // See RunWindow.
  int Run(const std::function<bool()>& afterStep);

 private:
  struct Devices;
  struct LoopState;
  // Past the display check: reads the art, opens the window, runs the loop.
  int RunWithVideo(const std::function<bool()>& afterStep);
  // The window, its renderer, text and gamepads; an exit code when one cannot be had.
  int Open(Devices& devices, const Artwork& artwork);
  int Loop(Devices& devices, const std::function<bool()>& afterStep);
  // The frame log, when asked for, once the loop is over: 0, or 1 after saying why it failed.
  int WriteFrameLog(const Devices& devices) const;
  // Handles the events, runs the steps that are due and draws; false once the game is over.
  bool Picture(LoopState& loop, PictureTiming& timing);
  // This picture's events into input, fullscreen, pause and resizing; false once asked to quit.
  bool HandleEvents(Devices& devices, PointerInput& pointers, engine::Vec2 viewport, engine::Vec2 pixelsPerPoint);
  // Paints the options' icon sprite onto the window's title bar and task switcher entry.
  void SetIcon(SDL_Window* window, const SpriteBook& book) const;
  // Once a watched recording has played out, the run's own buttons (its end panel's Play again,
  // Menu...) cannot act on a run that is not the player's: a press on one ends the watch, back
  // to where it was asked from.
  bool PressedAButtonOfTheRun(engine::Vec2 viewport) const;
  void ToggleFullscreen(SDL_Window* window);
  void RememberSize(SDL_Window* window);
  // While a replay is watched: the picture drawn at the engine's viewport (letterboxed), else at
  // the window's own size.
  void FitLetterbox(Devices& devices, bool watching);
  // Puts the sprite pictures painted later on their textures (see SheetPainting::SharpestLater).
  void PaintMoreSprites(Devices& devices);
  // Volumes, fullscreen, vsync and the palette as the settings have them, after each change.
  void ApplySettings(Devices& devices);
  // Paints the sprites again, in the palette asked for, at the detail a window `pixelHeight` tall needs.
  void Repaint(Devices& devices, bool colourBlind, float pixelHeight);
  // What the artwork is shown on: a window `pixelHeight` tall at the player's interface scale.
  DisplaySize Display(float pixelHeight) const;
  // Paints the sprites again when the window, once settled, needs much more or much less detail.
  void FitArtworkDetail(Devices& devices, float pixelHeight);
  void ApplyVolumes();

  engine::Engine& engine_;
  const WindowOptions& options_;
  Uint32 resizedAt_ = 0;
  bool sizeUnsaved_ = false;
  std::vector<SheetChange> sheetChanges_;
  bool spritePixelsDropped_ = false;
  bool repaintRefused_ = false;
  std::uint64_t appliedSettings_ = ~std::uint64_t{0};
  // The player's input while a replay is watched: it drives the watch bar, never the engine.
  engine::InputState watcher_;
  engine::Vec2 letterbox_{0, 0};
  std::optional<UnevenPictures> uneven_;
};

}  // namespace frontend
