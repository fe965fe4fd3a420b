// The layout audit of a screenshot: each kind of fault it reports, by object path, and what it
// leaves alone (a fitting label, a backdrop larger than the picture).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/frontend.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Makes the box a child of the canvas, which is why the reported paths begin with "Canvas/". The
// offset counts from the default anchor.
SceneObject& Box(engine::World& world, SceneObject& canvas, const char* name, Vec2 size, Vec2 offset) {
  SceneObject& object = world.CreateObject(name, &canvas);
  auto& rect = object.AddComponent<engine::RectSize>();
  rect.size = size;
  rect.anchored = true;
  rect.anchoredPosition = offset;
  return object;
}

void Label(SceneObject& object, const std::string& text, float fontSize) {
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
}

// The audit runs as part of taking a screenshot, so a picture has to be written to get the faults.
// The file is removed unread.
std::vector<std::string> Audit(engine::Engine& engine) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "shardkeep_layout_audit_test.png";
  std::string error;
  std::vector<std::string> faults;
  EXPECT_TRUE(frontend::RenderScreenshot(engine, SHARDKEEP_DATA_DIR, file, {640, 360}, error, &faults)) << error;
  std::filesystem::remove(file);
  return faults;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
// Measured sizes that follow in the message need not be spelled out.
bool Reports(const std::vector<std::string>& faults, const std::string& start) {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
}

TEST(LayoutAudit, NamesCutAndTallTextAndBoxesOffThePictureAndNothingElse) {
  engine::Engine engine;
  engine::World& world = engine.world();
  SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectSize>();
  canvas.AddComponent<engine::Canvas>();

  Label(Box(world, canvas, "Fits", {600, 80}, {0, 300}), "Play", 40);
  Label(Box(world, canvas, "Long", {200, 80}, {0, 150}), "A name far too long for its field", 40);
  // Three lines at size 40 need far more than the box's height of 60, though each is short enough
  // for its width.
  Label(Box(world, canvas, "Tall", {600, 60}, {0, 0}), "one\ntwo\nthree", 40);
  Box(world, canvas, "Off", {300, 100}, {1000, -300});
  Box(world, canvas, "Backdrop", {4000, 3000}, {0, 0});
  // Wider than the picture, so only its height is judged. It reaches from 430 to 530 and must
  // pass, while the next band, 80 further on, reaches 610 and must be reported. The backdrop
  // exceeds the picture both ways and is left alone.
  Box(world, canvas, "Band", {4000, 100}, {0, 480});
  Box(world, canvas, "BandOff", {4000, 100}, {0, 560});

  const std::vector<std::string> faults = Audit(engine);
  EXPECT_TRUE(Reports(faults, "Canvas/Long: text cut to fit its box: \"A name far too long for its field\"")) << faults.size();
  EXPECT_TRUE(Reports(faults, "Canvas/Tall: text ")) << faults.size();
  EXPECT_TRUE(Reports(faults, "Canvas/Off: box ")) << faults.size();
  EXPECT_TRUE(Reports(faults, "Canvas/BandOff: box ")) << "a band across the picture must fit across itself";
  // The exact count is what proves that Fits, Backdrop and Band raise no fault, and that no box is
  // reported twice.
  EXPECT_EQ(faults.size(), 4u) << (faults.empty() ? "" : faults.front());
}

}  // namespace
