/*
 * Drives the systems through one frame in a fixed order and keeps the process-wide current engine
 * and world in step with each other. `Step` passes the scaled time to physics, both times to the
 * tweens and the real time to input and audio, so a time scale of 0 stops physics while input and
 * sound go on. Work queued by `AtEndOfFrame` runs last, when no update is under way.
 */
#include "engine/engine.h"

#include "engine/audio/recording_audio_device.h"
#include "engine/camera/camera.h"

namespace engine {
namespace {
// The cosmetic stream is seeded apart from the rules' stream.
constexpr std::uint64_t kCosmeticSeedOffset = 0x9e3779b97f4a7c15ull;
}  // namespace

bool Engine::Recorded(std::string_view key) const {
  for (const std::string& prefix : recordedKeyPrefixes_)
    if (key.starts_with(prefix)) return true;
  return false;
}

Engine::Engine(EngineOptions options)
    : audio_(options.audio ? std::move(options.audio) : std::make_unique<RecordingAudioDevice>()),
      store_(options.saveFolder, options.saveFolderReadOnly ? KeyValueStore::Access::kReadOnly : KeyValueStore::Access::kWrite),
      random_(options.seed),
      cosmeticRandom_(options.seed ^ kCosmeticSeedOffset),
      viewport_(options.viewport),
      touchControls_(options.touchControls),
      recordedKeyPrefixes_(std::move(options.recordedKeyPrefixes)) {
  recordedKeyPrefixes_.insert(recordedKeyPrefixes_.begin(), std::string(Settings::kKeyPrefix));
  MakeCurrent();
  input_.bindings().Load(settings_);
  input_.padBindings().Load(settings_);
}

void Engine::MakeCurrent() {
  current_ = this;
  World::SetCurrent(&world_);
}

void Engine::ApplySettings() {
  // `appliedSettings_` starts at the largest 64-bit value, so the first step differs from the
  // change count and applies the stored settings. The scale is a percentage: 150 becomes 1.5.
  if (settings_.changes() == appliedSettings_) return;
  appliedSettings_ = settings_.changes();
  ui_.SetInterfaceScale(static_cast<float>(settings_.Get(settings::kInterfaceScale)) / 100);
  ui_.SetFloatingJoysticks(settings_.On(settings::kFloatingSticks));
}

Engine::~Engine() {
  world_.Clear();
  // Another engine may have become current since; its pointers are left alone.
  if (World::Current() == &world_) World::SetCurrent(nullptr);
  if (current_ == this) current_ = nullptr;
}

void Engine::SetViewport(Vec2 pixels, float pixelsPerPoint) {
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(pixelsPerPoint > 0)) pixelsPerPoint = 1;
  if (pixels.x == viewport_.x && pixels.y == viewport_.y && pixelsPerPoint == pixelsPerPoint_) return;
  viewport_ = pixels;
  pixelsPerPoint_ = pixelsPerPoint;
  input_.NotifyViewport(pixels, pixelsPerPoint);
}

void Engine::Reseed(std::uint64_t seed) {
  random_.Seed(seed);
  // The same derivation as in the constructor, so reseeding with a seed gives the streams of an
  // engine made with it.
  cosmeticRandom_.Seed(seed ^ kCosmeticSeedOffset);
}

Vec3 Engine::MouseWorld() const {
  Camera* camera = Camera::main(world_);
  return camera ? camera->ScreenToWorld(input_.MouseScreen(), viewport_) : Vec3{};
}

void Engine::ClearScene() {
  world_.Clear();
  tweens_.Clear();
  physics_.Clear();
}

void Engine::Step(float realDt) {
  MakeCurrent();
  timings_.Begin();
  time_.BeginFrame(realDt);
  sequences_.SetClock(time_.time(), time_.unscaledTime(), time_.frameCount());

  input_.BeginFrame(realDt);
  ApplySettings();
  ui_.HandlePointers(input_, Camera::main(world_), viewport_);
  ui_.HandleNavigation(input_);
  // Laid out before any Start, so that a new interface element reads where it rests.
  ui_.FitCanvases(Camera::main(world_), viewport_, pixelsPerPoint_);
  timings_.End(StepPhase::Input);

  if (time_.dt() > 0) physics_.Step(world_, time_.dt());
  timings_.End(StepPhase::Physics);

  world_.RunStarts();
  timings_.End(StepPhase::Starts);
  world_.RunUpdates();
  timings_.End(StepPhase::Updates);
  sequences_.ResumeDue();
  timings_.End(StepPhase::Sequences);

  tweens_.Advance(time_.dt(), time_.unscaledDt());
  ui_.FitCanvases(Camera::main(world_), viewport_, pixelsPerPoint_);
  timings_.End(StepPhase::Tweens);

  world_.ProcessDestroys(time_.time());
  audio_->Advance(realDt);

  // Actions may queue more actions for the next frame.
  std::vector<std::function<void()>> actions;
  // Swapped out first, because an action that queues another would otherwise grow the vector being
  // looped over.
  actions.swap(endOfFrame_);
  for (auto& action : actions) action();
  // This phase also covers the audio and the queued actions, so a scene load shows up in its time.
  timings_.End(StepPhase::Destruction);
}

}  // namespace engine
