/*
 * SetUp assembles the scene on top of RunScene and leaves pointers to the pieces in the protected
 * fields, through which tests read and change them. Its order matters: the control panel is looked
 * up under the canvas, so that path must exist by then, and BuildScreen hands the spawners, the
 * stage and the panel to the selection component. AddButton in turn relies on the roster, name
 * label, preview holder and purchase control that BuildScreen made, so it belongs after SetUp.
 */
#pragma once
// A small game scene for the selection and run-flow tests: the crystal base and timer of
// RunScene, the aim reticle, the control panel with its joysticks, the spawners (inactive), the
// selection screen with its six parts, a switched-on "Ranger" character, and builders for
// character templates, character buttons and the purchase control.

#include <string>

#include "engine/ui/button.h"
#include "game/core/attack_sense.h"
#include "game/player/gun.h"
#include "game/ui/character_button.h"
#include "game/ui/character_select.h"
#include "game/ui/purchase.h"
#include "run_scene.h"

namespace game {

class SelectionScene : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    timer = &AddTimer();
    // The camera is a component of the timer's object, so the timer has to be added first.
    camera = timer->object().GetComponent<engine::Camera>();
    camera->object().SetPosition({-0.5f, -2.2f, -10});
    AddCanvas();
    AddCue("购买");
    AddCue("购买失败");
    world.CreateObject("Systems").AddComponent<AttackSense>();
    engine.store().SetInt("Gold", 1000);
    base = &AddCrystal();
    reticle = &world.CreateObject("瞄准镜");
    BuildControlPanel();
    spawners = &world.CreateObject("Spawners");
    spawners->SetActive(false);
    stage = &world.CreateObject("选择台");
    BuildScreen();
    // Speed 4 and damage 10 differ from the 7 and 3 that AddButton gives its characters, so the
    // figures tell which character is in play.
    ranger = &MakeCharacterIn(world.CreateObject("Ranger"), 4, 10);
    ranger->SetPosition({-0.5f, -2.5f, 0});
  }

  // A character: root → "Body" (Player) and "Gun" (Gun), both switched on, as templates are made.
  engine::SceneObject& MakeCharacterIn(engine::SceneObject& root, float speed, float damage) {
    engine::SceneObject& body = world.CreateObject("Body", &root);
    body.AddComponent<Player>().speed = speed;
    engine::SceneObject& gun = world.CreateObject("Gun", &root);
    world.CreateObject("Muzzle", &gun);
    gun.AddComponent<Gun>().damage = damage;
    return root;
  }
  // A template root and a live object are filled by the same code, so the two kinds of character
  // cannot drift apart in structure.
  engine::SceneObject& MakeCharacterTemplate(const std::string& name, float speed, float damage) {
    return MakeCharacterIn(world.CreateTemplate(name), speed, damage);
  }

  // A slot of the roster: the button first, then its lock overlay with the price label.
  职业按钮& AddButton(const std::string& character, const std::string& price, bool withPurchase) {
    engine::SceneObject& slot = world.CreateObject(character + "Slot", roster);
    engine::SceneObject& buttonObject = world.CreateObject("Button", &slot);
    buttonObject.AddComponent<engine::Button>();
    auto& button = buttonObject.AddComponent<职业按钮>();
    engine::SceneObject& lock = world.CreateObject("Lock", &slot);
    world.CreateObject("Icon", &lock);
    world.CreateObject("Price", &lock).AddComponent<engine::TextLabel>().text = price;
    // A template already registered under this name is kept with its own figures. A test that
    // wants other values than 7 and 3 therefore calls MakeCharacterTemplate before AddButton.
    if (!world.FindTemplate(character)) MakeCharacterTemplate(character, 7, 3);
    button.player = world.FindTemplate(character);
    engine::SceneObject& preview = world.CreateTemplate(character + "Preview");
    button.playerShow = &preview;
    button.playerName = nameLabel->objectPtr();
    button.playerShowPos = previewHolder;
    button.playerLock = &lock;
    // Buttons made with this flag share the one purchase control; without it btnLock keeps its
    // default.
    if (withPurchase) button.btnLock = purchaseControl;
    return button;
  }

  // Goes through the engine's Button on the same object, as AddButton puts both components there,
  // so the click reaches the 职业按钮 by its normal wiring.
  void Click(职业按钮& button) { button.object().GetComponent<engine::Button>()->Click(); }
  float Size() const { return camera->orthographicSize; }
  // Indices follow the creation order in BuildScreen: 0 Roster, 1 Details, 2 Title, 3 Bottom, 4
  // Gold, 5 Hint. A part inserted between them shifts the later ones for the tests that use them.
  engine::SceneObject& Part(int index) const { return *screen->child(static_cast<std::size_t>(index)); }

  // Plain pointers into the world, null until SetUp has run.
  计时器* timer = nullptr;
  engine::Camera* camera = nullptr;
  炮塔槽* base = nullptr;
  engine::SceneObject* reticle = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* spawners = nullptr;
  engine::SceneObject* stage = nullptr;
  engine::SceneObject* screen = nullptr;
  选择人物* selection = nullptr;
  engine::SceneObject* roster = nullptr;
  engine::TextLabel* nameLabel = nullptr;
  engine::SceneObject* previewHolder = nullptr;
  engine::SceneObject* purchaseControl = nullptr;
  价格* purchase = nullptr;
  engine::TextLabel* goldLabel = nullptr;
  engine::SceneObject* ranger = nullptr;

 private:
  void BuildControlPanel() {
    panel = world.FindPath("Canvas/操作面板");
    auto& alpha = panel->AddComponent<engine::PanelAlpha>();
    // Starts transparent and not taking the pointer, so a change in either value shows that
    // something switched the panel on.
    alpha.alpha = 0;
    alpha.takesPointer = false;
    world.CreateObject("移动摇杆", panel);
    world.CreateObject("射击摇杆", panel);
  }
  void BuildScreen() {
    screen = &world.CreateObject("选择");
    screen->AddComponent<engine::PanelAlpha>();
    roster = &world.CreateObject("Roster", screen);
    roster->SetPosition({-3, 0, 0});
    engine::SceneObject& details = world.CreateObject("Details", screen);
    details.SetPosition({3, 0, 0});
    world.CreateObject("Title", screen).AddComponent<engine::PanelAlpha>();
    world.CreateObject("Bottom", screen).SetPosition({0, -2, 0});
    engine::SceneObject& gold = world.CreateObject("Gold", screen);
    gold.AddComponent<engine::PanelAlpha>();
    goldLabel = &world.CreateObject("Value", &gold).AddComponent<engine::TextLabel>();
    world.CreateObject("Hint", screen);

    nameLabel = &world.CreateObject("Name", &details).AddComponent<engine::TextLabel>();
    previewHolder = &world.CreateObject("Show", &details);
    // This is a world position: with Details at (3, 0, 0) the preview stands 1 above it, not at
    // (6, 1, 0).
    world.CreateObject("RangerPreview", previewHolder).SetPosition({3, 1, 0});
    purchaseControl = &world.CreateObject("Buy", &details);
    purchase = &purchaseControl->AddComponent<价格>();
    purchaseControl->SetActive(false);

    // Added once the six parts and their contents exist. The three fields copied below must be
    // filled by then, or the component would get null.
    selection = &screen->AddComponent<选择人物>();
    selection->enemy = spawners;
    selection->pos = stage;
    selection->panel = panel;
  }
};

}  // namespace game
