/*
 * Drives SilentAudioDevice by hand: Play hands out an id, Advance moves time on, and IsPlaying and
 * voiceCount show which voices are left. No sound here states its length; the expected times rest
 * on a one-shot holding half a second of sound, used up at the rate of its pitch.
 */
#include "engine/audio/silent_audio_device.h"

#include <gtest/gtest.h>

#include <vector>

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
  // The first 0.2 s at pitch 2 used 0.4 s of sound; 0.06 s more makes 0.52 s, past the half
  // second.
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
  // A shot lasts 30 frames at pitch 1, so about 30 overlap; the bound leaves one more for
  // rounding.
  EXPECT_LE(device.voiceCount(), 31u);
}

// Stopping any voice among thousands, ended or not, out of order; a one-shot held at pitch 0
// sounds until stopped without keeping the later voices.
TEST(SilentAudio, StopsAnyVoiceAmongManyAndKeepsOnlyTheSoundingOnes) {
  SilentAudioDevice device;
  std::vector<VoiceId> voices;
  // The loops are 7, 1007, 2007, 3007 and 4007, all odd, so stopping the even indices leaves all
  // five sounding.
  for (int i = 0; i < 5000; ++i) voices.push_back(device.Play({.sound = "shot", .pitch = 1, .loop = i % 1000 == 7}));
  EXPECT_EQ(device.voiceCount(), 5000u);
  for (std::size_t i = 0; i < voices.size(); i += 2) device.Stop(voices[i]);
  device.Stop(voices[2]);  // twice: nothing more happens
  device.Stop(0);
  device.Stop(999999);
  EXPECT_EQ(device.voiceCount(), 2500u);
  EXPECT_FALSE(device.IsPlaying(voices[4000]));
  EXPECT_TRUE(device.IsPlaying(voices[4001]));
  device.Advance(0.6f);
  EXPECT_EQ(device.voiceCount(), 5u) << "only the odd loops are left";
  EXPECT_TRUE(device.IsPlaying(voices[1007]));
  EXPECT_FALSE(device.IsPlaying(voices[4001]));

  const VoiceId held = device.Play({.sound = "hum", .pitch = 1});
  device.SetPitch(held, 0);
  for (int frame = 0; frame < 600; ++frame) {
    device.Play({.sound = "shot", .pitch = 1});
    device.Advance(1.0f / 60);
  }
  EXPECT_TRUE(device.IsPlaying(held)) << "at pitch 0 a one-shot never ends";
  EXPECT_LE(device.voiceCount(), 5u + 1 + 31);
  device.SetPitch(held, 1);
  device.Advance(0.6f);
  EXPECT_FALSE(device.IsPlaying(held));
  // Only the five loops still sound here; the other ids ended long ago, and stopping them must do
  // no harm.
  for (std::size_t i = 1; i < voices.size(); i += 2) device.Stop(voices[i]);
  EXPECT_EQ(device.voiceCount(), 0u);
}

}  // namespace
}  // namespace engine
