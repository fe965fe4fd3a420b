// The shipped damage number must read well: drawn at its display size over the game's view, its
// digits are tall enough to read on a small window and stay modest on a large one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/screenshot.h"

namespace {

// The size a number pops up to, and the view height of the arena (orthographic size 5.4).
constexpr float kDisplayScale = 0.03f;
constexpr float kArenaOrthographicSize = 5.4f;

nlohmann::json ShippedNumberLabel() {
  std::ifstream in(std::string(SHARDKEEP_DATA_DIR) + "/templates/effects/DamageNumber.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const nlohmann::json number = nlohmann::json::parse(text, nullptr, true, true);
  for (const auto& component : number.at("components"))
    if (component.at("type") == "TextLabel") return component;
  return {};
}

// Rows of the picture holding bright pixels of the text: the digits' drawn height.
int InkHeight(const frontend::RgbaImage& picture) {
  int top = -1, bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (const auto& pixel : picture.Row(y))
      if (pixel.r > 160 && pixel.g > 160 && pixel.b > 160) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

TEST(DamageNumberSize, DigitsReadAtEveryWindowSize) {
  const nlohmann::json label = ShippedNumberLabel();
  ASSERT_FALSE(label.is_null()) << "DamageNumber has no TextLabel";
  std::vector<std::string> errors;
  frontend::Artwork artwork(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);

  struct Window {
    int width, height;
  };
  for (const Window window : {Window{854, 480}, Window{1280, 720}, Window{1920, 1080}, Window{2560, 1440}}) {
    engine::Engine engine;
    engine::SceneObject& camera = engine.world().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<engine::Camera>();
    view.orthographicSize = kArenaOrthographicSize;
    view.background = {0, 0, 0, 1};
    engine::SceneObject& number = engine.world().CreateObject("Number");
    number.SetLocalScale({kDisplayScale, kDisplayScale, 1});
    auto& text = number.AddComponent<engine::TextLabel>();
    text.text = "88.8";
    text.fontSize = label.value("fontSize", 32.0f);
    text.bold = label.value("bold", false);
    text.outline = label.value("outline", false);

    std::string error;
    const frontend::RgbaImage picture = frontend::Screenshot::Render(engine, artwork, window.width, window.height, error);
    ASSERT_FALSE(picture.empty()) << error;
    const int digits = InkHeight(picture);
    EXPECT_GE(digits, 12) << window.width << "×" << window.height << ": too small to read";
    EXPECT_GE(digits, window.height / 45) << window.width << "×" << window.height;
    EXPECT_LE(digits, window.height / 15) << window.width << "×" << window.height << ": too big";
  }
}

}  // namespace
