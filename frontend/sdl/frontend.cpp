/*
 * Joins the engine to the SDL frontend through free functions for pictures, recipe checks, the
 * window and sound. The recipe loaders add their problems to a list, and each caller treats it
 * differently: a screenshot fails with them, the check hands them back, and audio logs them and
 * falls back to silence.
 */
#include "frontend/sdl/frontend.h"

#include "engine/audio/silent_audio_device.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/game_window.h"
#include "frontend/sdl/png_writer.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/sdl/sdl_audio_device.h"
#include "frontend/sdl/sound_book.h"
#include "frontend/sdl/sprite_book.h"

namespace frontend {
namespace {

// Puts one problem on each line, with no line break after the last; no errors give an empty
// string.
std::string JoinErrors(const std::vector<std::string>& errors) {
  std::string joined;
  for (const std::string& e : errors) joined += (joined.empty() ? "" : "\n") + e;
  return joined;
}

}  // namespace

bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& png,
                      engine::Vec2 size, std::string& error, std::vector<std::string>* layoutFaults) {
  std::vector<std::string> errors;
  // Painted at the detail a window of the picture's size would have.
  const float interfaceScale = static_cast<float>(engine.settings().Get(engine::settings::kInterfaceScale)) / 100.0f;
  Artwork artwork(dataDir / "sprites.json", errors, engine.settings().On(engine::settings::kColourBlindPalette),
                  SheetPainting::AllAtOnce, {size.y, interfaceScale});
  if (!errors.empty()) {
    error = JoinErrors(errors);
    return false;
  }
  LayoutAudit audit({size.x, size.y});
  RgbaImage image = Screenshot::Render(engine, artwork, static_cast<int>(size.x), static_cast<int>(size.y), error,
                                       layoutFaults ? &audit : nullptr);
  // Handed over before the result is judged, so the caller receives the audit's faults even when
  // the rendering or the writing fails.
  if (layoutFaults) *layoutFaults = audit.faults();
  // An empty image counts as failure, and then no file is written.
  return !image.empty() && PngWriter::Write(image, png, error);
}

// Both books add to one list of errors, sprites first. Names are gathered even when there are
// errors, so they are to be relied on as complete only when the returned list is empty.
std::vector<std::string> CheckRecipes(const std::filesystem::path& dataDir, engine::AssetNames& names) {
  std::vector<std::string> errors;
  SpriteBook sprites = SpriteBook::Load(dataDir / "sprites.json", errors);
  for (const SpriteRecipe& sprite : sprites.sprites()) names.Add(engine::AssetKind::Sprite, sprite.name);
  // Only the plain name is added here, so data that uses an alias passes as naming a sprite.
  for (const auto& [plain, first] : sprites.aliases()) names.Add(engine::AssetKind::Sprite, plain);
  for (const BurstRecipe& burst : sprites.bursts()) names.Add(engine::AssetKind::Sprite, burst.name);
  SoundBook sounds = SoundBook::Load(dataDir / "sounds.json", errors);
  for (const SoundRecipe& sound : sounds.sounds()) names.Add(engine::AssetKind::Sound, sound.name);
  return errors;
}

bool DisplayNamed() { return GameWindow::DisplayNamed(); }

int RunWindow(engine::Engine& engine, const WindowOptions& options, const std::function<bool()>& afterStep) {
  return GameWindow(engine, options).Run(afterStep);
}

std::unique_ptr<engine::AudioDevice> OpenAudio(const std::filesystem::path& dataDir) {
  std::vector<std::string> errors;
  SoundBook book = SoundBook::Load(dataDir / "sounds.json", errors);
  for (const std::string& e : errors) engine::Log::Write(e);
  std::string error;
  // The device is tried only with a cleanly read book. After data errors, error stays empty, so
  // the line about a missing device is not logged on top of them.
  if (errors.empty())
    if (std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(book, error)) return device;
  if (!error.empty()) engine::Log::Write("no audio device (" + error + "); the game runs silent");
  return std::make_unique<engine::SilentAudioDevice>();
}

void HushEffects(engine::AudioDevice& device, bool hushed) {
  // Any other device, such as the silent one, fails the cast and is left alone, so callers need
  // not know which one OpenAudio gave them.
  if (auto* sdl = dynamic_cast<SdlAudioDevice*>(&device)) sdl->SetEffectsHushed(hushed);
}

}  // namespace frontend
