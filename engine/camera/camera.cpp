/*
 * Converts between viewport pixels and world units for an orthographic view and picks a world's
 * main camera. Cameras join a list in the world's context when they attach to the scene and leave
 * it when they detach; main() searches that list.
 */
#include "engine/camera/camera.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// A world's cameras, in the order they joined its scene.
struct SceneCameras {
  std::vector<Camera*> cameras;
};
std::vector<Camera*>& Cameras(World& world) { return world.context().Get<SceneCameras>().cameras; }
}  // namespace

void Camera::OnSceneAttach() { Cameras(object().world()).push_back(this); }

void Camera::OnSceneDetach() { std::erase(Cameras(object().world()), this); }

Vec2 Camera::HalfExtents(Vec2 viewport) const {
  // A viewport without height counts as square, which avoids dividing by zero.
  float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1;
  return {orthographicSize * aspect, orthographicSize};
}

Vec3 Camera::ScreenToWorld(Vec2 pixels, Vec2 viewport) const {
  Vec3 centre = object().position();
  // With orthographicSize 5 and a viewport 1000 pixels high, one pixel is 0.01 units. A height of
  // 0 maps every pixel to the camera's centre.
  float unitsPerPixel = viewport.y > 0 ? 2 * orthographicSize / viewport.y : 0;
  return {centre.x + (pixels.x - viewport.x / 2) * unitsPerPixel, centre.y - (pixels.y - viewport.y / 2) * unitsPerPixel, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world, Vec2 viewport) const {
  Vec3 centre = object().position();
  float pixelsPerUnit = orthographicSize > 0 ? viewport.y / (2 * orthographicSize) : 0;
  return {viewport.x / 2 + (world.x - centre.x) * pixelsPerUnit, viewport.y / 2 - (world.y - centre.y) * pixelsPerUnit};
}

Camera* Camera::main(const World& world) {
  const SceneCameras* scene = world.context().Find<SceneCameras>();
  if (!scene) return nullptr;
  Camera* firstActive = nullptr;
  for (Camera* camera : scene->cameras) {
    if (!camera->object().activeInHierarchy()) continue;
    // A tagged active camera wins even if it joined later than firstActive.
    if (camera->object().CompareTag("MainCamera")) return camera;
    if (!firstActive) firstActive = camera;
  }
  return firstActive;
}

}  // namespace engine
