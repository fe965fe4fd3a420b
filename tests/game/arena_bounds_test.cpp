/*
 * Steps an engine with one camera and one body to check that the body is pulled back to the view's
 * edge less the margin, and left alone inside it.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "game/core/arena_bounds.h"

namespace game {
namespace {

// A 16:9 view 10 units high around (2, 0): 8.89 units either side, 5 above and below.
TEST(ArenaBounds, KeepsItsObjectInsideTheViewWithTheMargin) {
  engine::Engine engine;
  engine::SceneObject& camera = engine.world().CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.SetPosition({2, 0, -10});
  camera.AddComponent<engine::Camera>().orthographicSize = 5;
  engine::SceneObject& body = engine.world().CreateObject("Body");
  body.AddComponent<ArenaBounds>().margin = 1;

  struct Case {
    engine::Vec3 at, kept;
  };
  // 2 + 8.89 - 1 = 9.89. The lower limit is -5 + 1 = -4, and the third case lies inside both and
  // must not move.
  const float right = 2 + 5 * 16.0f / 9 - 1;
  for (const Case& c : {Case{{20, 0, 0}, {right, 0, 0}}, Case{{0, -9, 0}, {0, -4, 0}}, Case{{1, 2, 0}, {1, 2, 0}}}) {
    body.SetPosition(c.at);
    engine.Step();
    EXPECT_NEAR(body.position().x, c.kept.x, 1e-4f);
    EXPECT_NEAR(body.position().y, c.kept.y, 1e-4f);
  }
}

}  // namespace
}  // namespace game
