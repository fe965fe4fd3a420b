#include <gtest/gtest.h>

#include <cstdint>

#include "autoplay/auto_player.h"
#include "tests/autoplay/shipped_game.h"

namespace autoplay {
namespace {

constexpr int kFrames = 12 * AutoPlayer::kFramesPerSecond;

// The sandbox fought by the bot, one frame at a time.
struct BotRun {
  explicit BotRun(std::uint64_t seed) : game(seed), bot(CardPolicy::Damage, seed) {}
  bool Load() { return game.Load("sandbox"); }
  void Frame() {
    // The bot reads handles, which resolve against the current world, as the game's do in Step.
    game.engine.MakeCurrent();
    bot.Think(game.engine.world(), game.engine.viewport(), game.engine.input());
    game.engine.Step();
  }
  autoplay_test::ShippedGame game;
  AutoPlayer bot;
};

engine::Json DumpAlone(std::uint64_t seed) {
  BotRun run(seed);
  EXPECT_TRUE(run.Load());
  for (int frame = 0; frame < kFrames; ++frame) run.Frame();
  return run.game.scenes.Dump();
}

TEST(TwoEngines, SteppedInTurnEachDumpsWhatItDumpsAlone) {
  const engine::Json aloneOne = DumpAlone(1);
  const engine::Json aloneTwo = DumpAlone(2);
  ASSERT_NE(aloneOne, aloneTwo) << "the seeds play different fights";
  ASSERT_GT(aloneOne["dump"]["sections"]["stats"]["kills"].get<int>(), 0) << "the fight is on";

  BotRun one(1);
  BotRun two(2);
  ASSERT_TRUE(one.Load());
  ASSERT_TRUE(two.Load());
  for (int frame = 0; frame < kFrames; ++frame) {
    one.Frame();
    two.Frame();
  }
  EXPECT_EQ(one.game.scenes.Dump(), aloneOne);
  EXPECT_EQ(two.game.scenes.Dump(), aloneTwo);
}

}  // namespace
}  // namespace autoplay
