/*
 * Feeds time by hand to a device that plays nothing audible, and checks that its voices still end
 * on schedule and are then dropped.
 */
#include "engine/audio/silent_audio_device.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SilentAudio, VoicesSoundForTheirTimeAndAreForgottenWhenTheyEnd) {
  SilentAudioDevice device;
  const VoiceId shot = device.Play({.sound = "shot", .volume = 1, .pitch = 2, .loop = false});
  const VoiceId music = device.Play({.sound = "music", .volume = 1, .pitch = 1, .loop = true});
  EXPECT_NE(shot, 0u);
  EXPECT_NE(shot, music);
  device.Advance(0.2f);
  EXPECT_TRUE(device.IsPlaying(shot));
  // 0.2 + 0.06 = 0.26 s, just past the 0.25 s that the shot lasts at pitch 2.
  device.Advance(0.06f);
  EXPECT_FALSE(device.IsPlaying(shot)) << "half a second at double pitch";
  device.Advance(100);
  EXPECT_TRUE(device.IsPlaying(music)) << "a loop plays until stopped";
  device.Stop(music);
  EXPECT_FALSE(device.IsPlaying(music));

  // An hour of shots keeps only those still sounding.
  for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
    device.Play({.sound = "shot", .volume = 1, .pitch = 1, .loop = false});
    device.Advance(1.0f / 60);
  }
  // One half-second shot per frame at 60 frames a second leaves 30 sounding; the 31st allows for
  // rounding in the summed time.
  EXPECT_LE(device.voiceCount(), 31u);
}

}  // namespace
}  // namespace engine
