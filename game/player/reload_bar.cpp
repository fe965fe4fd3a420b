#include "game/player/reload_bar.h"

#include <string>

#include "engine/core/contract.h"
#include "engine/scene/path_lookup.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/slider.h"
#include "game/player/gun.h"
#include "game/player/player.h"

namespace game {

namespace {
constexpr float kFadeInSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.3f;
}  // namespace

void 装弹条::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<engine::Slider>();
  v.NeedsComponent<engine::PanelAlpha>();
  v.LooksUp(kReloadCue);
  v.LooksUp(kClipLabel);
}

void 装弹条::Start() {
  if (auto* slider = object().GetComponent<engine::Slider>()) slider->SetValue(0);
  fillAud = engine::FindAtPath(kReloadCue, *this);
}

void 装弹条::Update() {
  if (Player* player = Player::Instance()) object().SetPosition(player->object().position() + kOffset);
}

// A reload cut short by switching the bar's object off (which stops its sequences) must not
// leave it stuck "under way": the next call after the bar is back starts a fresh one. Only
// disabling the behaviour lets the reload run on.
void 装弹条::OnDisable() {
  if (!object().activeInHierarchy()) isPlay = false;
}

// A plain call: it reloads whether or not the bar's behaviour is enabled, as long as the bar's
// object is there to run the reload.
void 装弹条::Fill(engine::SceneObject& gun, float fillTime) {
  if (!isPlay && object().activeInHierarchy()) {
    if (fillAud) fillAud->Play();
    isPlay = true;
    if (auto* slider = object().GetComponent<engine::Slider>()) slider->SetValue(0);
    StartSequence(Show(gun.ref(), fillTime));
  }
  AdvanceSlider(fillTime);
}

engine::Sequence 装弹条::Show(engine::ObjectRef gun, float time) {
  engine::TweenSystem& tweens = engine().tweens();
  auto* panel = object().GetComponent<engine::PanelAlpha>();
  if (panel) tweens.Fade(*panel, 1, kFadeInSeconds);
  co_await engine::WaitSeconds(time);

  if (Gun* owner = gun ? gun->GetComponent<Gun>() : nullptr) {
    owner->bulletNum = owner->fullBulletNum;
    if (auto* label = engine::FindAtPath(kClipLabel, *this))
      label->text = std::to_string(owner->fullBulletNum);
  }
  if (panel) tweens.Fade(*panel, 0, kFadeOutSeconds);
  isPlay = false;
}

// One frame's share of the reload; a reload time of 0 fills the bar at once.
void 装弹条::AdvanceSlider(float fillTime) {
  auto* slider = object().GetComponent<engine::Slider>();
  if (!SK_EXPECT(slider, "no Slider on the reload bar")) return;
  const float step = fillTime > 0 ? engine().time().dt() / fillTime : slider->maxValue;
  slider->SetValue(slider->value + step);
}

}  // namespace game
