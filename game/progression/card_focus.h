#pragma once
// Picking a card without a pointer, on a level-up panel: the card keys (1, 2 and 3 at first) and
// the pad's card buttons (the shoulders and Y) pick a card at once; the arrow keys, the gamepad's
// d-pad or a push of its stick move the focus, and Enter or the pad's confirm button (A) picks
// the focused card. The mouse resting on a card focuses it too. The
// focused card is lifted and shows its highlight (its child "Focus"); each card shows its key
// (its child "Key", the bound key's name) unless the game runs on touch controls. Taps and clicks reach the cards'
// buttons directly.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_cue.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class 炮塔选择;

class CardFocus : public engine::Behaviour {
  ENGINE_COMPONENT(CardFocus)
 public:
  // The stick moves the focus once per push beyond kStickPush; it must come back within
  // kStickRest before the next push counts.
  static constexpr float kStickPush = 0.6f;
  static constexpr float kStickRest = 0.3f;
  // The gamepad's left stick drives this on-screen joystick.
  static constexpr std::string_view kStickName = "移动摇杆";
  static constexpr std::string_view kHighlightChild = "Focus";
  static constexpr std::string_view kKeyChild = "Key";

  // The focused card is scaled to this, over focusSeconds of real time.
  float focusScale = 1.08f;
  float focusSeconds = 0.12f;
  // Shown while the panel is open (a title above the cards), hidden when it closes.
  engine::ObjectRef caption;
  // Ticks when the focus moves (optional).
  engine::Ref<engine::AudioCue> moveAud;
  // Index of the focused card, left to right.
  std::int32_t focus = 1;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The panel dealt again while open: the new cards get their keys and the focus highlight.
  void NewDraw();

 private:
  void FollowHover(const std::vector<engine::SceneObject*>& cards);
  // This frame's cards; kept between frames so that reading them never allocates.
  std::vector<engine::SceneObject*> cards_;
  void FollowStick();
  void MoveFocus(int step, int count);
  void Highlight(const std::vector<engine::SceneObject*>& cards);
  void LabelKeys(const std::vector<engine::SceneObject*>& cards);
  // The card a key or pad button asks for (a card key or button, or confirm for the focused one), or −1.
  int RequestedCard(int count) const;
  static void Pick(engine::SceneObject& card);

  // The focus shown on the cards, −1 before the first highlight of a draw.
  int shown = -1;
  int hovered = -1;
  int stickStep = 0;
  bool stickHeld = false;
  bool keysLabelled = false;
};

}  // namespace game
