#pragma once
// How large each text of a dump shows on a screen, in the screen's points (CSS pixels on a web
// page): its font size times its world scale, in pixels through the main camera's view of
// `viewportPixelsHigh`, over the screen's pixels per point. Only the interface counts (labels on a
// canvas, not the field's numbers that pop and fade), and only what shows: an active label with
// some text, not faded out by a panel's alpha or its own colour.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct TextSize {
  std::string path;
  std::string text;
  float points;
};

namespace text_sizes {

using Json = nlohmann::json;

inline const Json* ComponentOf(const Json& object, const char* type) {
  for (const Json& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

inline float MainCameraHalfHeight(const Json& objects) {
  for (const Json& o : objects) {
    if (o.value("tag", "") == "MainCamera")
      if (const Json* camera = ComponentOf(o, "Camera")) return camera->value("orthographicSize", 0.0f);
    if (o.contains("children"))
      if (float found = MainCameraHalfHeight(o["children"]); found > 0) return found;
  }
  return 0;
}

inline void Collect(const Json& objects, bool onCanvas, float alpha, float pixelsPerWorldUnit, float pixelsPerPoint,
                    std::vector<TextSize>& sizes) {
  for (const Json& o : objects) {
    const Json& live = o["live"];
    if (!live.value("activeInHierarchy", false)) continue;
    float shown = alpha;
    if (const Json* panel = ComponentOf(o, "PanelAlpha")) shown *= panel->value("alpha", 1.0f);
    if (shown <= 0) continue;
    const bool canvas = onCanvas || ComponentOf(o, "Canvas");
    if (const Json* label = ComponentOf(o, "TextLabel"); label && canvas) {
      const std::string text = label->value("text", "");
      const Json& color = (*label)["color"];
      const bool clear = color.is_array() && color.size() == 4 && color[3].get<float>() <= 0;
      if (!text.empty() && !clear) {
        const float worldHigh = label->value("fontSize", 0.0f) * live["worldScale"][1].get<float>();
        sizes.push_back({live["path"].get<std::string>(), text, worldHigh * pixelsPerWorldUnit / pixelsPerPoint});
      }
    }
    if (o.contains("children")) Collect(o["children"], canvas, shown, pixelsPerWorldUnit, pixelsPerPoint, sizes);
  }
}

}  // namespace text_sizes

// Every text that shows in `dump`, with its height in points on a screen `viewportPixelsHigh`
// pixels high at `pixelsPerPoint`.
inline std::vector<TextSize> TextSizes(const nlohmann::json& dump, float viewportPixelsHigh, float pixelsPerPoint) {
  std::vector<TextSize> sizes;
  const float halfHeight = text_sizes::MainCameraHalfHeight(dump["objects"]);
  if (halfHeight <= 0 || pixelsPerPoint <= 0) return sizes;
  text_sizes::Collect(dump["objects"], false, 1, viewportPixelsHigh / (2 * halfHeight), pixelsPerPoint, sizes);
  return sizes;
}

// The texts of `dump` that show smaller than `points` on that screen.
inline std::vector<TextSize> TextsUnder(const nlohmann::json& dump, float viewportPixelsHigh, float pixelsPerPoint, float points) {
  std::vector<TextSize> under;
  for (TextSize& size : TextSizes(dump, viewportPixelsHigh, pixelsPerPoint))
    if (size.points < points) under.push_back(std::move(size));
  return under;
}

}  // namespace e2e
