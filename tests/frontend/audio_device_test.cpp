#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/silent_audio_device.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/sdl_audio_device.h"

namespace frontend {
namespace {

// On SDL's dummy audio driver (sdl_test_environment.cpp): a device that plays into nothing.
TEST(OpenAudio, PlaysTheDataSoundsOnTheAudioDevice) {
  std::unique_ptr<engine::AudioDevice> device = OpenAudio(SHARDKEEP_DATA_DIR);
  ASSERT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get()));
  engine::VoiceId music = device->Play({"game_music", 1, 1, true, true});
  EXPECT_NE(music, 0u);
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_EQ(device->Play({"no such sound", 1, 1, false, false}), 0u);
  device->Stop(music);
  EXPECT_FALSE(device->IsPlaying(music));
}

// A fast-forward drops the short effects it sets off (they would all sound at once when it
// ends) and keeps the music and loops it starts; once it is over, effects play again.
TEST(OpenAudio, HushedEffectsAreDroppedWhileMusicAndLoopsPlay) {
  std::unique_ptr<engine::AudioDevice> device = OpenAudio(SHARDKEEP_DATA_DIR);
  HushEffects(*device, true);
  EXPECT_EQ(device->Play({"shot", 1, 1, false, false}), 0u);
  engine::VoiceId music = device->Play({"game_music", 1, 1, true, true});
  engine::VoiceId loop = device->Play({"shot", 1, 1, true, false});
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_TRUE(device->IsPlaying(loop));
  HushEffects(*device, false);
  EXPECT_NE(device->Play({"shot", 1, 1, false, false}), 0u);
  EXPECT_TRUE(device->IsPlaying(music));
}

// Without a sound card ALSA has lines of its own to say; the player sees only ours. (With a card,
// there is nothing to say either way.)
TEST(OpenAudio, ALSASaysNothingOnStandardError) {
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = chosen ? chosen : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  std::unique_ptr<engine::AudioDevice> device = OpenAudio(SHARDKEEP_DATA_DIR);
  device.reset();
  const std::string said = testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

TEST(OpenAudio, UnreadableDataFallsBackToSilence) {
  std::unique_ptr<engine::AudioDevice> device = OpenAudio("/nonexistent");
  EXPECT_TRUE(dynamic_cast<engine::SilentAudioDevice*>(device.get()));
}

}  // namespace
}  // namespace frontend
