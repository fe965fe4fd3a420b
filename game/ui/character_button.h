#pragma once
// A button of the selection screen that puts one character on display: it swaps the whole
// character object in the scene, its preview and its name, and shows or hides the purchase
// control for it. Ownership is read from the store under the character template's name.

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

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void ChangePlayer();
  engine::Sequence ScaleChange(engine::ObjectRef obj, float scale);

  // The character's key in the store: its template's name.
  std::string CharacterKey() const;

 private:
  engine::SceneObject* ReplaceCharacter();
  void ShowPreview();
  void ConfigurePurchase();
};

}  // namespace game
