/*
 * Keeps the colour found at Start and repaints the object's colour targets whenever the palette
 * setting differs from the one shown.
 */
#include "game/ui/palette_colour.h"

#include "engine/tween/color_target.h"
#include "game/settings/game_settings.h"

namespace game {

void PaletteColour::Describe(engine::FieldVisitor& v) { v.Field("colourBlind", colourBlind); }

void PaletteColour::Start() {
  for (const auto& component : object().components())
    if (const auto* target = dynamic_cast<const engine::ColorTarget*>(component.get())) {
      standard_ = target->GetColor();
      read_ = true;
      // The first target's colour stands for all: switching back paints every target with it.
      break;
    }
  // Applies the palette at once instead of waiting for the next update.
  Update();
}

void PaletteColour::Update() {
  // Without a colour target there is no standard colour to return to, so nothing is painted.
  if (!read_) return;
  const int wanted = GameSettings::ColourBlindPalette(engine().settings()) ? 1 : 0;
  if (wanted == shown_) return;
  shown_ = wanted;
  Paint(wanted ? colourBlind : standard_);
}

void PaletteColour::Paint(engine::Color color) {
  for (const auto& component : object().components())
    if (auto* target = dynamic_cast<engine::ColorTarget*>(component.get())) target->SetColor(color);
}

}  // namespace game
