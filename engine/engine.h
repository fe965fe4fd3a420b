#pragma once
// The engine: owns the scene and every system, and runs one frame at a time.
//
// Order of one frame (Step):
//  1. time: unscaled dt, scaled dt = unscaled × time scale;
//  2. input: queued events become this frame's state; pointers drive buttons and joysticks, keys
//     and gamepad buttons move the focus and press shortcuts; the Canvas is laid out;
//  3. physics, only while the scaled dt is above 0: rigid bodies move, trigger contacts dispatch;
//  4. Start of every behaviour that is due;
//  5. Update of every enabled behaviour on an active object, in creation order;
//  6. sequences whose waits are over resume;
//  7. tweens advance; the Canvas is fitted to the camera;
//  8. the frame's destructions are carried out, then the actions queued for the frame's end
//     (a scene load).
// Drawing happens outside Step and only reads.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/key_value_store.h"
#include "engine/core/random.h"
#include "engine/core/type_context.h"
#include "engine/data/dump_sections.h"
#include "engine/input/input_state.h"
#include "engine/math/vector.h"
#include "engine/physics/trigger_system.h"
#include "engine/scene/world.h"
#include "engine/sequence/sequence_scheduler.h"
#include "engine/settings/settings.h"
#include "engine/time/step_timings.h"
#include "engine/time/time.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct EngineOptions {
  std::uint64_t seed = 1;
  // The key-value store's folder; empty keeps it in memory only.
  std::filesystem::path saveFolder;
  // The store only reads the folder: no lock, no repair, no write (a replay).
  bool saveFolderReadOnly = false;
  // Null: a recording device (no sound).
  std::unique_ptr<AudioDevice> audio;
  Vec2 viewport{1280, 720};
  // The player holds a touch device (or asked for its controls with --touch).
  bool touchControls = false;
  // Store keys, by prefix, that change what a run does besides the settings (the game's
  // permanent upgrades): a recording carries them with the settings and a replay plays under them.
  std::vector<std::string> recordedKeyPrefixes;
};

class Engine {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine made or stepped last, for the app and the frontend; game code reaches its engine
  // through its behaviour (engine()).
  static Engine& Current() { return *current_; }
  static Engine* CurrentOrNull() { return current_; }
  // Makes this engine the current one and its world the one handles resolve against. Step does
  // this first, so engines in one process may be stepped in turn.
  void MakeCurrent();

  void Step(float realDt = kFrameSeconds);

  World& world() { return world_; }
  SequenceScheduler& sequences() { return sequences_; }
  TweenSystem& tweens() { return tweens_; }
  TriggerSystem& physics() { return physics_; }
  UiSystem& ui() { return ui_; }
  InputState& input() { return input_; }
  AudioDevice& audio() { return *audio_; }
  KeyValueStore& store() { return store_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // Sections the game adds to this engine's dump.
  DumpSections& dumpSections() { return dumpSections_; }
  // What lives as long as this engine, by type (the game's trial characters).
  TypeContext& context() { return context_; }
  // The player's settings, kept in the store.
  Settings& settings() { return settings_; }
  // The game's rules draw from `random`; cosmetic effects from `cosmeticRandom`, so that drawing
  // more or fewer particles never changes a run.
  Random& random() { return random_; }
  Random& cosmeticRandom() { return cosmeticRandom_; }
  // Both streams start afresh from `seed`, as they do when the engine is made.
  void Reseed(std::uint64_t seed);

  // The window's size in pixels; the frontend keeps it current.
  Vec2 viewport() const { return viewport_; }
  // How many of them make one of the screen's points (a CSS pixel on a web page): more than one
  // on a dense screen, where the interface grows to stay readable (see Canvas::readableHeight).
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  // A change is told to the input's listeners, since screen positions and the interface's layout
  // are read against them.
  void SetViewport(Vec2 pixels, float pixelsPerPoint = 1);
  bool touchControls() const { return touchControls_; }
  void SetTouchControls(bool touch) { touchControls_ = touch; }
  // The settings' prefix and the options' recordedKeyPrefixes.
  const std::vector<std::string>& recordedKeyPrefixes() const { return recordedKeyPrefixes_; }
  bool Recorded(std::string_view key) const;
  // The mouse in world coordinates through the main camera (z = 0).
  Vec3 MouseWorld() const;

  // How long each phase of the last step took.
  const StepTimings& lastStepTimings() const { return timings_; }

  // Runs after the frame's destructions (scene loads ask for this).
  void AtEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }
  // Empties the scene and every system's state; the time scale and the store survive.
  void ClearScene();

 private:
  static inline Engine* current_ = nullptr;

  // Hands the settings the engine applies itself (the interface scale) to their systems, after a
  // change only.
  void ApplySettings();

  // Declared before the world, so that the scene is torn down while they still exist.
  SequenceScheduler sequences_;
  TweenSystem tweens_;
  TriggerSystem physics_;
  UiSystem ui_;
  InputState input_;
  std::unique_ptr<AudioDevice> audio_;
  KeyValueStore store_;
  Settings settings_{store_};
  Random random_;
  Random cosmeticRandom_;
  Vec2 viewport_;
  float pixelsPerPoint_ = 1;
  bool touchControls_;
  std::vector<std::string> recordedKeyPrefixes_;
  std::vector<std::function<void()>> endOfFrame_;
  StepTimings timings_;
  std::uint64_t appliedSettings_ = ~std::uint64_t{0};
  Time time_;
  DumpSections dumpSections_;
  TypeContext context_;
  World world_{this};
};

}  // namespace engine
