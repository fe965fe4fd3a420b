// The device of headless runs and machines without sound: voices time out like heard ones, a
// handle to a finished voice never reaches a later one, and long play keeps the same memory.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/silent_audio_device.h"

namespace engine {
namespace {

TEST(SilentAudioDevice, OneShotsEndAfterTheirTimeAtTheirPitchAndLoopsPlayUntilStopped) {
  SilentAudioDevice device;
  const VoiceId normal = device.Play({.sound = "shot"});
  const VoiceId fast = device.Play({.sound = "shot", .pitch = 2});
  const VoiceId music = device.Play({.sound = "music", .loop = true});
  device.Advance(0.3f);
  EXPECT_TRUE(device.IsPlaying(normal));
  EXPECT_FALSE(device.IsPlaying(fast)) << "twice the pitch, half the time";
  device.Advance(0.3f);
  EXPECT_FALSE(device.IsPlaying(normal));
  for (int i = 0; i < 100; ++i) device.Advance(1);
  EXPECT_TRUE(device.IsPlaying(music));
  device.Stop(music);
  EXPECT_FALSE(device.IsPlaying(music));
  EXPECT_FALSE(device.IsPlaying(0));
}

TEST(SilentAudioDevice, FinishedVoicesLendTheirPlaceWithoutTheirHandleReachingTheNewVoice) {
  SilentAudioDevice device;
  const VoiceId stopped = device.Play({.sound = "music", .loop = true});
  device.Stop(stopped);
  const VoiceId next = device.Play({.sound = "music", .loop = true});
  EXPECT_NE(next, stopped);
  device.Stop(stopped);  // a stale handle
  device.SetPitch(stopped, 0);
  EXPECT_TRUE(device.IsPlaying(next));

  // A one-shot stopped early and its place taken again still runs its full time.
  const VoiceId early = device.Play({.sound = "shot"});
  device.Stop(early);
  const VoiceId taker = device.Play({.sound = "shot"});
  device.Advance(0.4f);
  EXPECT_TRUE(device.IsPlaying(taker));

  std::vector<VoiceId> shots;
  for (int frame = 0; frame < 10000; ++frame) {
    shots.push_back(device.Play({.sound = "shot"}));
    device.Advance(1.0f / 60);
  }
  EXPECT_LE(device.voicePlaces(), 40u) << "places are reused once their voices end";
  EXPECT_FALSE(device.IsPlaying(shots.front()));
  EXPECT_TRUE(device.IsPlaying(shots.back()));
}

}  // namespace
}  // namespace engine
