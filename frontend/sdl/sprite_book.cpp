/*
 * Turns the JSON text of sprites and bursts into recipes, reporting problems and falling back to
 * defaults where it can. SpriteBook::Read sets the order: the palette first, because every colour
 * is resolved against it, then the sprites, then the bursts, whose particles must name a sprite
 * already read. A sprite may be "like" another; LikeChain gathers the objects it builds on, and
 * ReadSprite takes each key from the nearest one that has it. RecipeReader does the reading of
 * single values, layers and frames, with the palette and the sprite's colour variables at hand.
 */
#include "frontend/sdl/sprite_book.h"

#include <map>
#include <optional>

#include "frontend/sdl/palette.h"
#include "frontend/sdl/recipe_source.h"
#include "frontend/sdl/recipe_values.h"
#include "frontend/sdl/sprite_sheet.h"

namespace frontend {
namespace {

using json = engine::Json;

constexpr std::string_view kSections[] = {"palette", "colourBlindPalette", "sprites", "bursts"};
// Single values fetched with Top, not sections of named entries.
constexpr std::string_view kMainOnly[] = {"pixelsPerUnit", "fullDetailHeight"};

using Range = RecipeValues::Range;
// A sprite's sides, in world units or, for the screen's sprites, canvas units (the shipped ones
// reach 520).
constexpr Range kSpriteSide{0.001f, 10000};
// The shipped sprites paint 1 to 128 pixels per unit.
constexpr Range kPixelsPerUnit{0.01f, 1024};
// The window heights (in pixels) at which the sprites show every pixel they are painted with.
constexpr Range kFullDetailHeight{100, 100000};
// A painted sprite fits one sheet page with its padding (the largest shipped one is 1536 wide).
constexpr float kLargestPicture = SpriteSheet::kPageSize - 2 * SpriteSheet::kPadding;
// Corners, points or cells of a shape, each one looked at for every pixel (the shipped ones
// reach 32).
constexpr Range kShapeCount{1, 256};
// Frame seeds stay whole in a float.
constexpr Range kFrameSeed{0, 1 << 24};
// Particles per burst (the shipped bursts have at most 32) and their seconds.
constexpr Range kBurstParticles{0, 1000};
constexpr Range kBurstSeconds{0, 60};

struct ShapeName {
  std::string_view name;
  ShapeKind kind;
};
// The names a layer's "shape" may have; a kind without a row here cannot be reached from the data.
constexpr ShapeName kShapes[] = {
    {"circle", ShapeKind::Circle}, {"ring", ShapeKind::Ring},   {"polygon", ShapeKind::Polygon},
    {"star", ShapeKind::Star},     {"roundrect", ShapeKind::RoundedRect}, {"gem", ShapeKind::Gem},
    {"blob", ShapeKind::Blob},     {"segment", ShapeKind::Segment}, {"bolt", ShapeKind::Bolt},
    {"swirl", ShapeKind::Swirl},   {"grid", ShapeKind::Grid},
};

// Reads one sprite or burst, collecting problems under its name.
class RecipeReader : public RecipeValues {
 public:
  // Keeps references to the palette and the variables, so both must outlive the reader. The
  // callers hold them in locals declared before it.
  RecipeReader(const Palette& palette, std::string context, const json& vars, const RecipeSource::Entry& entry,
               std::vector<std::string>& errors)
      : RecipeValues(std::move(context), *entry.document, *entry.value, errors), palette_(palette), vars_(vars) {}

  // A single number stands for both parts: 0.5 gives {0.5, 0.5}. A number too large for a float
  // turns infinite and is refused too; `pair` is then set, which is how the message knows to add
  // the part about fitting a float.
  std::optional<engine::Vec2> ToVec2(const json& value, const char* key) {
    std::optional<engine::Vec2> pair;
    if (value.is_number()) pair = engine::Vec2{value.get<float>(), value.get<float>()};
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
      pair = engine::Vec2{value[0].get<float>(), value[1].get<float>()};
    if (pair && std::isfinite(pair->x) && std::isfinite(pair->y)) return pair;
    Problem(value,
            std::string("'") + key + "' must be [x, y] or a number" + (pair ? ", each fitting a 32-bit float" : ""));
    return std::nullopt;
  }
  // A missing key gives the fallback silently, a malformed one gives it with a problem.
  engine::Vec2 Pair(const json& object, const char* key, engine::Vec2 fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return ToVec2(*it, key).value_or(fallback);
  }
  // Each part within `range`, clamped into it as Number does.
  engine::Vec2 Pair(const json& object, const char* key, engine::Vec2 fallback, Range range) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The key is known to exist here, so a malformed value is reported once by this call and its
    // fallback is then clamped like any other pair.
    engine::Vec2 pair = Pair(object, key, fallback);
    return {Clamp(*it, key, pair.x, range), Clamp(*it, key, pair.y, range)};
  }
  engine::Color ColorSpec(const json& value, const char* key, engine::Color fallback) {
    if (!value.is_string()) {
      Problem(value, std::string("'") + key + "' must be a colour string");
      return fallback;
    }
    std::string colourText = value.get<std::string>();
    if (colourText.starts_with('$')) {
      // The name ends at the first modifier sign, and the modifiers are put back after the
      // variable's value. With `main` set to "red", "$main*0.5" has its sign at index 5, gives the
      // name "main" and becomes "red*0.5" for the palette to parse.
      std::size_t end = colourText.find_first_of("*^@");
      std::string var = colourText.substr(1, end == std::string::npos ? std::string::npos : end - 1);
      auto it = vars_.find(var);
      if (it == vars_.end() || !it->is_string()) {
        Problem(value, "colour variable '$" + var + "' is not set");
        return fallback;
      }
      // Replaced once only: a value that itself starts with "$" is not looked up again but goes to
      // the palette as it is.
      colourText = it->get<std::string>() + (end == std::string::npos ? "" : colourText.substr(end));
    }
    if (auto color = palette_.Parse(colourText)) return *color;
    Problem(value, std::string("'") + key + "': unknown colour '" + colourText + "'");
    return fallback;
  }
  engine::Color ColorKey(const json& object, const char* key, engine::Color fallback) {
    auto it = object.find(key);
    return it == object.end() ? fallback : ColorSpec(*it, key, fallback);
  }

  // A string is a plain colour, an object a gradient. Anything else is reported and leaves the
  // default paint.
  Paint ReadPaint(const json& value) {
    Paint paint;
    if (value.is_string()) {
      paint.color = ColorSpec(value, "fill", paint.color);
    } else if (value.is_object()) {
      OnlyKeys(value, {"from", "to", "angle", "radial"});
      paint.gradient = true;
      paint.color = ColorKey(value, "from", paint.color);
      // Falls back to the "from" colour just read, so "from" must be read first. A gradient
      // without "to" has the same colour at both ends.
      paint.to = ColorKey(value, "to", paint.color);
      paint.angle = Number(value, "angle", paint.angle);
      paint.radial = Flag(value, "radial", false);
    } else {
      Problem(value, "'fill' must be a colour or {from, to, angle | radial}");
    }
    return paint;
  }

  // Starts from the defaults of ShapeLayer and passes each field's own default as the fallback, so
  // a key that is missing or wrong leaves that field alone and the rest of the layer is still
  // read.
  ShapeLayer ReadLayer(const json& layer) {
    ShapeLayer s;
    if (!layer.is_object()) {
      Problem(layer, "a layer must be an object");
      return s;
    }
    OnlyKeys(layer, {"shape", "center", "rotation", "radius", "innerRadius", "width", "count", "size", "corner",
                     "wobble", "squash", "flatBottom", "twist", "from", "to", "points", "fill", "soft", "outline",
                     "outlineWidth", "glow", "glowRadius", "facets", "alpha"});
    std::string shape = Text(layer, "shape", "circle");
    bool known = false;
    for (const ShapeName& entry : kShapes)
      if (entry.name == shape) {
        s.kind = entry.kind;
        known = true;
      }
    // The layer keeps its default kind when the name matches no row. The problem points at the
    // "shape" value if there is one, else at the layer.
    if (!known) Problem(layer.contains("shape") ? layer["shape"] : layer, "unknown shape '" + shape + "'");
    s.center = Pair(layer, "center", s.center);
    s.rotation = Number(layer, "rotation", s.rotation);
    s.radius = Number(layer, "radius", s.radius);
    s.innerRadius = Number(layer, "innerRadius", s.innerRadius);
    s.width = Number(layer, "width", s.width);
    s.count = Count(layer, "count", s.count, kShapeCount);
    s.size = Pair(layer, "size", s.size);
    s.corner = Number(layer, "corner", s.corner);
    s.wobble = Number(layer, "wobble", s.wobble);
    s.squash = Number(layer, "squash", s.squash);
    s.flatBottom = Number(layer, "flatBottom", s.flatBottom);
    s.twist = Number(layer, "twist", s.twist);
    s.from = Pair(layer, "from", s.from);
    s.to = Pair(layer, "to", s.to);
    // A bad point is reported and skipped while the others are kept, so the list can end up
    // shorter than the one in the file.
    if (auto it = layer.find("points"); it != layer.end()) {
      if (!it->is_array()) Problem(*it, "'points' must be a list of [x, y]");
      else
        for (const json& point : *it)
          if (auto p = ToVec2(point, "points")) s.points.push_back(*p);
    }
    auto fill = layer.find("fill");
    // Decided by the key being there, not by its value: a malformed fill is reported and the layer
    // is still filled, with the default paint.
    s.hasFill = fill != layer.end();
    if (s.hasFill) s.fill = ReadPaint(*fill);
    s.softness = Number(layer, "soft", s.softness);
    // A width counts only together with its colour key. "outlineWidth" without "outline" is
    // accepted but has no effect, and an outline without a width gets 0.04. The glow below follows
    // the same rule with 0.12.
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
    return s;
  }

  // A frame holds only what differs from the sprite's shared recipe. Its seed starts as its index,
  // so frames that set none still have different seeds, even one that is not an object.
  FrameVariation ReadFrame(const json& frame, std::uint32_t index) {
    FrameVariation f;
    f.seed = index;
    if (!frame.is_object()) {
      Problem(frame, "a frame must be an object");
      return f;
    }
    OnlyKeys(frame, {"offset", "rotation", "scale", "alpha", "seed"});
    f.offset = Pair(frame, "offset", f.offset);
    f.rotation = Number(frame, "rotation", f.rotation);
    f.scale = Pair(frame, "scale", f.scale);
    f.alpha = Number(frame, "alpha", f.alpha);
    f.seed = static_cast<std::uint32_t>(Count(frame, "seed", static_cast<int>(index), kFrameSeed));
    return f;
  }

 private:
  const Palette& palette_;
  const json& vars_;
};

Palette ReadPalette(const RecipeSource& source, std::vector<std::string>& errors, bool colourBlind) {
  Palette palette;
  for (const RecipeSource::Entry& entry : source.Section("palette", errors)) {
    const json& value = *entry.value;
    // Colours are added one by one, so an entry can refer only to those before it. One that names
    // a later colour is reported and left out.
    std::optional<engine::Color> color = value.is_string() ? palette.Parse(value.get<std::string>()) : std::nullopt;
    if (color) palette.Add(entry.name, *color);
    else
      errors.push_back(RecipeSource::Where(*entry.document, value) + ": palette '" + entry.name +
                       "': expected \"#rrggbb\" or another palette colour");
  }
  // Read against the standard palette, then put in: a replacement names a colour the palette has.
  Palette replaced = palette;
  // Read whether or not it is wanted, so its mistakes are reported in either mode.
  for (const RecipeSource::Entry& entry : source.Section("colourBlindPalette", errors)) {
    const json& value = *entry.value;
    std::optional<engine::Color> color = value.is_string() ? palette.Parse(value.get<std::string>()) : std::nullopt;
    // Parsing the entry's own name tells whether the standard palette knows it. Replacement values
    // are parsed against the standard palette as well, so two colours can be swapped without one
    // replacement seeing the other.
    if (!palette.Parse(entry.name))
      errors.push_back(RecipeSource::Where(*entry.document, value) + ": colourBlindPalette '" + entry.name +
                       "': names no palette colour");
    else if (!color)
      errors.push_back(RecipeSource::Where(*entry.document, value) + ": colourBlindPalette '" + entry.name +
                       "': expected \"#rrggbb\" or a palette colour");
    else
      replaced.Add(entry.name, *color);
  }
  return colourBlind ? replaced : palette;
}

using SpriteEntries = std::map<std::string, RecipeSource::Entry, std::less<>>;

// The sprite's own object, then those of the sprites it is "like", nearest first.
std::vector<const json*> LikeChain(const SpriteEntries& sprites, const RecipeSource::Entry& sprite,
                                   std::vector<std::string>& errors) {
  // Counts the sprite itself. The limit also ends a circle such as two sprites that are each
  // "like" the other, which would otherwise never stop.
  constexpr std::size_t kMaxChain = 8;
  std::vector<const json*> chain{sprite.value};
  const RecipeSource::Entry* current = &sprite;
  while (chain.size() <= kMaxChain) {
    auto like = current->value->find("like");
    if (like == current->value->end()) return chain;
    std::string base = like->is_string() ? like->get<std::string>() : "";
    auto found = sprites.find(base);
    // A base must be an object, because the next round looks for "like" inside it. On a bad name
    // the chain so far is returned and the sprite is still read from it.
    if (found == sprites.end() || !found->second.value->is_object()) {
      errors.push_back(RecipeSource::Where(*current->document, *like) + ": sprite '" + current->name +
                       "': 'like' names no sprite ('" + base + "')");
      return chain;
    }
    // Points into the map of entries, as does the chain, so the map must not change while a chain
    // is in use.
    current = &found->second;
    chain.push_back(current->value);
  }
  errors.push_back(RecipeSource::Where(*sprite.document, *sprite.value) + ": sprite '" + sprite.name +
                   "': 'like' goes deeper than " + std::to_string(kMaxChain) + " sprites");
  // The chain is reported but still used, with the 9 objects gathered by then.
  return chain;
}

// The variables of the chain, the nearest sprite's winning.
json MergedVars(const std::vector<const json*>& chain) {
  json vars = json::object();
  // Goes from the farthest base to the sprite itself, so that nearer values overwrite farther
  // ones. If the base sets `c` to red and the sprite sets it to blue, the result is blue.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto own = (*it)->find("vars");
    if (own != (*it)->end() && own->is_object())
      for (auto var = own->begin(); var != own->end(); ++var) vars[var.key()] = var.value();
  }
  return vars;
}

// A sprite too large for a sheet page is a problem, and is painted at the density that fits.
void FitOnePage(RecipeValues& reader, SpriteRecipe& recipe) {
  // The longer side decides. A sprite of 20 by 10 units at 128 pixels per unit needs 2560 pixels
  // along its longer side, and that is what is held against the page.
  const float side = std::max(recipe.size.x, recipe.size.y);
  if (side * recipe.pixelsPerUnit <= kLargestPicture) return;
  reader.Problem("'size' times 'pixelsPerUnit' is " +
                 std::to_string(static_cast<long long>(side * recipe.pixelsPerUnit)) + " pixels; at most " +
                 std::to_string(static_cast<int>(kLargestPicture)) + " fit a sprite page");
  // Lowers the density and leaves the size alone, so the sprite covers the same area of the scene
  // with fewer pixels. The side cannot be zero here, or the product would have passed the test
  // above.
  recipe.pixelsPerUnit = kLargestPicture / side;
}

// Adds one recipe for a still sprite or one per frame for an animated one. Most problems leave the
// sprite in the book with defaults; one that is no object, or whose "frames" is not a filled list,
// is left out.
void ReadSprite(const RecipeSource::Entry& entry, const SpriteEntries& sprites, const Palette& palette, float defaultPpu,
                std::vector<SpriteRecipe>& out, std::map<std::string, std::string, std::less<>>& aliases,
                std::vector<std::string>& errors) {
  const std::string& name = entry.name;
  if (!entry.value->is_object()) {
    errors.push_back(RecipeSource::Where(*entry.document, *entry.value) + ": sprite '" + name + "': must be an object");
    return;
  }
  const std::vector<const json*> chain = LikeChain(sprites, entry, errors);
  // Each key from the nearest sprite of the chain that sets it.
  auto holder = [&](const char* key) -> const json& {
    // Returns the object that holds the key, not the value, so the reader can apply its own checks
    // and defaults. When no object has the key, the sprite's own is returned and the lookup there
    // finds nothing. Keys are taken whole: a sprite with its own "layers" gets none of its base's.
    for (const json* object : chain)
      if (object->contains(key)) return *object;
    return *chain.front();
  };
  // Merged before any layer is read, so layers taken from a base are coloured with this sprite's
  // variables. A variant can thus change colours by setting "vars" alone.
  const json vars = MergedVars(chain);
  RecipeReader reader(palette, "sprite '" + name + "'", vars, entry, errors);
  // Checks only the sprite's own object; its bases are entries of the same section and are checked
  // on their own turn.
  reader.OnlyKeys(*entry.value, {"like", "vars", "size", "pixelsPerUnit", "tiled", "slice", "additive", "layers", "frames"});
  if (auto own = entry.value->find("vars"); own != entry.value->end() && !own->is_object())
    reader.Problem(*own, "'vars' must be an object of colours");
  SpriteRecipe recipe;
  recipe.name = name;
  recipe.size = reader.Pair(holder("size"), "size", recipe.size, kSpriteSide);
  recipe.pixelsPerUnit = reader.Number(holder("pixelsPerUnit"), "pixelsPerUnit", defaultPpu, kPixelsPerUnit);
  // Must follow both the size and the density, and come before the frames copy the recipe.
  FitOnePage(reader, recipe);
  recipe.tiled = reader.Flag(holder("tiled"), "tiled", false);
  recipe.slice = reader.Number(holder("slice"), "slice", 0);
  recipe.additive = reader.Flag(holder("additive"), "additive", false);
  const json& layerHolder = holder("layers");
  auto layers = layerHolder.find("layers");
  // Without layers the sprite is reported and kept with an empty list.
  if (layers == layerHolder.end() || !layers->is_array() || layers->empty())
    reader.Problem(layers == layerHolder.end() ? *entry.value : *layers, "needs a list of 'layers'");
  else
    for (const json& layer : *layers) recipe.layers.push_back(reader.ReadLayer(layer));

  const json& frameHolder = holder("frames");
  auto frames = frameHolder.find("frames");
  if (frames == frameHolder.end()) {
    out.push_back(std::move(recipe));
    return;
  }
  if (!frames->is_array() || frames->empty()) {
    reader.Problem(*frames, "'frames' must be a non-empty list");
    return;
  }
  for (std::size_t i = 0; i < frames->size(); ++i) {
    // Every frame is a full recipe of its own with the shared layers copied in. A sprite "coin"
    // with 3 frames becomes "coin_0", "coin_1" and "coin_2", and the alias leads "coin" to
    // "coin_0".
    SpriteRecipe frame = recipe;
    frame.frame = reader.ReadFrame((*frames)[i], static_cast<std::uint32_t>(i));
    frame.name = name + "_" + std::to_string(i);
    if (i == 0) aliases[name] = frame.name;
    out.push_back(std::move(frame));
  }
}

void ReadBurst(const RecipeSource::Entry& entry, const Palette& palette, std::vector<BurstRecipe>& out,
               std::vector<std::string>& errors) {
  // A burst has no variables, so a colour starting with "$" is reported as not set. The reader
  // keeps a reference to this object, hence the named local.
  const json noVars = json::object();
  RecipeReader reader(palette, "burst '" + entry.name + "'", noVars, entry, errors);
  const json& burst = *entry.value;
  BurstRecipe b;
  b.name = entry.name;
  if (!burst.is_object()) {
    reader.Problem("must be an object");
    return;
  }
  reader.OnlyKeys(burst, {"particle", "count", "speed", "life", "size", "spread", "direction", "drag", "gravity", "spin",
                          "startColor", "endColor", "shrink", "duration"});
  // Whether such a sprite exists is checked by SpriteBook::Read, once all bursts are in.
  b.particle = reader.Text(burst, "particle", "");
  b.count = reader.Count(burst, "count", b.count, kBurstParticles);
  b.speed = reader.Pair(burst, "speed", b.speed);
  b.life = reader.Pair(burst, "life", b.life, kBurstSeconds);
  b.size = reader.Pair(burst, "size", b.size);
  b.spread = reader.Number(burst, "spread", b.spread);
  b.direction = reader.Number(burst, "direction", b.direction);
  b.drag = reader.Number(burst, "drag", b.drag);
  b.gravity = reader.Number(burst, "gravity", b.gravity);
  b.spin = reader.Number(burst, "spin", b.spin);
  b.startColor = reader.ColorKey(burst, "startColor", b.startColor);
  b.endColor = reader.ColorKey(burst, "endColor", b.endColor);
  b.shrink = reader.Flag(burst, "shrink", b.shrink);
  // Needs the life read above: without a "duration" the burst lasts as long as the longer of the
  // two lives, so a life of [0.2, 0.5] gives 0.5 s.
  b.duration = reader.Number(burst, "duration", std::max(b.life.x, b.life.y), kBurstSeconds);
  out.push_back(std::move(b));
}

}  // namespace

SpriteBook SpriteBook::Parse(std::string_view text, std::vector<std::string>& errors, std::string file, bool colourBlind) {
  return Read(RecipeSource::FromText(std::move(file), text, kSections, kMainOnly, errors), errors, colourBlind);
}

SpriteBook SpriteBook::Load(const std::filesystem::path& file, std::vector<std::string>& errors, bool colourBlind) {
  return Read(RecipeSource::Read(file, kSections, kMainOnly, errors), errors, colourBlind);
}

SpriteBook SpriteBook::Read(const RecipeSource& source, std::vector<std::string>& errors, bool colourBlind) {
  SpriteBook book;
  Palette palette = ReadPalette(source, errors, colourBlind);
  float ppu = 128;
  if (const json* value = source.Top("pixelsPerUnit")) {
    // A value out of range is reported and the default of 128 stays. This differs from a sprite's
    // own "pixelsPerUnit", which is clamped into the range.
    if (value->is_number() && value->get<float>() >= kPixelsPerUnit.min && value->get<float>() <= kPixelsPerUnit.max)
      ppu = value->get<float>();
    else
      errors.push_back(RecipeSource::Where(*source.main(), *value) + ": 'pixelsPerUnit' must be a number " +
                       RecipeValues::Show(kPixelsPerUnit));
  }
  if (const json* value = source.Top("fullDetailHeight")) {
    if (value->is_number() && value->get<float>() >= kFullDetailHeight.min && value->get<float>() <= kFullDetailHeight.max)
      book.fullDetailHeight_ = value->get<float>();
    else
      errors.push_back(RecipeSource::Where(*source.main(), *value) + ": 'fullDetailHeight' must be a number " +
                       RecipeValues::Show(kFullDetailHeight));
  }
  SpriteEntries sprites;
  std::vector<RecipeSource::Entry> ordered = source.Section("sprites", errors);
  // The map is filled before any sprite is read, so "like" may name a sprite that comes later. The
  // list is kept beside it because the map sorts by name, while the book keeps the section's
  // order.
  for (const RecipeSource::Entry& entry : ordered) sprites.emplace(entry.name, entry);
  for (const RecipeSource::Entry& entry : ordered)
    ReadSprite(entry, sprites, palette, ppu, book.sprites_, book.aliases_, errors);
  std::vector<RecipeSource::Entry> bursts = source.Section("bursts", errors);
  for (const RecipeSource::Entry& entry : bursts) ReadBurst(entry, palette, book.bursts_, errors);
  // Runs after the sprites are in the book, and FindSprite follows aliases, so a particle may name
  // an animated sprite. A burst with an unknown particle is reported but stays in the book.
  for (std::size_t i = 0; i < book.bursts_.size(); ++i) {
    const BurstRecipe& burst = book.bursts_[i];
    if (book.FindSprite(burst.particle)) continue;
    // Looked up by name, not by index, because entries that were no objects gave no burst and the
    // two lists can differ in length. Each burst took its name from an entry, so one is found.
    const RecipeSource::Entry* entry = nullptr;
    for (const RecipeSource::Entry& e : bursts)
      if (e.name == burst.name) entry = &e;
    const json& at = entry->value->contains("particle") ? (*entry->value)["particle"] : *entry->value;
    errors.push_back(RecipeSource::Where(*entry->document, at) + ": burst '" + burst.name + "': no sprite named '" +
                     burst.particle + "'");
  }
  return book;
}

// The alias is tried first, so the plain name of an animated sprite gives its first frame, while
// "coin_2" is found directly. The pointer leads into the book's list and is good only while that
// list is unchanged.
const SpriteRecipe* SpriteBook::FindSprite(std::string_view name) const {
  if (auto alias = aliases_.find(name); alias != aliases_.end()) name = alias->second;
  for (const SpriteRecipe& s : sprites_)
    if (s.name == name) return &s;
  return nullptr;
}

// Bursts have no aliases, so only the exact name matches; an unknown one gives null.
const BurstRecipe* SpriteBook::FindBurst(std::string_view name) const {
  for (const BurstRecipe& b : bursts_)
    if (b.name == name) return &b;
  return nullptr;
}

}  // namespace frontend
