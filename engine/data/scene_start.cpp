/*
 * Turns a scene's start into JSON and back, so that a recording can carry it. `ToJson` leaves out
 * the optional parts that are not set, and `FromJson` reads a missing key as not set, so the two
 * agree on what absence means. Reading is strict: an unknown key or a value of the wrong type
 * refuses the whole start.
 */
#include "engine/data/scene_start.h"

#include <limits>

namespace engine {

SceneStart SceneStart::Named(std::string scene) {
  SceneStart start;
  start.scene = std::move(scene);
  return start;
}

// The view points into `arguments` and holds only while that entry is unchanged. An argument given
// as "" can't be told from a missing one.
std::string_view SceneStart::Argument(std::string_view name) const {
  auto found = arguments.find(name);
  return found == arguments.end() ? std::string_view{} : std::string_view(found->second);
}

// The seed is written as text: a JSON number does not keep 64 bits everywhere.
Json SceneStart::ToJson() const {
  Json data{{"scene", scene}, {"arguments", Json::object()}};
  for (const auto& [name, value] : arguments) data["arguments"][name] = value;
  if (seed) data["seed"] = std::to_string(*seed);
  if (record) data["record"] = true;
  if (touchControls) data["touch"] = *touchControls;
  if (settings) {
    // Written even when the map is empty, so that it reads back as present and empty rather than
    // as not recorded.
    data["settings"] = Json::object();
    for (const auto& [key, value] : *settings) data["settings"][key] = value;
  }
  return data;
}

std::optional<SceneStart> SceneStart::FromJson(const Json& data, std::string& problem) {
  // Set up front as the answer for every plain `return std::nullopt` below; an unknown key
  // replaces it with its own message, and success clears it.
  problem = "a start is {\"scene\": NAME, \"arguments\": {NAME: TEXT, ...}, \"seed\": \"DIGITS\", \"record\": true, \"touch\": false, \"settings\": {KEY: NUMBER}}";
  if (!data.is_object() || !data.contains("scene") || !data["scene"].is_string() || data["scene"].get_ref<const std::string&>().empty())
    return std::nullopt;
  SceneStart start = Named(data["scene"].get<std::string>());
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "scene" && it.key() != "arguments" && it.key() != "seed" && it.key() != "record" &&
        it.key() != "touch" && it.key() != "settings") {
      problem = "unknown key \"" + it.key() + "\" in the start";
      return std::nullopt;
    }
  if (data.contains("arguments")) {
    const Json& arguments = data["arguments"];
    if (!arguments.is_object()) return std::nullopt;
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
      if (!it->is_string()) return std::nullopt;
      start.arguments[it.key()] = it->get<std::string>();
    }
  }
  if (data.contains("seed")) {
    const Json& seed = data["seed"];
    const std::string text = seed.is_string() ? seed.get<std::string>() : std::string();
    // A seed given as a JSON number leaves `text` empty and is refused here. The largest 64-bit
    // value, 18446744073709551615, has 20 digits; 99999999999999999999 also has 20 and passes this
    // test, but `stoull` throws out of range and the catch below refuses it. The digit test keeps
    // out signs and spaces, which `stoull` would accept.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    try {
      start.seed = std::stoull(text);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (data.contains("record")) {
    if (!data["record"].is_boolean()) return std::nullopt;
    start.record = data["record"].get<bool>();
  }
  if (data.contains("touch")) {
    if (!data["touch"].is_boolean()) return std::nullopt;
    start.touchControls = data["touch"].get<bool>();
  }
  if (data.contains("settings")) {
    const Json& settings = data["settings"];
    if (!settings.is_object()) return std::nullopt;
    start.settings.emplace();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
      // Which keys a replay takes from here is the engine's to say (Engine::Recorded).
      if (!it->is_number_integer() || *it > std::numeric_limits<int>::max() || *it < std::numeric_limits<int>::min())
        return std::nullopt;
      (*start.settings)[it.key()] = it->get<int>();
    }
  }
  problem.clear();
  return start;
}

}  // namespace engine
