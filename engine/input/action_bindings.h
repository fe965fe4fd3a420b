#pragma once
// What the keyboard's and the gamepad's bindings share: each of N actions has one input (a key, a
// pad button), kept with the settings. A rebind to an input another action holds is refused and
// names that action, and so is an input the interface keeps for itself. If the stored inputs
// clash (a hand-edited file), every action goes back to its default, with one log line.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

namespace engine {

template <typename Action, typename Input, std::size_t N>
class ActionBindings {
 public:
  // What one kind of input brings: the actions' settings (whose defaults are the default inputs)
  // and names, the inputs the interface keeps, and how inputs are named.
  struct Table {
    const std::array<Setting, N>* settings;
    const std::array<std::string_view, N>* actionNames;
    bool (*reserved)(Input);
    std::string_view (*inputName)(Input);
    std::size_t inputCount;
    std::string_view inputsWord;  // "keys", "gamepad buttons"
  };

  explicit ActionBindings(const Table& table) : table_(table) { SetDefaults(); }

  Input InputFor(Action action) const { return inputs_[Index(action)]; }

  // Reads every action's input from the settings.
  void Load(Settings& settings) {
    std::vector<bool> taken(table_.inputCount);
    for (std::size_t i = 0; i < N; ++i) {
      const Input input = static_cast<Input>(settings.Get((*table_.settings)[i]));
      const auto at = static_cast<std::size_t>(input);
      if (at >= taken.size() || taken[at] || table_.reserved(input)) {
        Log::Write("settings: the stored " + std::string(table_.inputsWord) + " give " + std::string(table_.inputName(input)) +
                   " to " + (at < taken.size() && taken[at] ? std::string("two actions") : std::string("an action, but the interface keeps it")) +
                   "; every action is back on its default");
        ResetToDefaults(settings);
        return;
      }
      taken[at] = true;
      inputs_[i] = input;
    }
  }

  // Empty when `action` now has `input`; otherwise why not ("R is already Reload"), nothing changed.
  std::string Rebind(Action action, Input input, Settings& settings) {
    const std::string name(table_.inputName(input));
    if (table_.reserved(input)) return name + " is kept for the menus";
    for (std::size_t i = 0; i < N; ++i)
      if (inputs_[i] == input && i != Index(action)) return name + " is already " + std::string((*table_.actionNames)[i]);
    inputs_[Index(action)] = input;
    settings.Set((*table_.settings)[Index(action)], static_cast<int>(input));
    return {};
  }

  void ResetToDefaults(Settings& settings) {
    SetDefaults();
    for (const Setting& setting : *table_.settings) settings.Set(setting, setting.defaultValue);
  }

 protected:
  static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

 private:
  void SetDefaults() {
    for (std::size_t i = 0; i < N; ++i) inputs_[i] = static_cast<Input>((*table_.settings)[i].defaultValue);
  }

  Table table_;
  std::array<Input, N> inputs_{};
};

}  // namespace engine
