#pragma once
// The autoplay bot: plays the real game through the same input a person uses. Each frame,
// before the engine steps, Think reads the scene through a read-only SceneView and pushes
// keyboard and mouse events into the input state — Play on the menu, the character's button
// and Start on the selection, the movement keys, the mouse's aim and button and R in the fight,
// the card keys on a level-up, Resume on the pause panel. It never calls the game or writes a
// component, so a bot run records and replays like any other.
//
//   autoplay::AutoPlayer bot(autoplay::CardPolicy::Damage, seed, "Ranger");
//   while (bot.outcome() == autoplay::RunOutcome::Playing) {
//     bot.Think(engine.world(), engine.viewport(), engine.input());
//     engine.Step();
//   }
//
// (outcome() is what the last Think saw; OutcomeOf reads it from the scene after a step.)

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/bot_hands.h"
#include "autoplay/bot_skill.h"
#include "autoplay/card_policy.h"
#include "autoplay/fighter.h"
#include "autoplay/scene_view.h"
#include "engine/scene/object_ref.h"

namespace engine {
class InputState;
class World;
}  // namespace engine

namespace autoplay {

enum class RunOutcome { Playing, GameOver, Won };

class AutoPlayer {
 public:
  static constexpr int kFramesPerSecond = 60;
  // A player looks before clicking: a screen settles this long, a button stands still this
  // many frames, and the bot reads the cards this long before it picks.
  static constexpr int kSettleFrames = kFramesPerSecond / 2;
  static constexpr int kStillFrames = 3;
  static constexpr int kReadCardsFrames = kFramesPerSecond * 3 / 4;
  // The card keys the bot presses: Card 1 to Card 3.
  static constexpr std::size_t kCardKeys = static_cast<std::size_t>(engine::InputAction::Card3) - static_cast<std::size_t>(engine::InputAction::Card1) + 1;
  // A click or a pick that changed nothing is tried again after this long.
  static constexpr int kRetryFrames = kFramesPerSecond * 2;
  // In attract mode, the end of a run stays on screen this long before Play again.
  static constexpr int kAttractPauseFrames = kFramesPerSecond * 6;

  // `character` by its name on the selection (empty: the one on display); `seed` drives the
  // random policy and the aim's stray, never the game's own random numbers.
  AutoPlayer(CardPolicy policy, std::uint64_t seed, std::string character = {},
             BotSkill skill = BotSkill::AtLevel(1));

  // Reads the scene and pushes this frame's input; call it once before every step.
  void Think(const SceneView& view, engine::InputState& input);
  void Think(const engine::World& world, engine::Vec2 viewport, engine::InputState& input);
  // Lets go of every key and button (a person took over).
  void LetGo(engine::InputState& input);

  // After the end of a run, press Play again and go on (the window's attract mode).
  void SetPlayAgain(bool again) { playAgain_ = again; }

  // What the last Think saw of the run.
  RunOutcome outcome() const { return outcome_; }
  static RunOutcome OutcomeOf(const SceneView& view);
  static RunOutcome OutcomeOf(Screen screen);

  CardPolicy policy() const { return chooser_.policy(); }
  const BotSkill& skill() const { return fighter_.skill(); }
  const std::string& character() const { return character_; }
  // The titles of the cards the bot picked, in order.
  const std::vector<std::string>& picks() const { return picks_; }
  // The rerolls, banishes, skips and locks the bot made, in order.
  const std::vector<CardDecision>& steers() const { return steers_; }

 private:
  void See(Screen screen);
  void OnMenu(const SceneView& view);
  void OnSelection(const SceneView& view);
  void OnFight(const SceneView& view, const engine::InputState& input);
  void OnCards(const SceneView& view, const engine::InputState& input);
  void Steer(const CardDecision& decision, const SceneView& view, const engine::InputState& input);
  void OnPaused(const SceneView& view);
  void OnRunEnd(const SceneView& view);
  // Clicks the button once it has stood still and the screen has settled; a click is retried
  // when the screen stays the same.
  bool ClickWhenSteady(const SceneView& view, const engine::SceneObject* button);
  void Walk(const FightPlan& plan, const engine::InputState& input);

  CardChooser chooser_;
  std::string character_;
  bool playAgain_ = false;
  BotHands hands_;
  Fighter fighter_;
  RunOutcome outcome_ = RunOutcome::Playing;

  Screen screen_ = Screen::Loading;
  int framesOnScreen_ = 0;
  int framesSinceClick_ = kRetryFrames;
  // The button being watched before a click, and how long it has stood where it is.
  engine::Vec2 lastButtonPixels_;
  int stillFrames_ = 0;
  // The button clicked last, so that a click on it again waits for the retry time.
  engine::ObjectId lastClicked_{};
  bool picked_ = false;
  std::vector<Sighting> enemies_;
  std::vector<CardOffer> offers_;
  std::vector<std::string> picks_;
  std::vector<CardDecision> steers_;
};

}  // namespace autoplay
