#pragma once
// The objects built from one data file, by path, for the references written in that file. In a
// scene file a path starts at one of the scene's roots ("Canvas/操作面板/装弹条"); in a template
// file it starts at the template's root, whose name is the template's ("Bullet/Muzzle").

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

class PathScope {
 public:
  // `hint` is added to the message for a path that finds nothing.
  explicit PathScope(std::string hint) : hint_(std::move(hint)) {}

  void Add(std::string path, SceneObject& object);
  // The object at `path` (and all below it) is left out by a change in another file, which
  // `where` names ("templates/cards/CardX.json:4"), so that a reference to it says why it finds
  // nothing.
  void Drop(std::string path, std::string where);
  // Null when no object has that path, or several do; `why` then says which.
  SceneObject* Find(std::string_view path, std::string& why) const;

 private:
  std::unordered_map<std::string, std::vector<SceneObject*>> objects_;
  std::vector<std::pair<std::string, std::string>> dropped_;  // path, where it is dropped
  std::string hint_;
};

}  // namespace engine
