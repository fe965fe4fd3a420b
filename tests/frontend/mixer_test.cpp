/*
 * Feeds constant or ramp-shaped sounds to a Mixer, pulls a known number of frames and checks the
 * samples and voice states that come out. Time passes only as far as Mix is asked for frames, so
 * endings, loops and fades can be pinned to a frame without an audio device. Each test builds its
 * own mixers, and the order of Play, Mix and the setters is part of what it checks.
 */
#include "frontend/sdl/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace frontend {
namespace {

// Two floats per frame with the channels interleaved, so frame f starts at out[2 * f].
std::vector<float> Mix(Mixer& mixer, int frames) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames));
  mixer.Mix(out.data(), frames);
  return out;
}

const std::vector<float> kHalf(1000, 0.5f);
const std::vector<float> kQuarter(1000, 0.25f);

TEST(Mixer, VoicesAddUpWithTheirVolumesOnBothChannels) {
  Mixer mixer;
  // 0.5 × 0.5 gives 0.25, and the second voice adds 0.25 × 1.
  mixer.Play(kHalf, 0.5f, 1, false, false);
  mixer.Play(kQuarter, 1, 1, false, false);
  std::vector<float> out = Mix(mixer, 10);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST(Mixer, PitchIsPlaybackRateAndOneShotsEnd) {
  Mixer mixer;
  engine::VoiceId normal = mixer.Play(kHalf, 1, 1, false, false);
  engine::VoiceId fast = mixer.Play(kQuarter, 1, 2, false, false);
  Mix(mixer, 499);
  EXPECT_TRUE(mixer.IsPlaying(fast));
  Mix(mixer, 2);
  EXPECT_FALSE(mixer.IsPlaying(fast)) << "1000 samples at double rate last 500 frames";
  EXPECT_TRUE(mixer.IsPlaying(normal));
  // Frames 501 to 999 of the normal voice: its last sample is used up here, and the next Mix finds
  // it ended.
  std::vector<float> out = Mix(mixer, 499);
  EXPECT_FLOAT_EQ(out.front(), 0.5f);
  Mix(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(normal));
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, LoopsWrapAndPitchZeroHoldsThePlace) {
  std::vector<float> ramp(100);
  // Every sample differs, so an output value tells the playback position.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
  Mixer mixer;
  engine::VoiceId voice = mixer.Play(ramp, 1, 1, true, true);
  std::vector<float> out = Mix(mixer, 250);
  // Frame 149 is 49 samples into the second pass, frame 249 the same place in the third.
  EXPECT_FLOAT_EQ(out[2 * 149], ramp[49]);
  EXPECT_FLOAT_EQ(out[2 * 249], ramp[49]);
  mixer.SetPitch(voice, 0);
  out = Mix(mixer, 50);
  EXPECT_FLOAT_EQ(out[0], out[2 * 49]);
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(Mixer, StopFadesOutWithoutAClickAndOldIdsStayDead) {
  Mixer mixer;
  const std::vector<float> longSound(100000, 0.5f);
  engine::VoiceId voice = mixer.Play(longSound, 1, 1, true, false);
  Mix(mixer, 10);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped at once for the game";
  std::vector<float> out = Mix(mixer, Mixer::kRampSamples + 10);
  // Steps by two to follow one channel, which may not rise during the fade.
  for (std::size_t i = 2; i < out.size(); i += 2) EXPECT_LE(out[i], out[i - 2]);
  EXPECT_GT(out[2], 0.4f);
  EXPECT_EQ(out.back(), 0);

  engine::VoiceId reused = mixer.Play(kHalf, 1, 1, false, false);
  EXPECT_NE(reused, voice);
  mixer.SetVolume(voice, 0);
  mixer.Stop(voice);
  EXPECT_TRUE(mixer.IsPlaying(reused)) << "the old id does not reach the new voice";
  // A full 0.5 in the first frame also shows that a new voice starts without a ramp.
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
}

TEST(Mixer, VolumeChangesRampAndBusesScaleMusicAndEffectsApart) {
  Mixer mixer;
  engine::VoiceId music = mixer.Play(kHalf, 1, 1, true, true);
  mixer.Play(kQuarter, 1, 1, true, false);
  mixer.SetBusVolumes({.master = 0.5f, .music = 0, .effects = 1});
  // Twice the ramp length, so the last frame has the settled volumes.
  std::vector<float> out = Mix(mixer, Mixer::kRampSamples * 2);
  EXPECT_GT(out[0], 0.125f) << "the music fades rather than jumps";
  EXPECT_FLOAT_EQ(out.back(), 0.125f) << "only the effect, at half the master volume";
  mixer.SetVolume(music, 0.5f);
  mixer.SetBusVolumes({});
  // Settled again: 0.5 × 0.5 from the music plus 0.25 from the effect.
  out = Mix(mixer, Mixer::kRampSamples * 2);
  EXPECT_FLOAT_EQ(out.back(), 0.5f);
}

TEST(Mixer, OldestEffectMakesWayWhenEveryVoiceIsBusy) {
  Mixer mixer;
  std::vector<engine::VoiceId> effects;
  // Nothing is mixed in this test, so a voice can't end by running out.
  for (int i = 0; i < Mixer::kMaxVoices; ++i) effects.push_back(mixer.Play(kHalf, 0, 1, false, false));
  engine::VoiceId extra = mixer.Play(kHalf, 0, 1, false, false);
  EXPECT_NE(extra, 0u);
  EXPECT_FALSE(mixer.IsPlaying(effects.front()));
  EXPECT_TRUE(mixer.IsPlaying(effects[1]));

  Mixer loops;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) loops.Play(kHalf, 0, 1, true, false);
  EXPECT_EQ(loops.Play(kHalf, 0, 1, false, false), 0u) << "loops are never cut off";
}

TEST(Mixer, LimiterKeepsLoudMixesInRange) {
  const std::vector<float> loud(100, 0.9f), soft(100, 0.3f), negative(100, -0.7f);
  Mixer mixer;
  // Together with the soft voice these sum to 20 × 0.9 + 0.3 = 18.3, far out of range.
  for (int i = 0; i < 20; ++i) mixer.Play(loud, 1, 1, true, false);
  mixer.Play(soft, 1, 1, true, false);
  for (float v : Mix(mixer, 100)) {
    EXPECT_LE(v, 1.0f);
    EXPECT_GT(v, 0.99f);
  }
  Mixer quiet;
  quiet.Play(negative, 1, 1, true, false);
  EXPECT_FLOAT_EQ(Mix(quiet, 1)[0], -0.7f) << "untouched below the knee";
}

}  // namespace
}  // namespace frontend
