#pragma once
// One row of the settings panel: shows a setting's value on its label (and its slider, when it
// has one) and steps it when the row's < and > buttons call `Step`. Volumes and the interface
// scale stop at their ends; choices (on/off, full/reduced/off) go round. A row with a sample
// cue plays it after each step, so the player hears the new effects volume at once. A row with
// `values` steps through those values only (the interface scale's 75, 90, 100… percent). A
// draggable slider sets the value too, on the row's steps, when a finger or the mouse drags it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_cue.h"
#include "engine/scene/behaviour.h"
#include "engine/settings/settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace game {

class SettingRow : public engine::Behaviour {
  ENGINE_COMPONENT(SettingRow)
 public:
  // An index into GameSettings::kAll, written in the data by the setting's key.
  enum class Which : std::int32_t {};
  Which setting{};
  // How far one press moves the value.
  std::int32_t step = 1;
  // When not empty, the values a press moves between, from the lowest up (`step` is not used).
  std::vector<std::int32_t> values;
  // Choices go round from the last to the first; amounts stop at their ends.
  bool wraps = false;
  // The words for the values from the setting's lowest up ("Off", "On"); empty: the number and `unit`.
  std::vector<std::string> valueNames;
  std::string unit;
  engine::Ref<engine::TextLabel> valueLabel;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::AudioCue> sample;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  void Step(int direction);
  // What the value label shows for `value`.
  std::string ValueText(int value) const;

 private:
  const engine::Setting& Setting() const;
  // The listed value after (or before) `current`; the end one at the ends, or round when wrapping.
  int NextListed(int current, int direction) const;
  int DraggedValue(float dragged) const;
};

}  // namespace game
