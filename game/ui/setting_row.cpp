/*
 * Turns presses and slider drags into a new value for one setting, and shows what is stored. The
 * stored value lives in the engine's settings, not in the row: both Step and a drag write it there
 * and read it back. Update then redraws the label and the slider from it each frame.
 */
#include "game/ui/setting_row.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "game/settings/game_settings.h"

namespace game {
namespace {

// Built at compile time in the order of kAll, so that a key's place here is the index that
// `setting` holds.
constexpr auto kSettingKeys = [] {
  std::array<std::string_view, GameSettings::kAll.size()> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = GameSettings::kAll[i].key;
  return keys;
}();

}  // namespace

void SettingRow::Describe(engine::FieldVisitor& v) {
  static constexpr std::span<const std::string_view> kNames{kSettingKeys};
  v.Field("setting", setting, kNames);
  v.Field("step", step, engine::NumberRange{1, 100});
  v.Field("values", values);
  v.Field("wraps", wraps);
  v.Field("valueNames", valueNames);
  v.Field("unit", unit);
  v.Field("valueLabel", valueLabel);
  v.Field("slider", slider);
  v.Field("sample", sample);
  v.Operation("Step", engine::ArgKind::Int, [&](const engine::OperationArgument& a) { Step(a.integer()); });
}

const engine::Setting& SettingRow::Setting() const {
  return GameSettings::kAll[static_cast<std::size_t>(std::clamp<std::int32_t>(static_cast<std::int32_t>(setting), 0, GameSettings::kAll.size() - 1))];
}

void SettingRow::Step(int direction) {
  const engine::Setting& s = Setting();
  engine::Settings& settings = engine().settings();
  const int current = settings.Get(s);
  // A direction of 0 steps up. With `wraps`, an overshoot lands on the other end whatever its
  // size: for 0 to 2, stepping up from 2 gives 3, then 0.
  int next = current + (direction < 0 ? -step : step);
  if (wraps && next > s.max) next = s.min;
  if (wraps && next < s.min) next = s.max;
  // Listed values replace the stepped result above, wrapping included.
  if (!values.empty()) next = NextListed(current, direction);
  settings.Set(s, next);
  if (settings.Get(s) != current && sample) sample->Play();
  Update();
}

// Relies on `values` being in rising order and not empty. With 75, 90, 100 and a current value of
// 80, up gives 90 and down gives 75.
int SettingRow::NextListed(int current, int direction) const {
  if (direction >= 0) {
    for (const std::int32_t value : values)
      if (value > current) return value;
    return wraps ? values.front() : values.back();
  }
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    if (*it < current) return *it;
  return wraps ? values.back() : values.front();
}

std::string SettingRow::ValueText(int value) const {
  const int index = value - Setting().min;
  if (index >= 0 && static_cast<std::size_t>(index) < valueNames.size()) return valueNames[static_cast<std::size_t>(index)];
  return std::to_string(value) + unit;
}

// A dragged slider's value, on the row's steps (or listed values).
int SettingRow::DraggedValue(float dragged) const {
  // Snaps to the nearest step counted from the minimum: with a minimum of 0 and a step of 5, 12 is
  // 2.4 steps, so 10.
  const engine::Setting& s = Setting();
  if (!values.empty())
    return *std::min_element(values.begin(), values.end(), [&](int a, int b) { return std::fabs(a - dragged) < std::fabs(b - dragged); });
  const int steps = static_cast<int>(std::lround((dragged - static_cast<float>(s.min)) / static_cast<float>(step)));
  return std::clamp(s.min + steps * step, s.min, s.max);
}

void SettingRow::Update() {
  const engine::Setting& s = Setting();
  // The drag is taken before the lines below put the stored value back on the slider.
  if (slider && slider->TakeDragged()) {
    engine::Settings& settings = engine().settings();
    const int before = settings.Get(s);
    settings.Set(s, DraggedValue(slider->value));
    if (settings.Get(s) != before && sample) sample->Play();
  }
  const int value = engine().settings().Get(s);
  if (valueLabel) valueLabel->text = ValueText(value);
  if (slider) {
    slider->minValue = static_cast<float>(s.min);
    slider->maxValue = static_cast<float>(s.max);
    slider->SetValue(static_cast<float>(value));
  }
}

}  // namespace game
