#pragma once
// A button of the selection screen that puts one character on display: it swaps the whole
// character object in the scene, its preview and its name, and shows or hides the purchase
// control for it. Ownership is read from the store under the character template's name.
//
// A click chooses the character. The keyboard or pad focus arriving on a button puts its
// character on display too, for a look; when the focus leaves the roster for another control
// (the start, the purchase), the chosen character comes back on display. The chosen one's
// button shows its `chosenMark`. The choice is kept on the selection screen (`选择人物`); at
// the start it is the character the scene shows. Without a selection screen, the character on
// display is the chosen one.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 职业按钮 : public engine::Behaviour {
  ENGINE_COMPONENT(职业按钮)
 public:
  // Where a chosen character stands during the selection.
  static constexpr engine::Vec3 kCharacterPosition{-0.5f, -2.5f, 0};
  static constexpr float kBounceScale = 0.75f;
  static constexpr float kBounceSeconds = 0.12f;

  // The character template; its name is the character's key in the store.
  engine::TemplateRef player;
  // The preview shown on the selection screen.
  engine::TemplateRef playerShow;
  // The label that shows the chosen character's name.
  engine::ObjectRef playerName;
  // Holder of the preview; its first child is the preview on display.
  engine::ObjectRef playerShowPos;
  // The character is owned (set in the scene for characters owned from the start).
  bool isHave = false;
  // The purchase control (carrying 价格); may be empty.
  engine::ObjectRef btnLock;
  // This button's lock overlay; its first text label shows the price.
  engine::ObjectRef playerLock;
  // Re-locks the character in the store on every frame (for trying the purchase again).
  bool isLock = false;
  // Shown while this button's character is on display; may be empty.
  engine::ObjectRef chosenMark;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void ChangePlayer();
  engine::Sequence ScaleChange(engine::ObjectRef obj, float scale);

  // The character's key in the store: its template's name.
  std::string CharacterKey() const;
  // This button's character is the one on display.
  bool OnDisplay() const;
  // This button's character is the chosen one.
  bool Chosen() const;

 private:
  engine::SceneObject* ReplaceCharacter();
  void ShowPreview();
  void ConfigurePurchase();
  void FollowFocus();
  // Some button of the roster holds the focus, and it is shown.
  bool RosterFocused() const;
  void Choose();

  // The focus was on this button at the last frame.
  bool wasFocused = false;
};

}  // namespace game
