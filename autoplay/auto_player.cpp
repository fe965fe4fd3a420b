/*
 * Turns each frame's scene into input in three steps: Think finds which screen is up and updates
 * the frame counters, runs that screen's handler, then has hands_ push the result. Handlers only
 * tell hands_ what they want held, tapped or clicked; the input state changes in Apply. The bot is
 * paced by counters in frames, and button clicks and card picks share framesSinceClick_. fighter_
 * plans the fight and chooser_ weighs the cards, while the code here turns their answers into keys
 * and mouse.
 */
#include "autoplay/auto_player.h"

#include "engine/input/input_state.h"
#include "engine/input/key_bindings.h"
#include "engine/scene/scene_object.h"
#include "game/player/gun.h"
#include "game/player/player.h"

namespace autoplay {
namespace {

// The fighter's stray comes from its own stream beside the card chooser's.
constexpr std::uint64_t kFighterStream = 0x5eed'f16e'0000'0001;

// Relies on the card actions being consecutive in the enum: index 0 gives Card1, index 2 gives
// Card3.
engine::InputAction CardAction(int index) {
  return static_cast<engine::InputAction>(static_cast<int>(engine::InputAction::Card1) + index);
}

}  // namespace

// One seed repeats a whole bot, yet the XOR gives the fighter a different number from the
// chooser's, so the two do not start from the same seed.
AutoPlayer::AutoPlayer(CardPolicy policy, std::uint64_t seed, std::string character, BotSkill skill)
    : chooser_(policy, seed, skill.cardWhimShare),
      character_(std::move(character)),
      fighter_(skill, seed ^ kFighterStream) {}

RunOutcome AutoPlayer::OutcomeOf(Screen screen) {
  if (screen == Screen::GameOver) return RunOutcome::GameOver;
  if (screen == Screen::Won) return RunOutcome::Won;
  // Every other screen counts as Playing, the menu, loading and pause included.
  return RunOutcome::Playing;
}

RunOutcome AutoPlayer::OutcomeOf(const SceneView& view) { return OutcomeOf(view.CurrentScreen()); }

void AutoPlayer::Think(const engine::World& world, engine::Vec2 viewport, engine::InputState& input) {
  Think(SceneView(world, viewport), input);
}

void AutoPlayer::Think(const SceneView& view, engine::InputState& input) {
  const Screen screen = view.CurrentScreen();
  // Must run before the handlers, which read the counters and screen_ that it sets.
  See(screen);
  outcome_ = OutcomeOf(screen);
  switch (screen) {
    case Screen::Menu:
      OnMenu(view);
      break;
    case Screen::Selection:
      OnSelection(view);
      break;
    case Screen::Fight:
      OnFight(view, input);
      break;
    case Screen::Cards:
      OnCards(view, input);
      break;
    case Screen::Paused:
      OnPaused(view);
      break;
    case Screen::GameOver:
    case Screen::Won:
      OnRunEnd(view);
      break;
    case Screen::Loading:
    case Screen::Starting:
      hands_.LetGo();
      break;
  }
  // Counted after the handler, so a click that set this to 0 reads as 1 on the next Think.
  ++framesSinceClick_;
  hands_.Apply(input);
}

void AutoPlayer::LetGo(engine::InputState& input) {
  hands_.LetGo();
  // Applied at once, so the release reaches the input without waiting for another Think.
  hands_.Apply(input);
}

void AutoPlayer::See(Screen screen) {
  if (screen == screen_) {
    ++framesOnScreen_;
    return;
  }
  // framesSinceClick_ and lastClicked_ are left alone here, so a button met again soon after a
  // screen change still waits out its retry time.
  screen_ = screen;
  framesOnScreen_ = 0;
  stillFrames_ = 0;
  picked_ = false;
}

// A button first seen at a new position sets the count to 0, and three more frames at exactly the
// same pixels bring it to 3, so the click comes on the fourth frame. Any movement starts the count
// over. Returns true only on the frame that asks for the click.
bool AutoPlayer::ClickWhenSteady(const SceneView& view, const engine::SceneObject* button) {
  if (!button || framesOnScreen_ < kSettleFrames || hands_.busy()) return false;
  const std::optional<engine::Vec2> pixels = view.ButtonPixels(*button);
  if (!pixels) {
    stillFrames_ = 0;
    return false;
  }
  if (*pixels == lastButtonPixels_) {
    ++stillFrames_;
  } else {
    stillFrames_ = 0;
    lastButtonPixels_ = *pixels;
  }
  // The hand moves to the button first, and clicks once it stands still under it.
  hands_.PointAt(*pixels);
  if (stillFrames_ < kStillFrames) return false;
  const bool again = button->id() == lastClicked_;
  // A different button needs 30 frames since the last click, the same one 120, which gives a slow
  // screen change time to happen before a second click.
  if (framesSinceClick_ < (again ? kRetryFrames : kSettleFrames)) return false;
  hands_.Click(*pixels);
  framesSinceClick_ = 0;
  lastClicked_ = button->id();
  stillFrames_ = 0;
  return true;
}

void AutoPlayer::OnMenu(const SceneView& view) {
  hands_.LetGo();
  ClickWhenSteady(view, view.Object(SceneView::kMenuPlayButton));
}

void AutoPlayer::OnSelection(const SceneView& view) {
  hands_.LetGo();
  // A name without a button on the selection falls through to Start, and the run begins with the
  // character on display.
  if (!character_.empty() && view.CharacterShown() != character_)
    if (const engine::SceneObject* button = view.CharacterButton(character_)) {
      ClickWhenSteady(view, button);
      // Start has to wait until the wanted character is shown, or the run would begin with another
      // one.
      return;
    }
  ClickWhenSteady(view, view.Object(SceneView::kStartButton));
}

// Each key is set both ways every frame, so a direction the plan drops is released, and opposite
// keys are never held together.
void AutoPlayer::Walk(const FightPlan& plan, const engine::InputState& input) {
  const engine::KeyBindings& keys = input.bindings();
  hands_.Hold(keys.KeyFor(engine::InputAction::MoveLeft), plan.walkX < 0);
  hands_.Hold(keys.KeyFor(engine::InputAction::MoveRight), plan.walkX > 0);
  hands_.Hold(keys.KeyFor(engine::InputAction::MoveDown), plan.walkY < 0);
  hands_.Hold(keys.KeyFor(engine::InputAction::MoveUp), plan.walkY > 0);
}

void AutoPlayer::OnFight(const SceneView& view, const engine::InputState& input) {
  const game::Player* player = view.player();
  const game::Gun* gun = view.gun();
  const std::optional<engine::Vec2> crystal = view.crystal();
  // A plan needs all three; without them, keys held from the last frame would keep the character
  // walking.
  if (!player || !gun || !crystal) {
    hands_.LetGo();
    return;
  }
  view.CollectEnemies(enemies_);
  Battle battle;
  battle.player = player->object().position().xy();
  battle.gun = gun->object().position().xy();
  battle.crystal = *crystal;
  battle.view = view.view();
  battle.enemies = enemies_;
  battle.range = gun->distance;
  battle.bulletSpeed = view.BulletSpeed();
  battle.clip = gun->bulletNum;
  battle.fullClip = gun->fullBulletNum;
  battle.reloadSeconds = gun->fillTime;
  // Damage of one whole volley: 5 per bullet with 3 bullets fired gives 15.
  battle.volleyDamage = gun->damage * static_cast<float>(gun->fireNum);
  const FightPlan plan = fighter_.Plan(battle);

  Walk(plan, input);
  bool trigger = plan.trigger;
  if (plan.aim) {
    const engine::Vec2 pixels = view.ToPixels(*plan.aim);
    hands_.PointAt(pixels);
    // Pressing the button over the pause button would pause: wait until the aim moves off it.
    if (trigger && !hands_.holdingButton() && view.OverButton(pixels)) trigger = false;
  }
  // Only a new press is held back over a button; one already down stays down while the aim sweeps
  // across.
  hands_.HoldButton(trigger);
  if (plan.reload) hands_.Tap(input.bindings().KeyFor(engine::InputAction::Reload));
}

void AutoPlayer::OnCards(const SceneView& view, const engine::InputState& input) {
  hands_.LetGo();
  if (framesOnScreen_ < kReadCardsFrames || hands_.busy()) return;
  // After a pick the bot waits 120 frames for the screen to change before it presses a card key
  // again.
  if (picked_ && framesSinceClick_ < kRetryFrames) return;
  view.CollectCards(offers_);
  // The chooser answers an empty draw with card 0, which would index past the end below.
  if (offers_.empty()) return;
  // A chest may deal more cards than there are card keys: the bot chooses among those it can press.
  if (offers_.size() > kCardKeys) offers_.resize(kCardKeys);
  const CardDecision decision = chooser_.Decide(offers_, view.Charges());
  if (decision.act != CardDecision::Act::Pick) {
    Steer(decision, view, input);
    return;
  }
  const int choice = decision.card;
  hands_.Tap(input.bindings().KeyFor(CardAction(choice)));
  // A retry taps again but is not recorded twice, which would distort the chooser's average and
  // repeat counts.
  if (!picked_) {
    picks_.push_back(offers_[static_cast<std::size_t>(choice)].title);
    // The value feeds the average that later draws are judged by: after picks worth 10, 20 and 30,
    // a draw whose best is under 10 counts as poor. The title feeds the repeat count.
    chooser_.NotePick(chooser_.Value(offers_[static_cast<std::size_t>(choice)]));
    chooser_.NotePick(picks_.back());
  }
  picked_ = true;
  framesSinceClick_ = 0;
}

// Banish and lock act on the focused card: the bot walks the focus there first, one step a
// frame. A new draw is read again before the next decision.
void AutoPlayer::Steer(const CardDecision& decision, const SceneView& view, const engine::InputState& input) {
  using Act = CardDecision::Act;
  const bool onCard = decision.act == Act::Banish || decision.act == Act::Lock;
  if (const int focus = view.FocusedCard(); onCard && focus != decision.card) {
    hands_.Tap(focus < decision.card ? engine::Key::Right : engine::Key::Left);
    // Nothing is recorded yet. The next decision on the same draw and charges comes out the same,
    // so the walk continues towards that card.
    return;
  }
  // Lock is the fallback, so a Pick must not get here; OnCards handles those itself.
  const engine::InputAction action = decision.act == Act::Reroll   ? engine::InputAction::Reroll
                                     : decision.act == Act::Banish ? engine::InputAction::Banish
                                     : decision.act == Act::Skip   ? engine::InputAction::Skip
                                                                   : engine::InputAction::Lock;
  hands_.Tap(input.bindings().KeyFor(action));
  steers_.push_back(decision);
  // Restarts the 45-frame reading wait although the screen is the same, which also spaces out the
  // presses if this one changed nothing.
  framesOnScreen_ = 0;
}

void AutoPlayer::OnPaused(const SceneView& view) {
  hands_.LetGo();
  ClickWhenSteady(view, view.Object(SceneView::kResumeButton));
}

void AutoPlayer::OnRunEnd(const SceneView& view) {
  hands_.LetGo();
  if (!playAgain_ || framesOnScreen_ < kAttractPauseFrames) return;
  // See has already set screen_ this frame, so it tells which of the two end panels is up.
  ClickWhenSteady(view, view.Object(screen_ == Screen::Won ? SceneView::kWinPlayAgain : SceneView::kGameOverPlayAgain));
}

}  // namespace autoplay
