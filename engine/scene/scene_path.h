#pragma once
// A scene object that a behaviour looks up by path, named once beside the code that uses it:
//
//   static constexpr engine::ScenePath<engine::AudioCue> kShotCue{"音乐/射击1"};
//
// Describe declares it with v.LooksUp(kShotCue), so the data check reports a scene that lacks it;
// at run time engine::FindAtPath (engine/scene/path_lookup.h) returns null and logs the miss
// once. T is the component used there, or SceneObject when the object itself is what is needed.

#include <string_view>

namespace engine {

template <class T>
struct ScenePath {
  std::string_view path;
};

}  // namespace engine
