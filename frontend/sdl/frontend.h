#pragma once
// The desktop frontend's entry points, called by the `shardkeep` executable.
//
//   engine::EngineOptions engineOptions;
//   engineOptions.audio = frontend::OpenAudio(dataDir);           // before the engine exists
//   engine::Engine engine(std::move(engineOptions));
//   ... load the scene ...
//   frontend::WindowOptions window;
//   window.dataDir = dataDir;
//   window.touch = touch;
//   return frontend::RunWindow(engine, window, [&] { return !quitAsked; });
//
//   // or, with or without a display, after stepping to the wanted frame:
//   frontend::RenderScreenshot(engine, dataDir, "shot.png", {1280, 720}, error);

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/data/asset_names.h"
#include "engine/engine_fwd.h"
#include "engine/math/vector.h"

namespace frontend {

// A recorded run being watched. The executable starts and ends it; while `active`, the window
// keeps the player's input away from the engine (it drives the watch bar instead), draws the
// picture at the engine's own viewport (the recording's window size), letterboxed, and runs
// `speed` fixed steps for every step real time owes.
struct Playback {
  static constexpr int kSpeeds[] = {1, 2, 4};
  bool active = false;
  int speed = 1;
  // The player asked to stop watching (Escape, the pad's B, the bar's Back).
  bool stopAsked = false;
  // Every recorded event has been played: the bar says so, and a press on one of the run's own
  // buttons (its end panel) stops watching as Back does.
  bool finished = false;
  std::string title = "Watching a replay";
  std::string finishedTitle = "End of the replay";
  // The bar's look: its panel, a speed button, the chosen speed.
  std::string panelSprite, buttonSprite, chosenSprite;
};

struct WindowOptions {
  std::filesystem::path dataDir;  // holds sprites.json and sounds.json
  // Touch controls on a desktop: the mouse acts as a finger (it drags the on-screen joysticks
  // and never counts as the mouse button).
  bool touch = false;
  // The game's names, handed over by the executable (the frontend knows no game of its own).
  std::string title;
  // The on-screen joysticks that a gamepad's left and right sticks drive, by object name (empty:
  // none).
  std::string moveJoystick;
  std::string shootJoystick;
  // The sprite painted as the window's icon (empty: the system's default icon).
  std::string iconSprite;
  // The watch of a recording, owned by the caller; null: the window never watches one.
  Playback* playback = nullptr;
  // For testing: after each shown picture the loop sleeps a seeded, uneven while (see
  // UnevenPictures), so that pictures come slowly and irregularly, several steps to one.
  std::optional<std::uint64_t> unevenPicturesSeed;
  // When set, each picture's figures are written there as CSV when the window closes (FrameLog),
  // with the count of `crowd` (called after each picture, when set) beside them.
  std::optional<std::filesystem::path> frameLog;
  std::function<int()> crowd;
};

// Opens the window and runs the game until the window is closed or `afterStep` (called after
// every engine step) returns false. The window's size and fullscreen state are kept in the
// engine's store; F11 toggles fullscreen. Returns the exit code: 0, or 2 after one line on
// standard error when no display is available, 1 when the art cannot be loaded.
int RunWindow(engine::Engine& engine, const WindowOptions& options, const std::function<bool()>& afterStep);

// False, after the same one line on standard error, when the environment names no display at
// all; callers check it before opening audio or loading anything.
bool DisplayNamed();

// Renders the engine's current state into a PNG of `size` pixels with SDL's software renderer,
// without a window or a display. The Canvas is fitted to `size` first (the engine's viewport is
// set to it). False with `error` set when it fails. With `layoutFaults`, it receives what of the
// interface does not fit the picture: text cut or too tall for its box, a box off the picture.
bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& png,
                      engine::Vec2 size, std::string& error, std::vector<std::string>* layoutFaults = nullptr);

// Every problem of the sprite and sound recipes of `dataDir`, each naming its file
// (".../sprites.json: sprite 'orb': ..."); empty when both read cleanly. `names` receives every
// sprite (frames and bursts too) and sound the recipes define, for the data check.
std::vector<std::string> CheckRecipes(const std::filesystem::path& dataDir, engine::AssetNames& names);

// The mixer on the system's audio device, playing the sounds of `dataDir`/sounds.json; when no
// audio device can be opened (or the data is unreadable, said on the log), a silent recording
// device, so the game runs on without sound.
std::unique_ptr<engine::AudioDevice> OpenAudio(const std::filesystem::path& dataDir);

// While hushed, a device from OpenAudio plays no one-shot effects (they are dropped, not put
// off); music and looping sounds play as always. For stepping the game faster than real time,
// when every effect would otherwise sound at once.
void HushEffects(engine::AudioDevice& device, bool hushed);

}  // namespace frontend
