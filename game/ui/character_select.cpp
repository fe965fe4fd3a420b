/*
 * Sets the scene up for choosing a character, then starts the run once when asked. Start switches
 * the player and gun off and brings the camera close; Update then polls isSelect, which Ready
 * raises. On the first frame that finds it raised, Zoom takes a step and BeginRun does the
 * one-time work, guarded by isHide. Later frames only zoom until the play size is reached, when
 * isSelect drops and the enemy object comes on. Meanwhile timeUp clears the screen's parts away as
 * a sequence of its own.
 */
#include "game/ui/character_select.h"

#include <string>

#include "engine/core/contract.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/path_lookup.h"
#include "engine/scene/singleton.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/text_label.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"
#include "game/progression/gold_purse.h"
#include "game/progression/survival_timer.h"

namespace game {
namespace {

// Where the screen's children go when the run starts.
constexpr float kSlideSeconds = 1;
constexpr float kSideSlide = 10;
constexpr float kDownSlide = 5;
constexpr float kCameraMoveSeconds = 0.5f;
constexpr float kScreenFadeSeconds = 0.5f;

// Fades the alpha only: the object stays active and its takesPointer is left alone. A part without
// a panel alpha is skipped.
void FadeOut(engine::TweenSystem& tweens, engine::SceneObject* object, float seconds) {
  if (!object) return;  // a screen with fewer parts
  if (auto* alpha = object->GetComponent<engine::PanelAlpha>()) tweens.Fade(*alpha, 0, seconds);
}

void SwitchOnCharacter(bool mobile) {
  // The control mode is in place before the character's own steps run.
  if (Player* player = Player::Instance()) player->isMobile = mobile;
  if (Gun* gun = Gun::Instance()) gun->SetEnabled(true);
  if (Player* player = Player::Instance()) player->SetEnabled(true);
}

}  // namespace

选择人物* 选择人物::Instance() { return engine::Instance<选择人物>(); }

void 选择人物::Describe(engine::FieldVisitor& v) {
  v.Field("isSelect", isSelect);
  v.Field("isHide", isHide);
  v.Field("enemy", enemy);
  v.Field("pos", pos);
  v.Field("panel", panel);
  v.Field("isMobile", isMobile);
  // The order of the children matters: timeUp and ShowGold reach them by index, so moving one in
  // the scene changes which part slides, fades or is switched off.
  v.NeedsChildren(kScreenChildren, "the selection screen's parts, by position (the fifth holds the gold label)");
  v.NeedsComponent<engine::PanelAlpha>();
  v.LooksUp(kReticle);
  v.NeedsSingleton<炮塔槽>();
  v.Operation("Ready", engine::ArgKind::None, [&](const engine::OperationArgument&) { Ready(); });
}

// Only raises the flag, so a scene that sets isMobile keeps it without touch controls too.
// BeginRun reads it later for the player and the joysticks.
void 选择人物::OnEnable() {
  if (engine().touchControls()) isMobile = true;
}

void 选择人物::Start() {
  if (Player* player = Player::Instance()) player->SetEnabled(false);
  if (Gun* gun = Gun::Instance()) gun->SetEnabled(false);
  if (engine::Camera* camera = engine::Camera::main(object().world())) camera->orthographicSize = kSelectionSize;
  if (engine::SceneObject* reticle = engine::FindAtPath(kReticle, *this)) {
    const float s = kReticleSelectionScale;
    reticle->SetLocalScale({s, s, s});
  }
}

void 选择人物::Update() {
  GameStart();
  ShowGold();
}

// Zoom comes before the isHide test so that it goes on each frame while BeginRun runs once. If the
// camera is already at play size, Zoom clears isSelect at once, yet BeginRun still follows in the
// same call.
void 选择人物::GameStart() {
  if (!isSelect) return;  // not picked yet
  Zoom();
  if (isHide) return;
  BeginRun();
}

// From 2.5 to 5.4 at 2 per second takes about 1.45 scaled seconds, so the enemy object comes on
// after the one-second slide has ended.
void 选择人物::Zoom() {
  engine::Camera* camera = engine::Camera::main(object().world());
  if (!camera) return;  // no camera tagged MainCamera: nothing to zoom
  if (camera->orthographicSize < kPlaySize) {
    camera->orthographicSize += kZoomRate * engine().time().dt();
    return;
  }
  isSelect = false;
  // The last step can overshoot, for example 5.39 + 2 * 0.016 = 5.422; the next frame brings the
  // size back to exactly 5.4.
  camera->orthographicSize = kPlaySize;
  if (enemy) enemy->SetActive(true);
}

void 选择人物::BeginRun() {
  isHide = true;
  StartSequence(timeUp());
  if (engine::SceneObject* reticle = object().world().FindPath(kReticle.path))
    engine().tweens().Scale(*reticle, 1, kReticleTweenSeconds);
  if (panel) {
    if (auto* alpha = panel->GetComponent<engine::PanelAlpha>()) {
      engine().tweens().Fade(*alpha, 1, kPanelFadeSeconds);
      // The panel takes the pointer at once, while it is still fading in.
      alpha->takesPointer = true;
    }
  }
  if (pos) pos->SetActive(false);
  if (计时器* timer = 计时器::OnMainCamera(object().world())) timer->isStart = true;
  SwitchOnCharacter(isMobile);
  if (panel) {
    if (engine::SceneObject* stick = panel->FindChild("移动摇杆")) stick->SetActive(isMobile);
    if (engine::SceneObject* stick = panel->FindChild("射击摇杆")) stick->SetActive(isMobile);
  }
}

// The tweens all start before the wait, so the parts leave together. Targets are offsets from the
// present positions, so a second run would push the parts further out; BeginRun's guard prevents
// that.
engine::Sequence 选择人物::timeUp() {
  engine::SceneObject& screen = object();
  if (engine::SceneObject* left = screen.child(0)) engine().tweens().MoveX(*left, left->position().x - kSideSlide, kSlideSeconds);
  if (engine::SceneObject* right = screen.child(1)) engine().tweens().MoveX(*right, right->position().x + kSideSlide, kSlideSeconds);
  FadeOut(engine().tweens(), screen.child(2), kSlideSeconds);
  if (engine::SceneObject* bottom = screen.child(3)) engine().tweens().MoveY(*bottom, bottom->position().y - kDownSlide, kSlideSeconds);
  FadeOut(engine().tweens(), screen.child(4), kSlideSeconds);
  if (engine::SceneObject* last = screen.child(5)) last->SetActive(false);
  if (engine::Camera* camera = engine::Camera::main(object().world())) engine().tweens().Move(camera->object(), kPlayCameraPosition, kCameraMoveSeconds);

  co_await engine::WaitSeconds(kSlideSeconds);

  if (auto* alpha = screen.GetComponent<engine::PanelAlpha>()) {
    engine().tweens().Fade(*alpha, 0, kScreenFadeSeconds);
    alpha->takesPointer = false;
  }
}

// Runs every frame, so a changed balance shows without any notification. Without a crystal base
// the label keeps its text.
void 选择人物::ShowGold() {
  const engine::SceneObject* goldHolder = object().child(4);
  const engine::SceneObject* goldLabel = goldHolder ? goldHolder->child(0) : nullptr;
  auto* label = goldLabel ? goldLabel->GetComponent<engine::TextLabel>() : nullptr;
  const 炮塔槽* base = 炮塔槽::Instance();
  if (label && SK_EXPECT(base, engine::Missing<炮塔槽>(*this))) label->text = GoldPurse::Text(base->Gold);
}

}  // namespace game
