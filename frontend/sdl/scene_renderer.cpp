/*
 * Draws one picture of the world, then lets callers add text and images in window pixels on top.
 * Draw sets the view, walks the object tree to collect what is in view, sorts the sprites, and
 * draws sprites, world texts and canvases in that order through one shared batch. Fading passes
 * down the tree as a product of panel alphas. The screen methods rely on the view left by Draw,
 * and DrawScreenImage and DrawScreenLabel leave the flushing to FlushScreen.
 */
#include "frontend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"

namespace frontend {
namespace {
// Below this a faded panel and everything in it is skipped.
constexpr float kInvisible = 0.002f;
// DejaVu Sans's line spacing for its size.
constexpr float kLineHeightPerPixelSize = 1.17f;
// Wide enough for a line of digits and lower-case letters.
constexpr float kCharacterWidthPerPixelSize = 0.6f;
constexpr SDL_Color kBacking{0, 0, 0, 170};
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const SpriteBook& book, const SpriteSheet& sheet, GlyphCache& glyphs)
    : renderer_(renderer), glyphs_(glyphs), batch_(renderer), sprites_(renderer, sheet, batch_), text_(renderer, glyphs, batch_),
      objects_(sprites_, text_, bursts_, book), book_(book) {
  glyphs_.ShareArea(sprites_.glyphArea());
}

// The cache is passed in and can outlive this renderer, so the area that came from sprites_ is
// taken back before sprites_ is destroyed.
SceneRenderer::~SceneRenderer() { glyphs_.ShareArea(nullptr); }

void SceneRenderer::Collect(const engine::SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  // The walk stops at a canvas, whose subtree is left to DrawCanvas. That starts again from alpha
  // 1, so panels above the canvas do not fade it.
  if (object.GetComponent<engine::Canvas>()) {
    canvases_.push_back(&object);
    return;
  }
  if (const auto* panel = object.GetComponent<engine::PanelAlpha>()) alpha *= panel->alpha;
  if (alpha <= kInvisible) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
      if (sprite->sprite.empty()) continue;
      const SpriteLook& look = LookUp(sprite->sprite);
      // The sequence is the place in tree order, parents before children, and settles ties in
      // Draw's sort.
      if (InView(object, look))
        items_.push_back({sprite->sortingOrder, static_cast<std::uint32_t>(items_.size()), &object, alpha, sprite, look});
    } else if (auto* label = dynamic_cast<const engine::TextLabel*>(component.get())) {
      if (TextInView(object, *label)) worldTexts_.push_back({&object, label, alpha});
    }
  }
  for (const engine::SceneObject* child : object.children()) Collect(*child, alpha);
}

// A name found nowhere is remembered too, with both pointers null, so it is searched for only
// once.
const SceneRenderer::SpriteLook& SceneRenderer::LookUp(std::string_view name) {
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  SpriteLook look;
  look.burst = book_.FindBurst(name);
  if (!look.burst) look.sheet = sprites_.Find(name);  // says once on the log when it is missing
  return looks_.emplace(std::string(name), look).first->second;
}

bool SceneRenderer::InView(const engine::SceneObject& object, const SpriteLook& look) const {
  // Bursts and tiled sprites skip the distance test. A burst has to be drawn in every picture,
  // since EndPicture forgets those that were not and they would start afresh on coming back into
  // view.
  if (!look.sheet || look.sheet->recipe->tiled) return look.burst != nullptr || look.sheet != nullptr;
  engine::Vec2 size = look.sheet->recipe->size;
  engine::Vec2 scale = object.lossyScale().xy();
  // The sprite turned any way stays within half its diagonal of its centre.
  float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // A 3 by 4 sprite scaled by 2 has a reach of 0.5 * 5 * 2 = 5; with a half width of 10 it is
  // dropped once its centre is 15 or more away sideways.
  engine::Vec2 offset = object.position().xy() - view_.centre, half = view_.halfExtents();
  return std::fabs(offset.x) < half.x + reach && std::fabs(offset.y) < half.y + reach;
}

bool SceneRenderer::TextInView(const engine::SceneObject& object, const engine::TextLabel& label) const {
  // A line is at most about a font size per character wide; lines stack a font size apart.
  engine::Vec2 scale = object.lossyScale().xy();
  float em = label.fontSize * (std::fabs(scale.x) + std::fabs(scale.y)) / 2;
  float lines = 1 + static_cast<float>(std::count(label.text.begin(), label.text.end(), '\n'));
  // Counts the bytes of the whole text, not of its longest line, and allows the full extent on
  // either side of the position, so the estimate errs towards drawing.
  engine::Vec2 reach{em * (static_cast<float>(label.text.size()) + 1), em * (lines + 1)};
  engine::Vec2 offset = object.position().xy() - view_.centre, half = view_.halfExtents();
  return std::fabs(offset.x) < half.x + reach.x && std::fabs(offset.y) < half.y + reach.y;
}

void SceneRenderer::DrawCanvas(const engine::SceneObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const auto* panel = object.GetComponent<engine::PanelAlpha>()) alpha *= panel->alpha;
  if (alpha <= kInvisible) return;
  // Comes before the widgets because text_ holds the same audit and the subject must be set by
  // then.
  if (audit_) Audit(object);
  objects_.DrawWidgets(object, alpha);
  for (const engine::SceneObject* child : object.children()) DrawCanvas(*child, alpha);
}

// Null turns auditing off. The audit is not owned and must live until it is replaced.
void SceneRenderer::SetAudit(LayoutAudit* audit) {
  audit_ = audit;
  text_.SetAudit(audit);
}

void SceneRenderer::Audit(const engine::SceneObject& object) {
  audit_->Subject(object.path());
  const auto* rect = object.GetComponent<engine::RectSize>();
  if (!rect) return;
  engine::Vec2 min, max;
  rect->WorldCorners(min, max);
  // World y points up and screen y down, so the top-left corner is made of min.x and max.y.
  audit_->Box(sprites_.view().ToScreen({min.x, max.y}), sprites_.view().ToScreen({max.x, min.y}));
}

void SceneRenderer::DrawScreenText(std::string_view text, SDL_FPoint topLeft, float pixelSize) {
  if (text.empty()) return;
  TextStyle style;
  style.pixelSize = pixelSize;
  style.align = engine::TextAlign::Left;
  style.outline = true;
  // The lines are centred in their box: make it as tall as they are.
  float lines = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  float height = lines * pixelSize * kLineHeightPerPixelSize;
  // A dark backing, as wide as the longest line may be, keeps the text readable over any scene.
  std::size_t longest = 0;
  // A text without a further line break makes find return npos, which min turns into the text's
  // end. "ab\nabcd" gives lengths 2 and 4, then start passes the size and the loop ends.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  float pad = pixelSize / 2, width = static_cast<float>(longest) * pixelSize * kCharacterWidthPerPixelSize;
  SDL_FPoint corners[4] = {{topLeft.x - pad, topLeft.y - pad}, {topLeft.x + width + pad, topLeft.y - pad},
                           {topLeft.x + width + pad, topLeft.y + height + pad}, {topLeft.x - pad, topLeft.y + height + pad}};
  SDL_FPoint uvs[4] = {};
  // Queued before the text so that it lies underneath; without a texture the zero uvs do not
  // matter.
  batch_.Quad(nullptr, SDL_BLENDMODE_BLEND, corners, uvs, kBacking);
  text_.Draw(text, style, topLeft, {topLeft.x, topLeft.y + height});
  batch_.Flush();
  // Draw has already filled stats_, so the count is read again to include this flush.
  stats_.drawCalls = batch_.drawCalls();
}

void SceneRenderer::DrawScreenImage(std::string_view sprite, SDL_FRect rect, float unitScale, engine::Color color) {
  const SheetSprite* sheet = sprites_.Find(sprite);
  if (!sheet) return;
  // World units as window pixels with y up, so the drawer's usual mapping lands on the pixels.
  const ViewTransform drawn = sprites_.view();
  // Puts world (0, 0) at the window's top-left corner: in an 800 by 600 viewport the centre is
  // (400, -300), and pixel (x, y) is world (x, -y).
  sprites_.SetView({.centre = {view_.viewport.x / 2, -view_.viewport.y / 2}, .pixelsPerUnit = 1, .viewport = view_.viewport});
  // The lower corner comes first: a rect at y 10 with height 20 spans world y -30 to -10.
  sprites_.DrawInRect(*sheet, {rect.x, -(rect.y + rect.h)}, {rect.x + rect.w, -rect.y}, unitScale, color);
  sprites_.SetView(drawn);
}

void SceneRenderer::DrawScreenLabel(std::string_view text, SDL_FRect box, const TextStyle& style) {
  if (!text.empty()) text_.Draw(text, style, {box.x, box.y}, {box.x + box.w, box.y + box.h});
}

void SceneRenderer::FlushScreen() {
  batch_.Flush();
  stats_.drawCalls = batch_.drawCalls();
}

void SceneRenderer::Draw(const engine::World& world, engine::Vec2 viewport) {
  batch_.ResetStats();
  bursts_.BeginPicture();
  engine::Camera* camera = engine::Camera::main(world);
  engine::Color background = camera ? camera->background : engine::Color{0, 0, 0, 1};
  SDL_Color clear = SpriteDrawer::ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  // Without a camera or any area the picture is just the cleared background. EndPicture is not
  // reached, so running bursts are kept, and stats_ still holds the previous figures.
  if (!camera || viewport.x <= 0 || viewport.y <= 0) return;

  view_.centre = camera->object().position().xy();
  // orthographicSize is half the visible height: 5 in a 600 pixel viewport gives 60 pixels per
  // unit. The view must be complete before Collect, whose view tests read it.
  view_.pixelsPerUnit = viewport.y / (2 * camera->orthographicSize);
  view_.viewport = viewport;
  sprites_.SetView(view_);

  items_.clear();
  canvases_.clear();
  worldTexts_.clear();
  for (const engine::SceneObject* root : world.roots()) Collect(*root, 1);
  // std::sort may reorder equal elements, so the sequence keeps sprites of one sortingOrder from
  // swapping between pictures.
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
  });
  batch_.BeginHiding();
  for (const WorldItem& item : items_)
    objects_.DrawSprite(*item.object, *item.sprite, item.look.burst, item.look.sheet, item.alpha);
  batch_.EndHiding();
  // World texts lie over all world sprites whatever their sortingOrder, and canvases over both.
  for (const WorldText& text : worldTexts_) objects_.DrawText(*text.object, *text.label, text.alpha);
  for (const engine::SceneObject* canvas : canvases_) DrawCanvas(*canvas, 1);
  // Flushed before the counters are read, so that stats_ covers the last batch.
  batch_.Flush();
  bursts_.EndPicture();
  stats_ = {static_cast<int>(items_.size()), static_cast<int>(worldTexts_.size()), batch_.drawCalls(), batch_.submitSeconds(),
            batch_.hiddenPieces(), batch_.pixelsDrawn(), batch_.pixelsHidden()};
}

}  // namespace frontend
