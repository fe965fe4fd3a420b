/*
 * Paints a sprite recipe into an RGBA image at a chosen number of pixels per unit. Paint first
 * prepares each layer, computing its corners once, and then takes every pixel's centre back
 * through the frame's and the layer's placement into the layer's own coordinates. There PaintAt
 * turns a signed distance, or for swirls and grids a direct coverage, into an amount of colour
 * laid over what earlier layers left. Colours gather premultiplied and are divided by their alpha
 * before they are stored. Coordinates have y up and their origin in the middle of the picture.
 */
#include "frontend/sdl/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/random.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
// One corner every 5 degrees, enough for the straight edges to pass as a curve.
constexpr int kBlobCorners = 72;
// The gem is lit from the upper left.
constexpr Vec2 kLight{-0.6f, 0.8f};

// The colour gathered for one pixel, with r, g and b already multiplied by a. This lets layers be
// laid over a clear ground without its black leaking in: half-clear red twice gives r = 0.75 and a
// = 0.75, which is still pure red once divided.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
  // `color` with coverage `amount` over this.
  void Over(Color color, float amount) {
    float alpha = color.a * std::clamp(amount, 0.0f, 1.0f);
    if (alpha <= 0) return;
    r = color.r * alpha + r * (1 - alpha);
    g = color.g * alpha + g * (1 - alpha);
    b = color.b * alpha + b * (1 - alpha);
    a = alpha + a * (1 - alpha);
  }
};

Vec2 Rotate(Vec2 v, float degrees) {
  float radians = degrees * kPi / 180;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Eased step from 0 at edge0 to 1 at edge1. The edges may be given in falling order, which turns
// the ramp round, but must not be equal.
float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  // The nearest point is the projection onto the line, held between the ends. The tiny lower bound
  // keeps a segment of no length from dividing by zero; it then acts as a point.
  float t = std::clamp(Vec2::Dot(ap, ab) / std::max(Vec2::Dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return (ap - ab * t).Length();
}

// Exact signed distance to a simple polygon (negative inside).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  // Needs at least one corner. Distances stay squared until the return, which saves a root per
  // edge.
  float best = Vec2::Dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(Vec2::Dot(w, e) / std::max(Vec2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
    best = std::min(best, Vec2::Dot(b, b));
    // Counts edge crossings to tell inside from outside, for corners in either turning direction.
    // One end is compared with >= and the other with <, so a corner shared by two edges is not
    // counted twice.
    bool above = p.y >= v[i].y, belowNext = p.y < v[j].y, left = e.x * w.y > e.y * w.x;
    if ((above && belowNext && left) || (!above && !belowNext && !left)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

float RoundedBoxDistance(Vec2 p, Vec2 half, float corner) {
  // A corner radius beyond the shorter half side would turn the box inside out, so it is capped
  // there.
  corner = std::min({corner, half.x, half.y});
  Vec2 q{std::fabs(p.x) - half.x + corner, std::fabs(p.y) - half.y + corner};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  // The first term is the distance outside the inner box, the second the depth within it. With
  // half = (2, 1) and corner 0.5, the point (2, 0) gives 0.5 + 0 - 0.5 = 0, on the edge, and the
  // centre gives 0 - 0.5 - 0.5 = -1.
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

std::vector<Vec2> RegularPolygon(int sides, float radius) {
  std::vector<Vec2> corners;
  for (int i = 0; i < sides; ++i) {
    // Starts at the top, so a triangle stands with its tip up.
    float angle = kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return corners;
}

std::vector<Vec2> StarCorners(int points, float outer, float inner) {
  std::vector<Vec2> corners;
  for (int i = 0; i < 2 * points; ++i) {
    float angle = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    // Even corners are tips and odd ones notches: five points make ten corners, 36 degrees apart,
    // with a tip at the top.
    float r = i % 2 == 0 ? outer : inner;
    corners.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return corners;
}

// A tall crystal: pointed top and bottom, broad shoulders.
std::vector<Vec2> GemCorners(Vec2 size) {
  float w = size.x / 2, h = size.y / 2;
  return {{0, h}, {w, h * 0.35f}, {w * 0.62f, -h * 0.55f}, {0, -h}, {-w * 0.62f, -h * 0.55f}, {-w, h * 0.35f}};
}

std::vector<Vec2> BlobCorners(const ShapeLayer& s, std::uint32_t seed) {
  engine::Random random(seed * 7919u + 17u);
  float phase = random.Range(0.0f, 2 * kPi);
  std::vector<Vec2> corners;
  for (int i = 0; i < kBlobCorners; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / kBlobCorners;
    // `count` waves go round the blob, and as it is a whole number the outline closes smoothly.
    // With radius 1 and wobble 0.1 the radius swings between 0.9 and 1.1.
    float r = s.radius * (1 + s.wobble * std::sin(static_cast<float>(s.count) * angle + phase));
    Vec2 p{r * std::cos(angle), r * std::sin(angle) * s.squash};
    // Cuts the underside level by lifting lower corners to one height, for blobs that sit on the
    // ground.
    if (s.flatBottom > 0) p.y = std::max(p.y, -s.radius * s.flatBottom);
    corners.push_back(p);
  }
  return corners;
}

std::vector<Vec2> BoltCorners(const ShapeLayer& s, std::uint32_t seed) {
  engine::Random random(seed * 104729u + 3u);
  Vec2 along = s.to - s.from;
  Vec2 across = Vec2{-along.y, along.x}.Normalized();
  std::vector<Vec2> corners{s.from};
  for (int i = 1; i <= s.count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(s.count + 1);
    // The sides alternate and the swing is at least 0.4 of the wobble, so the line stays a zigzag
    // whatever the random numbers are.
    float side = (i % 2 == 0 ? 1.0f : -1.0f) * random.Range(0.4f, 1.0f);
    corners.push_back(s.from + along * t + across * (side * s.wobble));
  }
  corners.push_back(s.to);
  return corners;
}

// A layer made ready for painting: its corners computed, its reach known.
class PreparedLayer {
 public:
  // The extent comes after the switch because a bolt's is measured from the corners computed
  // there.
  PreparedLayer(const ShapeLayer& shape, std::uint32_t seed) : s_(shape) {
    switch (s_.kind) {
      case ShapeKind::Polygon:
        // The regular polygon is made smaller by the corner radius, which Distance adds back all
        // round. With radius 1 and corner 0.2 the tips lie at 0.8 and the rounded shape still
        // reaches 1. Points given by the recipe are used unchanged.
        corners_ = s_.points.size() >= 3 ? s_.points : RegularPolygon(s_.count, s_.radius - s_.corner);
        break;
      case ShapeKind::Star: corners_ = StarCorners(s_.count, s_.radius, s_.innerRadius); break;
      case ShapeKind::Gem:
        corners_ = GemCorners(s_.size);
        for (Vec2 c : corners_) table_.push_back(TableCentre(s_.size) + (c - TableCentre(s_.size)) * kTableScale);
        break;
      case ShapeKind::Blob: corners_ = BlobCorners(s_, seed); break;
      case ShapeKind::Bolt: corners_ = BoltCorners(s_, seed); break;
      default: break;
    }
    extent_ = ShapeExtent();
    reach_ = extent_ + std::max(s_.glowRadius, 0.0f) + s_.softness + s_.width;
  }

  // Paints this layer's glow, fill and outline at local point `q` (a pixel is `pixel` wide).
  void PaintAt(Vec2 q, float pixel, Premultiplied& out) const {
    // A cheap box test that spares the distance work for pixels the layer cannot touch. Whatever
    // paints further out must be added to reach_, or it is cut off in a square.
    if (std::fabs(q.x) > reach_ + pixel || std::fabs(q.y) > reach_ + pixel) return;
    if (s_.kind == ShapeKind::Swirl || s_.kind == ShapeKind::Grid) {
      out.Over(FillColor(q), Coverage(q, pixel) * s_.alpha);
      return;
    }
    float d = Distance(q);
    // The glow lies only outside the shape and fades with the square: halfway through its radius
    // it has a quarter of its strength.
    if (s_.glowRadius > 0 && d > 0 && d < s_.glowRadius) {
      float t = 1 - d / s_.glowRadius;
      out.Over(s_.glowColor, t * t * s_.alpha);
    }
    float edge = pixel + s_.softness;
    // Coverage is 0.5 on the outline itself and runs from 1 to 0 across `edge`, centred on it.
    // Softness widens this ramp; without it the ramp is one pixel, which smooths the border.
    float inside = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
    if (inside <= 0) return;
    if (s_.hasFill) out.Over(s_.facets ? FacetColor(q, pixel) : FillColor(q), inside * s_.alpha);
    if (s_.outlineWidth > 0) {
      // The outline lies inside the shape: it is the coverage minus that of the same shape shrunk
      // by the outline's width. It goes over the fill, so it must come second.
      float band = inside - std::clamp(0.5f - (d + s_.outlineWidth) / edge, 0.0f, 1.0f);
      out.Over(s_.outlineColor, band * s_.alpha);
    }
  }

 private:
  float ShapeExtent() const {
    switch (s_.kind) {
      case ShapeKind::RoundedRect:
      case ShapeKind::Gem:
      case ShapeKind::Grid: return std::max(s_.size.x, s_.size.y) / 2;
      case ShapeKind::Segment: return std::max(s_.from.Length(), s_.to.Length()) + s_.width;
      case ShapeKind::Bolt: {
        float far = 0;
        for (Vec2 c : corners_) far = std::max(far, c.Length());
        return far + s_.width;
      }
      case ShapeKind::Polygon:
        if (!s_.points.empty()) {
          float far = 0;
          for (Vec2 c : s_.points) far = std::max(far, c.Length());
          return far;
        }
        return s_.radius;
      case ShapeKind::Blob: return s_.radius * (1 + std::fabs(s_.wobble)) * std::max(1.0f, s_.squash);
      default: return s_.radius;
    }
  }

  float Distance(Vec2 q) const {
    switch (s_.kind) {
      case ShapeKind::Circle: return q.Length() - s_.radius;
      // The band runs inwards from the radius. With radius 1 and width 0.2 the distance is 0 at
      // 0.8 and 1 and -0.1 at 0.9, so the outer size does not depend on the width.
      case ShapeKind::Ring: return std::fabs(q.Length() - s_.radius + s_.width / 2) - s_.width / 2;
      case ShapeKind::RoundedRect: return RoundedBoxDistance(q, s_.size / 2, s_.corner);
      case ShapeKind::Segment: return SegmentDistance(q, s_.from, s_.to) - s_.width / 2;
      case ShapeKind::Bolt: {
        float best = 1e9f;
        for (std::size_t i = 1; i < corners_.size(); ++i) best = std::min(best, SegmentDistance(q, corners_[i - 1], corners_[i]));
        return best - s_.width / 2;
      }
      case ShapeKind::Polygon: return PolygonDistance(q, corners_) - (s_.points.size() >= 3 ? 0 : s_.corner);
      default: return PolygonDistance(q, corners_);
    }
  }

  // Swirl arms and grid lines are drawn by coverage, not by distance.
  float Coverage(Vec2 q, float pixel) const {
    if (s_.kind == ShapeKind::Swirl) {
      float r = q.Length() / s_.radius;
      if (r >= 1) return 0;
      float angle = std::atan2(q.y, q.x);
      // `count` arms, turned further with the distance from the centre; over the whole radius the
      // phase shifts by `twist` full turns.
      float arms = std::cos(static_cast<float>(s_.count) * angle + s_.twist * 2 * kPi * r);
      // The second factor fades the arms out from 0.55 of the radius to its rim, the third fades
      // them in from the centre, where they would crowd together.
      return Smooth(0.1f, 0.9f, arms * 0.5f + 0.5f) * Smooth(1.0f, 0.55f, r) * Smooth(0.05f, 0.3f, r);
    }
    Vec2 cell{s_.size.x / static_cast<float>(s_.count), s_.size.y / static_cast<float>(s_.count)};
    auto lineCoverage = [&](float coordinate, float half, float step) {
      // Measured from the grid's edge, so lines fall on both borders: size 2 with count 4 has them
      // at -1, -0.5, 0, 0.5 and 1. fmod keeps the sign, so negative rests are moved up by one
      // step.
      float along = std::fmod(coordinate + half, step);
      if (along < 0) along += step;
      float distance = std::min(along, step - along) - s_.width / 2;
      return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
    };
    // The stronger of the two, not their sum, so crossings are no denser than the lines.
    return std::max(lineCoverage(q.x, s_.size.x / 2, cell.x), lineCoverage(q.y, s_.size.y / 2, cell.y));
  }

  Color FillColor(Vec2 q) const {
    const Paint& paint = s_.fill;
    if (!paint.gradient) return paint.color;
    float t;
    if (paint.radial) {
      t = q.Length() / std::max(extent_, 1e-6f);
    } else {
      Vec2 direction = Rotate({1, 0}, paint.angle);
      // The gradient runs along its angle through the centre, where t is 0.5. At 90 degrees it
      // goes from `color` at the bottom to `to` at the top.
      t = 0.5f + Vec2::Dot(q, direction) / std::max(2 * extent_, 1e-6f);
    }
    return Color::Lerp(paint.color, paint.to, std::clamp(t, 0.0f, 1.0f));
  }

  // The gem: a table (flat top face) in the middle, one facet per edge around it, lit by kLight;
  // the facets' borders glint.
  Color FacetColor(Vec2 q, float pixel) const {
    // Facets need a Gem layer: only that kind fills table_, and each table corner pairs with the
    // outer corner of the same index.
    const std::vector<Vec2>& inner = table_;
    Vec2 table = TableCentre(s_.size);
    Color base = FillColor(q);
    float brightness = 1.12f;
    if (PolygonDistance(q, inner) > 0) {
      // The facet whose wedge (seen from the table's centre) holds q.
      float angle = std::atan2(q.y - table.y, q.x - table.x);
      std::size_t facet = 0;
      float bestTurn = 1e9f;
      for (std::size_t i = 0; i < corners_.size(); ++i) {
        Vec2 mid = (corners_[i] + corners_[(i + 1) % corners_.size()]) / 2 - table;
        // The remainder wraps the difference to at most half a turn, so 170 and -170 degrees count
        // as 20 apart, not 340.
        float turn = std::fabs(std::remainder(angle - std::atan2(mid.y, mid.x), 2 * kPi));
        if (turn < bestTurn) bestTurn = turn, facet = i;
      }
      Vec2 edge = corners_[(facet + 1) % corners_.size()] - corners_[facet];
      Vec2 outward = Vec2{edge.y, -edge.x}.Normalized();
      brightness = 0.72f + 0.42f * Vec2::Dot(outward, kLight.Normalized());
    }
    float line = 1e9f;
    for (std::size_t i = 0; i < corners_.size(); ++i) {
      // Distance to the nearest border: the ridges from table to outer corners, and the table's
      // own edges.
      line = std::min(line, SegmentDistance(q, inner[i], corners_[i]));
      line = std::min(line, SegmentDistance(q, inner[i], inner[(i + 1) % inner.size()]));
    }
    // Brightest on the border itself, fading over a width tied to the outline. Adding a pixel
    // keeps the line visible in small pictures.
    float glint = std::clamp(1.0f - line / std::max(s_.outlineWidth * 0.35f + pixel, 1e-6f), 0.0f, 1.0f);
    Color shaded{std::min(base.r * brightness, 1.0f), std::min(base.g * brightness, 1.0f), std::min(base.b * brightness, 1.0f), base.a};
    return Color::Lerp(shaded, Color{1, 1, 1, base.a}, glint * 0.55f);
  }

  ShapeLayer s_;
  static constexpr float kTableScale = 0.42f;
  static Vec2 TableCentre(Vec2 size) { return {0, size.y * 0.06f}; }

  std::vector<Vec2> corners_;
  std::vector<Vec2> table_;  // the gem's flat top face
  // Half the size of the bare shape, which also scales the gradients; reach_ adds glow, softness
  // and width.
  float extent_ = 0;
  float reach_ = 0;
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

int SpritePainter::PixelWidth(const SpriteRecipe& recipe, float pixelsPerUnit) {
  // Rounds up so that nothing is cut: 1.2 units at 128 give 153.6, so 154 pixels. The small slack
  // keeps a float error just above a whole number from adding a column.
  return std::max(1, static_cast<int>(std::ceil(recipe.size.x * pixelsPerUnit - 1e-3f)));
}

int SpritePainter::PixelHeight(const SpriteRecipe& recipe, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::ceil(recipe.size.y * pixelsPerUnit - 1e-3f)));
}

RgbaImage SpritePainter::Paint(const SpriteRecipe& recipe, float pixelsPerUnit) {
  RgbaImage image(PixelWidth(recipe, pixelsPerUnit), PixelHeight(recipe, pixelsPerUnit));
  const FrameVariation& frame = recipe.frame;
  std::vector<PreparedLayer> layers;
  // The seed mixes frame and layer index, so layers of one frame vary apart from each other. Both
  // lists keep the same order, as the pixel loop reads them by one index.
  for (std::size_t i = 0; i < recipe.layers.size(); ++i)
    layers.emplace_back(recipe.layers[i], frame.seed * 31u + static_cast<std::uint32_t>(i));

  // The pixel loop divides by the scale, so a frame squeezed to nothing gets a tiny one instead of
  // zero.
  Vec2 scale{std::fabs(frame.scale.x) > 1e-6f ? frame.scale.x : 1e-6f, std::fabs(frame.scale.y) > 1e-6f ? frame.scale.y : 1e-6f};
  // A pixel's width in the layers' units. Shrinking makes it larger there: at 100 pixels per unit
  // and scale (1, 0.5) it is 0.02, taken from the more squeezed axis.
  float pixel = 1 / pixelsPerUnit / std::min(std::fabs(scale.x), std::fabs(scale.y));
  Vec2 origin{static_cast<float>(image.width()) / 2, static_cast<float>(image.height()) / 2};

  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Samples the pixel's centre and flips y, since rows count downwards. In an image 4 wide at
      // 2 pixels per unit, column 0 lies at -0.75.
      Vec2 p{(static_cast<float>(x) + 0.5f - origin.x) / pixelsPerUnit, (origin.y - static_cast<float>(y) - 0.5f) / pixelsPerUnit};
      // The frame's scale, rotation and offset are undone in reverse: first the offset, then the
      // rotation, then the scale. Another order would skew turned frames.
      p = Rotate(p - frame.offset, -frame.rotation);
      p = {p.x / scale.x, p.y / scale.y};
      Premultiplied color;
      for (std::size_t i = 0; i < layers.size(); ++i) {
        const ShapeLayer& layer = recipe.layers[i];
        layers[i].PaintAt(Rotate(p - layer.center, -layer.rotation), pixel, color);
      }
      float alpha = color.a * frame.alpha;
      if (alpha <= 0) continue;
      // The colours are divided by the gathered alpha without the frame's, because only that was
      // multiplied in. Fading a frame thus changes its alpha and not its hue.
      image.Set(x, y, {ToByte(color.r / color.a), ToByte(color.g / color.a), ToByte(color.b / color.a), ToByte(alpha)});
    }
  }
  return image;
}

}  // namespace frontend
