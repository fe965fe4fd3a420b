#include "autoplay/auto_player.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "autoplay/character_roster.h"
#include "engine/input/input_listener.h"
#include "game/enemies/enemy.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"
#include "game/stats/run_statistics.h"
#include "game/ui/character_trial.h"
#include "tests/autoplay/shipped_game.h"

namespace {

using autoplay::AutoPlayer;
using autoplay::SceneView;

// The bot's entry point sees the world only through a const view and writes only the input.
using ThinkSignature = void (AutoPlayer::*)(const SceneView&, engine::InputState&);
static_assert(std::is_same_v<decltype(static_cast<ThinkSignature>(&AutoPlayer::Think)), ThinkSignature>);
using WorldThinkSignature = void (AutoPlayer::*)(const engine::World&, engine::Vec2, engine::InputState&);
static_assert(std::is_same_v<decltype(static_cast<WorldThinkSignature>(&AutoPlayer::Think)), WorldThinkSignature>);
static_assert(std::is_constructible_v<SceneView, const engine::World&, engine::Vec2>);
// Everything the view hands out is const.
template <class Pointer>
constexpr bool kPointsToConst = std::is_pointer_v<Pointer> && std::is_const_v<std::remove_pointer_t<Pointer>>;
static_assert(kPointsToConst<decltype(std::declval<const SceneView&>().player())>);
static_assert(kPointsToConst<decltype(std::declval<const SceneView&>().gun())>);
static_assert(kPointsToConst<decltype(std::declval<const SceneView&>().crystalBase())>);
static_assert(kPointsToConst<decltype(std::declval<const SceneView&>().Object(""))>);
static_assert(kPointsToConst<decltype(std::declval<const SceneView&>().CharacterButton(""))>);

// Counts what reaches the input state.
struct EventCounter final : engine::InputListener {
  int keys = 0, buttons = 0, mouse = 0, other = 0;
  void OnKey(engine::Key, bool) override { ++keys; }
  void OnMouseButton(int, bool) override { ++buttons; }
  void OnMouseScreen(engine::Vec2) override { ++mouse; }
  void OnPointer(int, engine::Vec2, engine::PointerPhase) override { ++other; }
  void OnJoystick(std::string_view, engine::Vec2) override { ++other; }
  void OnGamepadButton(engine::GamepadButton, bool) override { ++other; }
  void OnFocusLost() override { ++other; }
};

TEST(AutoPlayer, PlaysOnlyThroughTheInputStateAndThinkingAloneChangesNothing) {
  autoplay_test::ShippedGame game;
  ASSERT_TRUE(game.Load("sandbox"));
  EventCounter events;
  game.engine.input().AddListener(&events);
  AutoPlayer bot(autoplay::CardPolicy::Damage, 1);
  for (int frame = 0; frame < 20 * AutoPlayer::kFramesPerSecond; ++frame) {
    bot.Think(game.engine.world(), game.engine.viewport(), game.engine.input());
    game.engine.Step();
  }
  // It walked, aimed and fired like a player: keys, the mouse and its button.
  EXPECT_GT(events.keys, 0);
  EXPECT_GT(events.mouse, 0);
  EXPECT_GT(events.buttons, 0);
  EXPECT_EQ(events.other, 0);
  ASSERT_GT(game.scenes.Dump()["dump"]["sections"]["stats"]["kills"].get<int>(), 0) << "the fight is on";

  const engine::Json before = game.scenes.Dump();
  for (int i = 0; i < 30; ++i) bot.Think(game.engine.world(), game.engine.viewport(), game.engine.input());
  EXPECT_EQ(game.scenes.Dump(), before) << "thinking without a step leaves the scene as it was";
  game.engine.input().RemoveListener(&events);
}

TEST(AutoPlayer, FromTheMenuItChoosesTheCharacterAndStartsTheRun) {
  autoplay_test::ShippedGame game;
  ASSERT_TRUE(game.Load("menu"));
  // Pyro is locked in a fresh store; a bot run plays it on trial.
  game::CharacterTrial::Of(game.engine).Allow("Pyro");
  AutoPlayer bot(autoplay::CardPolicy::First, 1, "Pyro");
  autoplay::Screen screen = autoplay::Screen::Menu;
  for (int frame = 0; frame < 15 * AutoPlayer::kFramesPerSecond && screen != autoplay::Screen::Fight; ++frame) {
    bot.Think(game.engine.world(), game.engine.viewport(), game.engine.input());
    game.engine.Step();
    screen = SceneView(game.engine.world(), game.engine.viewport()).CurrentScreen();
  }
  ASSERT_EQ(screen, autoplay::Screen::Fight);
  const SceneView view(game.engine.world(), game.engine.viewport());
  EXPECT_EQ(view.CharacterShown(), "Pyro");
  EXPECT_EQ(game.engine.store().GetInt("Pyro", 0), 0) << "nothing was bought";
  EXPECT_EQ(bot.outcome(), autoplay::RunOutcome::Playing);
}

TEST(AutoPlayer, PicksACardAtEachLevelUpAndTheRunEndsWithAnOutcome) {
  autoplay_test::ShippedGame game(1);
  ASSERT_TRUE(game.Load("game"));
  AutoPlayer bot(autoplay::CardPolicy::Damage, 1);
  const int cap = 30 * 60 * AutoPlayer::kFramesPerSecond;
  // The sandbox has no boss, and a good build may hold it for ever: a frail crystal (set once the
  // gun has given it the character's health) ends the run within minutes whatever the tuning.
  constexpr int kFrailFrom = AutoPlayer::kFramesPerSecond;
  constexpr std::int32_t kFrailHealth = 4;
  int frame = 0;
  for (; frame < cap && bot.outcome() == autoplay::RunOutcome::Playing; ++frame) {
    if (frame == kFrailFrom)
      if (game::炮塔槽* base = game::炮塔槽::Instance()) base->health = kFrailHealth;
    bot.Think(game.engine.world(), game.engine.viewport(), game.engine.input());
    game.engine.Step();
  }
  ASSERT_LT(frame, cap);
  const SceneView view(game.engine.world(), game.engine.viewport());
  const autoplay::RunOutcome outcome = AutoPlayer::OutcomeOf(view);
  EXPECT_NE(outcome, autoplay::RunOutcome::Playing);
  EXPECT_EQ(outcome == autoplay::RunOutcome::GameOver, view.crystalBase()->isOver);
  // Every level-up after the first level dealt cards and the bot took one each time, and one more
  // from each chest an elite dropped.
  int chests = 0;
  if (const game::RunStatistics* stats = game::RunStatistics::Instance())
    for (const auto& [cards, count] : stats->Figures().chestsByCards) chests += count;
  EXPECT_EQ(static_cast<int>(bot.picks().size()), view.crystalBase()->level - 1 + chests);

  // The attract mode presses Play again once the end has been on screen a while.
  bot.SetPlayAgain(true);
  for (int more = 0; more < 12 * AutoPlayer::kFramesPerSecond && bot.outcome() != autoplay::RunOutcome::Playing; ++more) {
    bot.Think(game.engine.world(), game.engine.viewport(), game.engine.input());
    game.engine.Step();
  }
  EXPECT_EQ(bot.outcome(), autoplay::RunOutcome::Playing);
  const SceneView again(game.engine.world(), game.engine.viewport());
  ASSERT_TRUE(again.crystalBase());
  EXPECT_FALSE(again.crystalBase()->isOver) << "a new run";
  EXPECT_EQ(again.crystalBase()->level, 1);
}

TEST(CharacterRoster, NamesEveryDefenderOfTheSelection) {
  const engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA);
  const autoplay::CharacterRoster roster(catalog);
  EXPECT_EQ(roster.names(), (std::vector<std::string>{"Ranger", "Stormcaller", "Pyro", "Frostwarden", "Gambler", "Engineer"}));
  EXPECT_TRUE(roster.Has("Gambler"));
  EXPECT_FALSE(roster.Has("ranger")) << "names are the selection's, exactly";
  EXPECT_EQ(autoplay::CharacterRoster(engine::DataCatalog()).NameList(), "none");
}

}  // namespace
