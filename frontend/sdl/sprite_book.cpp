#include "frontend/sdl/sprite_book.h"
#include "frontend/sdl/recipe_file.h"
#include "frontend/sdl/recipe_values.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "frontend/sdl/palette.h"

namespace frontend {
namespace {

using nlohmann::json;

struct ShapeName {
  std::string_view name;
  ShapeKind kind;
};
constexpr ShapeName kShapes[] = {
    {"circle", ShapeKind::Circle}, {"ring", ShapeKind::Ring},   {"polygon", ShapeKind::Polygon},
    {"star", ShapeKind::Star},     {"roundrect", ShapeKind::RoundedRect}, {"gem", ShapeKind::Gem},
    {"blob", ShapeKind::Blob},     {"segment", ShapeKind::Segment}, {"bolt", ShapeKind::Bolt},
    {"swirl", ShapeKind::Swirl},   {"grid", ShapeKind::Grid},
};

// Reads one sprite or burst, collecting problems under its name.
class RecipeReader : public RecipeValues {
 public:
  RecipeReader(const Palette& palette, std::string context, const json& vars, std::vector<std::string>& errors)
      : RecipeValues(std::move(context), errors), palette_(palette), vars_(vars) {}

  std::optional<engine::Vec2> ToVec2(const json& value, const char* key) {
    if (value.is_number()) return engine::Vec2{value.get<float>(), value.get<float>()};
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
      return engine::Vec2{value[0].get<float>(), value[1].get<float>()};
    Problem(std::string("'") + key + "' must be [x, y] or a number");
    return std::nullopt;
  }
  engine::Vec2 Pair(const json& object, const char* key, engine::Vec2 fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return ToVec2(*it, key).value_or(fallback);
  }
  engine::Color ColorSpec(const json& value, const char* key, engine::Color fallback) {
    if (!value.is_string()) {
      Problem(std::string("'") + key + "' must be a colour string");
      return fallback;
    }
    std::string colourText = value.get<std::string>();
    if (colourText.starts_with('$')) {
      std::size_t end = colourText.find_first_of("*^@");
      std::string var = colourText.substr(1, end == std::string::npos ? std::string::npos : end - 1);
      auto it = vars_.find(var);
      if (it == vars_.end() || !it->is_string()) {
        Problem("colour variable '$" + var + "' is not set");
        return fallback;
      }
      colourText = it->get<std::string>() + (end == std::string::npos ? "" : colourText.substr(end));
    }
    if (auto color = palette_.Parse(colourText)) return *color;
    Problem(std::string("'") + key + "': unknown colour '" + colourText + "'");
    return fallback;
  }
  engine::Color ColorKey(const json& object, const char* key, engine::Color fallback) {
    auto it = object.find(key);
    return it == object.end() ? fallback : ColorSpec(*it, key, fallback);
  }

  Paint ReadPaint(const json& value) {
    Paint paint;
    if (value.is_string()) {
      paint.color = ColorSpec(value, "fill", paint.color);
    } else if (value.is_object()) {
      paint.gradient = true;
      paint.color = ColorKey(value, "from", paint.color);
      paint.to = ColorKey(value, "to", paint.color);
      paint.angle = Number(value, "angle", paint.angle);
      paint.radial = Flag(value, "radial", false);
    } else {
      Problem("'fill' must be a colour or {from, to, angle | radial}");
    }
    return paint;
  }

  ShapeLayer ReadLayer(const json& layer) {
    ShapeLayer s;
    if (!layer.is_object()) {
      Problem("a layer must be an object");
      return s;
    }
    std::string shape = layer.value("shape", std::string("circle"));
    bool known = false;
    for (const ShapeName& entry : kShapes)
      if (entry.name == shape) {
        s.kind = entry.kind;
        known = true;
      }
    if (!known) Problem("unknown shape '" + shape + "'");
    s.center = Pair(layer, "center", s.center);
    s.rotation = Number(layer, "rotation", s.rotation);
    s.radius = Number(layer, "radius", s.radius);
    s.innerRadius = Number(layer, "innerRadius", s.innerRadius);
    s.width = Number(layer, "width", s.width);
    s.count = static_cast<int>(Number(layer, "count", static_cast<float>(s.count)));
    s.size = Pair(layer, "size", s.size);
    s.corner = Number(layer, "corner", s.corner);
    s.wobble = Number(layer, "wobble", s.wobble);
    s.squash = Number(layer, "squash", s.squash);
    s.flatBottom = Number(layer, "flatBottom", s.flatBottom);
    s.twist = Number(layer, "twist", s.twist);
    s.from = Pair(layer, "from", s.from);
    s.to = Pair(layer, "to", s.to);
    if (auto it = layer.find("points"); it != layer.end()) {
      if (!it->is_array()) Problem("'points' must be a list of [x, y]");
      else
        for (const json& point : *it)
          if (auto p = ToVec2(point, "points")) s.points.push_back(*p);
    }
    auto fill = layer.find("fill");
    s.hasFill = fill != layer.end();
    if (s.hasFill) s.fill = ReadPaint(*fill);
    s.softness = Number(layer, "soft", s.softness);
    if (layer.contains("outline")) {
      s.outlineColor = ColorKey(layer, "outline", s.outlineColor);
      s.outlineWidth = Number(layer, "outlineWidth", 0.04f);
    }
    if (layer.contains("glow")) {
      s.glowColor = ColorKey(layer, "glow", s.glowColor);
      s.glowRadius = Number(layer, "glowRadius", 0.12f);
    }
    s.facets = Flag(layer, "facets", false);
    s.alpha = Number(layer, "alpha", s.alpha);
    if (s.count < 1) Problem("'count' must be at least 1");
    return s;
  }

  FrameVariation ReadFrame(const json& frame, std::uint32_t index) {
    FrameVariation f;
    f.seed = index;
    if (!frame.is_object()) {
      Problem("a frame must be an object");
      return f;
    }
    f.offset = Pair(frame, "offset", f.offset);
    f.rotation = Number(frame, "rotation", f.rotation);
    f.scale = Pair(frame, "scale", f.scale);
    f.alpha = Number(frame, "alpha", f.alpha);
    f.seed = static_cast<std::uint32_t>(Number(frame, "seed", static_cast<float>(index)));
    return f;
  }

 private:
  const Palette& palette_;
  const json& vars_;
};

Palette ReadPalette(const json& root, std::vector<std::string>& errors) {
  Palette palette;
  auto it = root.find("palette");
  if (it == root.end()) return palette;
  for (const auto& [name, value] : it->items()) {
    std::optional<engine::Color> color = value.is_string() ? palette.Parse(value.get<std::string>()) : std::nullopt;
    if (color) palette.Add(name, *color);
    else errors.push_back("palette '" + name + "': expected \"#rrggbb\" or another palette colour");
  }
  return palette;
}

// The sprite's own keys over those of the sprite it is "like" (recursively); vars merge.
json Flatten(const json& sprites, const std::string& name, std::vector<std::string>& errors, int depth = 0) {
  const json& own = sprites.at(name);
  if (!own.is_object()) {
    errors.push_back("sprite '" + name + "': must be an object");
    return json::object();
  }
  auto like = own.find("like");
  if (like == own.end()) return own;
  std::string base = like->is_string() ? like->get<std::string>() : "";
  if (!sprites.contains(base) || depth > 8) {
    errors.push_back("sprite '" + name + "': 'like' names no sprite ('" + base + "')");
    return own;
  }
  json merged = Flatten(sprites, base, errors, depth + 1);
  json vars = merged.value("vars", json::object());
  for (const auto& [key, value] : own.items()) merged[key] = value;
  if (own.contains("vars") && own["vars"].is_object())
    for (const auto& [key, value] : own["vars"].items()) vars[key] = value;
  merged["vars"] = vars;
  return merged;
}

void ReadSprite(const std::string& name, const json& sprite, const Palette& palette, float defaultPpu, std::vector<SpriteRecipe>& out,
                std::map<std::string, std::string, std::less<>>& aliases, std::vector<std::string>& errors) {
  json vars = sprite.value("vars", json::object());
  RecipeReader reader(palette, "sprite '" + name + "'", vars, errors);
  SpriteRecipe recipe;
  recipe.name = name;
  recipe.size = reader.Pair(sprite, "size", recipe.size);
  recipe.pixelsPerUnit = reader.Number(sprite, "pixelsPerUnit", defaultPpu);
  recipe.tiled = reader.Flag(sprite, "tiled", false);
  recipe.slice = reader.Number(sprite, "slice", 0);
  recipe.additive = reader.Flag(sprite, "additive", false);
  if (recipe.size.x <= 0 || recipe.size.y <= 0 || recipe.pixelsPerUnit <= 0) reader.Problem("'size' and 'pixelsPerUnit' must be above 0");
  auto layers = sprite.find("layers");
  if (layers == sprite.end() || !layers->is_array() || layers->empty()) reader.Problem("needs a list of 'layers'");
  else
    for (const json& layer : *layers) recipe.layers.push_back(reader.ReadLayer(layer));

  auto frames = sprite.find("frames");
  if (frames == sprite.end()) {
    out.push_back(std::move(recipe));
    return;
  }
  if (!frames->is_array() || frames->empty()) {
    reader.Problem("'frames' must be a non-empty list");
    return;
  }
  for (std::size_t i = 0; i < frames->size(); ++i) {
    SpriteRecipe frame = recipe;
    frame.frame = reader.ReadFrame((*frames)[i], static_cast<std::uint32_t>(i));
    frame.name = name + "_" + std::to_string(i);
    if (i == 0) aliases[name] = frame.name;
    out.push_back(std::move(frame));
  }
}

void ReadBurst(const std::string& name, const json& burst, const Palette& palette, std::vector<BurstRecipe>& out,
               std::vector<std::string>& errors) {
  json noVars = json::object();
  RecipeReader reader(palette, "burst '" + name + "'", noVars, errors);
  BurstRecipe b;
  b.name = name;
  if (!burst.is_object()) {
    reader.Problem("must be an object");
    return;
  }
  b.particle = burst.value("particle", std::string());
  b.count = static_cast<int>(reader.Number(burst, "count", static_cast<float>(b.count)));
  b.speed = reader.Pair(burst, "speed", b.speed);
  b.life = reader.Pair(burst, "life", b.life);
  b.size = reader.Pair(burst, "size", b.size);
  b.spread = reader.Number(burst, "spread", b.spread);
  b.direction = reader.Number(burst, "direction", b.direction);
  b.drag = reader.Number(burst, "drag", b.drag);
  b.gravity = reader.Number(burst, "gravity", b.gravity);
  b.spin = reader.Number(burst, "spin", b.spin);
  b.startColor = reader.ColorKey(burst, "startColor", b.startColor);
  b.endColor = reader.ColorKey(burst, "endColor", b.endColor);
  b.shrink = reader.Flag(burst, "shrink", b.shrink);
  b.duration = reader.Number(burst, "duration", std::max(b.life.x, b.life.y));
  out.push_back(std::move(b));
}

}  // namespace

SpriteBook SpriteBook::Parse(std::string_view text, std::vector<std::string>& errors) {
  SpriteBook book;
  json root = json::parse(text, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) {
    errors.push_back("the sprite data is not a JSON object");
    return book;
  }
  Palette palette = ReadPalette(root, errors);
  float ppu = root.value("pixelsPerUnit", 128.0f);
  const json sprites = root.value("sprites", json::object());
  for (const auto& [name, sprite] : sprites.items()) ReadSprite(name, Flatten(sprites, name, errors), palette, ppu, book.sprites_, book.aliases_, errors);
  const json bursts = root.value("bursts", json::object());
  for (const auto& [name, burst] : bursts.items()) ReadBurst(name, burst, palette, book.bursts_, errors);
  for (const BurstRecipe& burst : book.bursts_)
    if (!book.FindSprite(burst.particle)) errors.push_back("burst '" + burst.name + "': no sprite named '" + burst.particle + "'");
  return book;
}

SpriteBook SpriteBook::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return RecipeFile::Load<SpriteBook>(file, errors, &SpriteBook::Parse);
}

const SpriteRecipe* SpriteBook::FindSprite(std::string_view name) const {
  if (auto alias = aliases_.find(name); alias != aliases_.end()) name = alias->second;
  for (const SpriteRecipe& s : sprites_)
    if (s.name == name) return &s;
  return nullptr;
}

const BurstRecipe* SpriteBook::FindBurst(std::string_view name) const {
  for (const BurstRecipe& b : bursts_)
    if (b.name == name) return &b;
  return nullptr;
}

}  // namespace frontend
