/*
 * Keeps ranged whole numbers in a key-value store. Set and ReadAll go through Get, which first
 * moves a value from its former key and then checks its range.
 */
#include "engine/settings/settings.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void Settings::CarryOver(const Setting& setting) {
  if (setting.formerKey.empty() || !store_.HasKey(setting.formerKey)) return;
  // A value already under the current key wins over the former one.
  if (!store_.HasKey(setting.key)) store_.SetInt(setting.key, store_.GetInt(setting.formerKey));
  store_.DeleteKey(setting.formerKey);
}

int Settings::Get(const Setting& setting) {
  CarryOver(setting);
  if (!store_.HasKey(setting.key)) return setting.defaultValue;
  const int value = store_.GetInt(setting.key, setting.defaultValue);
  if (value >= setting.min && value <= setting.max) return value;
  Log::Write("settings: \"" + std::string(setting.key) + "\" holds " + std::to_string(value) + ", outside " +
             std::to_string(setting.min) + " to " + std::to_string(setting.max) + "; using the default " +
             std::to_string(setting.defaultValue));
  store_.DeleteKey(setting.key);
  return setting.defaultValue;
}

void Settings::Set(const Setting& setting, int value) {
  value = std::clamp(value, setting.min, setting.max);
  // Get reports the default for an absent key, so HasKey is checked too: choosing 100 for an unset
  // volume with default 100 is still stored.
  if (Get(setting) == value && store_.HasKey(setting.key)) return;
  store_.SetInt(setting.key, value);
  ++changes_;
}

void Settings::ReadAll(std::span<const Setting> all) {
  for (const Setting& setting : all) Get(setting);
}

}  // namespace engine
