#include "frontend/sdl/scene_renderer.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_alpha.h"

namespace frontend {
namespace {
// Below this a faded panel and everything in it is skipped.
constexpr float kInvisible = 0.002f;
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const SpriteBook& book, const SpriteSheet& sheet, GlyphCache& glyphs)
    : renderer_(renderer), batch_(renderer), sprites_(renderer, sheet, batch_), text_(renderer, glyphs, batch_),
      objects_(sprites_, text_, bursts_, book) {}

void SceneRenderer::Collect(const engine::SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<engine::Canvas>()) {
    canvases_.push_back(&object);
    return;
  }
  if (const auto* panel = object.GetComponent<engine::PanelAlpha>()) alpha *= panel->alpha;
  if (alpha <= kInvisible) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get()))
      items_.push_back({sprite->sortingOrder, static_cast<std::uint32_t>(items_.size()), &object, alpha, sprite});
    else if (auto* label = dynamic_cast<const engine::TextLabel*>(component.get()))
      worldTexts_.push_back({&object, label, alpha});
  }
  for (const engine::SceneObject* child : object.children()) Collect(*child, alpha);
}

void SceneRenderer::DrawCanvas(const engine::SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const auto* panel = object.GetComponent<engine::PanelAlpha>()) alpha *= panel->alpha;
  if (alpha <= kInvisible) return;
  objects_.DrawWidgets(object, alpha);
  for (const engine::SceneObject* child : object.children()) DrawCanvas(*child, alpha);
}

void SceneRenderer::Draw(const engine::World& world, engine::Vec2 viewport) {
  batch_.ResetStats();
  bursts_.BeginPicture();
  engine::Camera* camera = engine::Camera::main();
  engine::Color background = camera ? camera->background : engine::Color{0, 0, 0, 1};
  SDL_Color clear = SpriteDrawer::ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  if (!camera || viewport.x <= 0 || viewport.y <= 0) return;

  ViewTransform view;
  view.centre = camera->object().position().xy();
  view.pixelsPerUnit = viewport.y / (2 * camera->orthographicSize);
  view.viewport = viewport;
  sprites_.SetView(view);

  items_.clear();
  canvases_.clear();
  worldTexts_.clear();
  for (const engine::SceneObject* root : world.roots()) Collect(*root, 1);
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
  });
  for (const WorldItem& item : items_) objects_.DrawSprite(*item.object, *item.sprite, item.alpha);
  for (const WorldText& text : worldTexts_) objects_.DrawText(*text.object, *text.label, text.alpha);
  for (const engine::SceneObject* canvas : canvases_) DrawCanvas(*canvas, 1);
  batch_.Flush();
  bursts_.EndPicture();
  stats_ = {static_cast<int>(items_.size()), batch_.drawCalls()};
}

}  // namespace frontend
