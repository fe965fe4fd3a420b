#include <gtest/gtest.h>

#include "engine/audio/recording_audio_device.h"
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

TEST(OpenAudio, UnreadableDataFallsBackToSilence) {
  std::unique_ptr<engine::AudioDevice> device = OpenAudio("/nonexistent");
  EXPECT_TRUE(dynamic_cast<engine::RecordingAudioDevice*>(device.get()));
}

}  // namespace
}  // namespace frontend
