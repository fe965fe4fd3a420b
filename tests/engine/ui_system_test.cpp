#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"
#include "engine/settings/settings.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// A 1280×720 window, a camera at (10, 0) showing 10 units of height, a Canvas of 1080 units.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({10, 0, -10});
    cameraObject.AddComponent<Camera>().orthographicSize = 5;
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceHeight = 1080;
    canvas->AddComponent<RectSize>();
    engine.Step();
  }
  SceneObject& Widget(const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = world.CreateObject(name, parent ? parent : canvas);
    auto& rect = o.AddComponent<RectSize>();
    rect.size = size;
    rect.anchored = true;
    rect.anchor = anchor;
    rect.anchoredPosition = offset;
    return o;
  }
  void Pointer(int id, Vec2 pixels, PointerPhase phase) {
    engine.input().PushPointer(id, pixels, phase);
    engine.Step();
  }

  Engine engine;
  World& world = engine.world();
  SceneObject* canvas = nullptr;
};

TEST_F(Widgets, CanvasFollowsTheCameraAndAnchorsStickToTheScreenEdges) {
  SceneObject& corner = Widget("Pause", {1, 1}, {-60, -60}, {100, 100});
  engine.Step();
  EXPECT_FLOAT_EQ(canvas->position().x, 10);
  EXPECT_NEAR(canvas->lossyScale().x, 10.0f / 1080, 1e-6f);
  // Top-right corner of a 16:9 view centred at (10, 0), 60 canvas units in.
  float unit = 10.0f / 1080;
  EXPECT_NEAR(corner.position().x, 10 + (960 - 60) * unit, 1e-3f);
  EXPECT_NEAR(corner.position().y, (540 - 60) * unit, 1e-3f);

  // A wider window: the corner moves with the edge.
  engine.SetViewport({1920, 720});
  engine.Step();
  EXPECT_NEAR(corner.position().x, 10 + (1440 - 60) * unit, 1e-3f);
}

// The interface scale multiplies every size and every offset from an anchor; whatever the window
// and the scale, a layout made for the canvas's minimum size stays inside the view, each element
// as far from its edge as the scale makes it, and a screen-wide overlay covers the view. A screen
// fewer than 600 points high (a phone, a small window) grows the interface up to that height.
TEST_F(Widgets, InterfaceScaleKeepsAnchoredElementsOnScreenAtEveryAnchorScaleAndWindow) {
  canvas->GetComponent<Canvas>()->minimumSize = {1280, 720};
  canvas->GetComponent<Canvas>()->readableHeight = 600;
  SceneObject& overlay = world.CreateObject("Overlay", canvas);
  auto& cover = overlay.AddComponent<RectSize>();
  cover.anchored = cover.fillsParent = true;
  // Anchors in the corners, on the edges and in the middle; each element 40 units in from its
  // edges (a 200×100 element's pivot is its centre).
  std::vector<SceneObject*> elements;
  for (float ax : {0.0f, 0.5f, 1.0f})
    for (float ay : {0.0f, 0.5f, 1.0f}) {
      const Vec2 inward{(0.5f - ax) * 2 * 140, (0.5f - ay) * 2 * 90};
      elements.push_back(&Widget("At", {ax, ay}, inward, {200, 100}));
    }
  struct Case {
    Vec2 window;
    int percent;
    float expectedScale;
    float pixelsPerPoint = 1;
  };
  const Case cases[] = {
      {{1280, 720}, 75, 0.75f},  {{1280, 720}, 100, 1},  {{1280, 720}, 150, 1.5f},
      {{640, 360}, 150, 1.5f},   {{960, 720}, 150, 1.125f},  // 4:3 holds 1440 units: at most 1440/1280
      {{720, 1280}, 100, 607.5f / 1280},                        // portrait: 607.5 units wide
      {{960, 540}, 100, 600.0f / 540},                          // a small window grows to 600 points
      {{1800, 832}, 100, 1},      {{1800, 832}, 100, 1.5f, 1800.0f / 844},  // a phone: 390 points high, held at 720 units
      {{1800, 832}, 75, 1.5f, 1800.0f / 844},                   // above the player's smaller scale too
      {{832, 1800}, 100, 499.2f / 1280, 1800.0f / 844},         // upright: 499.2 units wide hold it down
  };
  for (const Case& c : cases) {
    engine.SetViewport(c.window, c.pixelsPerPoint);
    engine.settings().Set(settings::kInterfaceScale, c.percent);
    engine.Step();
    const std::string where = std::to_string(c.percent) + "% in " + std::to_string(int(c.window.x)) + "x" + std::to_string(int(c.window.y));
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scale(), c.expectedScale, 1e-4f) << where;
    const float unit = 10.0f / 1080 * c.expectedScale;  // world units per canvas unit
    const Vec2 half{5.0f * c.window.x / c.window.y, 5.0f};
    const Vec2 viewMin{10 - half.x, -half.y}, viewMax{10 + half.x, half.y};
    Vec2 min, max;
    cover.WorldCorners(min, max);
    EXPECT_NEAR(min.x, viewMin.x, 1e-3f) << where;
    EXPECT_NEAR(max.y, viewMax.y, 1e-3f) << where;
    for (const SceneObject* element : elements) {
      element->GetComponent<RectSize>()->WorldCorners(min, max);
      const Vec2 anchor = element->GetComponent<RectSize>()->anchor;
      EXPECT_GE(min.x, viewMin.x - 1e-3f) << where;
      EXPECT_GE(min.y, viewMin.y - 1e-3f) << where;
      EXPECT_LE(max.x, viewMax.x + 1e-3f) << where;
      EXPECT_LE(max.y, viewMax.y + 1e-3f) << where;
      if (anchor.x == 0) {
        EXPECT_NEAR(min.x - viewMin.x, 40 * unit, 1e-3f) << where << ": stays at its edge, 40 units in";
      }
      if (anchor.y == 1) {
        EXPECT_NEAR(viewMax.y - max.y, 40 * unit, 1e-3f) << where;
      }
      EXPECT_NEAR(max.x - min.x, 200 * unit, 1e-3f) << where;
    }
  }
}

TEST_F(Widgets, ButtonClicksOnReleaseInsideAndNotThroughAClosedPanel) {
  SceneObject& panel = Widget("Menu", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& alpha = panel.AddComponent<PanelAlpha>();
  SceneObject& buttonObject = Widget("Play", {0.5f, 0.5f}, {0, 0}, {200, 100}, &panel);
  int clicks = 0;
  buttonObject.AddComponent<Button>().AddListener([&] { ++clicks; });
  engine.Step();

  Vec2 centre{640, 360};
  Pointer(1, centre, PointerPhase::Down);
  Pointer(1, centre, PointerPhase::Up);
  EXPECT_EQ(clicks, 1);

  Pointer(1, centre, PointerPhase::Down);
  Pointer(1, {0, 0}, PointerPhase::Move);
  Pointer(1, {0, 0}, PointerPhase::Up);
  EXPECT_EQ(clicks, 1) << "released outside: no click";

  alpha.takesPointer = false;
  Pointer(1, centre, PointerPhase::Down);
  Pointer(1, centre, PointerPhase::Up);
  EXPECT_EQ(clicks, 1) << "the panel lets no pointer in";
}

// The bar spans 200 canvas units (±66.7 pixels about the centre), its grab margin 20 units.
TEST_F(Widgets, ADraggableSliderFollowsTheFingerOrMouseHeldOnItWithinItsEnds) {
  auto& slider = Widget("Bar", {0.5f, 0.5f}, {0, 0}, {200, 8}).AddComponent<Slider>();
  slider.draggable = true;
  slider.maxValue = 100;
  slider.grabMargin = 20;
  auto& fixed = Widget("Fixed", {0.5f, 0.5f}, {0, 200}, {200, 8}).AddComponent<Slider>();
  fixed.maxValue = 100;
  engine.Step();
  const float px = 720.0f / 1080;
  const Vec2 centre{640, 360};

  Pointer(1, centre + Vec2{-50 * px, 15 * px}, PointerPhase::Down);  // above the bar, inside the margin
  EXPECT_NEAR(slider.value, 25, 0.01f);
  EXPECT_TRUE(slider.TakeDragged());
  EXPECT_FALSE(slider.TakeDragged()) << "taken once";
  Pointer(1, centre + Vec2{400 * px, 300 * px}, PointerPhase::Move);
  EXPECT_EQ(slider.value, 100) << "held: it follows anywhere, up to its end";
  Pointer(1, centre, PointerPhase::Up);
  Pointer(2, centre + Vec2{-50 * px, 0}, PointerPhase::Move);
  EXPECT_EQ(slider.value, 100) << "lifted: another finger's move does nothing";

  engine.input().PushMouseScreen(centre + Vec2{-100 * px, 0});
  engine.input().PushMouseButton(0, true);
  engine.Step();
  EXPECT_EQ(slider.value, 0);
  engine.input().PushMouseButton(0, false);
  engine.Step();

  Pointer(3, centre + Vec2{0, 40 * px}, PointerPhase::Down);  // beyond the margin
  EXPECT_EQ(slider.value, 0);
  Pointer(3, centre + Vec2{0, -200 * px}, PointerPhase::Down);
  EXPECT_EQ(fixed.value, 0) << "a slider that is not draggable only shows its value";
}

TEST_F(Widgets, EachJoystickFollowsItsOwnFinger) {
  SceneObject& move = Widget("移动摇杆", {0, 0}, {200, 200}, {300, 300});
  SceneObject& shoot = Widget("射击摇杆", {1, 0}, {-200, 200}, {300, 300});
  auto& moveStick = move.AddComponent<Joystick>();
  auto& shootStick = shoot.AddComponent<Joystick>();
  moveStick.handleRange = 100;
  engine.Step();

  Camera& camera = *Camera::main(engine.world());
  Vec2 moveCentre = camera.WorldToScreen(move.position(), engine.viewport());
  Vec2 shootCentre = camera.WorldToScreen(shoot.position(), engine.viewport());
  float pixelsPerCanvasUnit = 720.0f / 1080;

  Pointer(3, moveCentre, PointerPhase::Down);
  Pointer(3, moveCentre + Vec2{50 * pixelsPerCanvasUnit, 0}, PointerPhase::Move);
  EXPECT_NEAR(moveStick.horizontal(), 0.5f, 1e-3f);

  // A second finger on the other stick neither steals nor disturbs the first.
  Pointer(4, shootCentre, PointerPhase::Down);
  Pointer(4, shootCentre + Vec2{0, -40}, PointerPhase::Move);
  EXPECT_NEAR(moveStick.horizontal(), 0.5f, 1e-3f);
  EXPECT_GT(shootStick.vertical(), 0.0f) << "screen up is world up";

  // Dragged far: clamped to the unit circle; lifted: back to zero.
  Pointer(3, moveCentre + Vec2{0, 500}, PointerPhase::Move);
  EXPECT_NEAR(moveStick.value().Length(), 1.0f, 1e-4f);
  Pointer(3, moveCentre, PointerPhase::Up);
  EXPECT_EQ(moveStick.value(), (Vec2{0, 0}));

  // A gamepad stick drives a joystick by name.
  engine.input().PushJoystick("移动摇杆", {0.7f, 0.7f});
  engine.Step();
  EXPECT_FLOAT_EQ(moveStick.horizontal(), 0.7f);
}

// The control panel fills the screen; each stick floats in its half, the pause button sits in the
// top right corner.
TEST_F(Widgets, AFloatingStickComesToTheThumbInItsHalfAndGoesBackWhenLifted) {
  SceneObject& panel = Widget("操作面板", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
  panel.GetComponent<RectSize>()->fillsParent = true;
  auto stick = [&](const char* name, Vec2 anchor, Vec2 offset, Vec2 areaMin, Vec2 areaMax) -> Joystick& {
    auto& joystick = Widget(name, anchor, offset, {300, 300}, &panel).AddComponent<Joystick>();
    joystick.handleRange = 100;
    joystick.floatAreaMin = areaMin;
    joystick.floatAreaMax = areaMax;
    return joystick;
  };
  Joystick& move = stick("移动摇杆", {0, 0}, {260, 260}, {0, 0}, {0.5f, 1});
  Joystick& shoot = stick("射击摇杆", {1, 0}, {-260, 260}, {0.5f, 0}, {1, 1});
  int pauses = 0;
  SceneObject& pause = Widget("暂停", {1, 1}, {-80, -80}, {96, 96}, &panel);
  pause.AddComponent<Button>().AddListener([&] { ++pauses; });
  engine.Step();

  Camera& camera = *Camera::main(engine.world());
  auto screen = [&](Vec3 world) { return camera.WorldToScreen(world, engine.viewport()); };
  const Vec2 moveRest = screen(move.object().position());
  const float px = 720.0f / 1080;

  // Far from the rest, high in the left half: the stick comes there and drags from there.
  const Vec2 thumb{400, 150};
  Pointer(1, thumb, PointerPhase::Down);
  EXPECT_TRUE(move.placed());
  EXPECT_NEAR((screen(move.object().position()) - thumb).Length(), 0, 0.01f);
  EXPECT_EQ(move.value(), (Vec2{0, 0})) << "landing gives no push";
  Pointer(1, thumb + Vec2{50 * px, 0}, PointerPhase::Move);
  EXPECT_NEAR(move.horizontal(), 0.5f, 1e-3f);
  EXPECT_NEAR((screen(move.object().position()) - thumb).Length(), 0, 0.01f) << "the layout keeps it where it was placed";

  // A second thumb in the same half leaves it alone; the right half has its own stick.
  Pointer(2, {100, 600}, PointerPhase::Down);
  EXPECT_NEAR(move.horizontal(), 0.5f, 1e-3f);
  Pointer(3, {900, 300}, PointerPhase::Down);
  Pointer(3, Vec2{900, 300} + Vec2{0, -40 * px}, PointerPhase::Move);
  EXPECT_NEAR(shoot.vertical(), 0.4f, 1e-3f);

  // Lifted: no push, back at rest.
  Pointer(1, thumb, PointerPhase::Up);
  Pointer(3, {900, 300}, PointerPhase::Up);
  EXPECT_EQ(move.value(), (Vec2{0, 0}));
  EXPECT_FALSE(move.placed());
  EXPECT_NEAR((screen(move.object().position()) - moveRest).Length(), 0, 0.01f);

  // The pause button in the right half is pressed, not covered by the stick.
  const Vec2 pauseButton = screen(pause.position());
  Pointer(4, pauseButton, PointerPhase::Down);
  Pointer(4, pauseButton, PointerPhase::Up);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(shoot.placed());

  // Fixed sticks: a thumb away from the stick does nothing, one on it drags it where it rests.
  engine.settings().Set(settings::kFloatingSticks, 0);
  Pointer(5, thumb, PointerPhase::Down);
  EXPECT_EQ(move.capturedPointer, Joystick::kNoPointer);
  Pointer(5, thumb, PointerPhase::Up);
  Pointer(6, moveRest, PointerPhase::Down);
  Pointer(6, moveRest + Vec2{0, -50 * px}, PointerPhase::Move);
  EXPECT_FALSE(move.placed());
  EXPECT_NEAR(move.vertical(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
