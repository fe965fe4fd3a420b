/*
 * Walks the world's roots depth first and turns each object into a JSON entry holding its own
 * fields, a "live" part, its components and its children. Dump adds one "dump" section of
 * engine-wide state from State; DumpObject calls Live, then itself for each child. Each
 * FieldWriter fills the Json it was constructed on, so that Json may be moved away only after the
 * last field is written.
 */
#include "engine/data/scene_dumper.h"

#include "engine/audio/audio_cue.h"
#include "engine/data/declared_fields.h"
#include "engine/data/dump_sections.h"
#include "engine/data/field_writer.h"
#include "engine/engine.h"

namespace engine {

Json SceneDumper::Dump(Engine& engine, EnumNames layerNames, std::string_view sceneName, int sceneIndex) {
  // The objects' handles are written by what they resolve to, in this engine's world.
  engine.MakeCurrent();
  Json dump = Json::object();
  // Index 0 is a real scene and is written; a negative index or an empty name leaves its key out.
  if (sceneIndex >= 0) dump["index"] = sceneIndex;
  if (!sceneName.empty()) dump["name"] = std::string(sceneName);
  dump["dump"] = State(engine);
  Json objects = Json::array();
  for (SceneObject* root : engine.world().roots()) objects.push_back(DumpObject(*root, layerNames));
  dump["objects"] = std::move(objects);
  return dump;
}

Json SceneDumper::State(Engine& engine) {
  Json store = Json::object();
  for (const auto& [key, value] : engine.store().Entries()) store[key] = value;
  return Json{{"format", kFormatVersion},
              {"frame", engine.time().frameCount()},
              {"time", engine.time().time()},
              {"unscaledTime", engine.time().unscaledTime()},
              {"timeScale", FieldWriter::Number(engine.time().timeScale())},
              {"store", std::move(store)},
              {"sections", engine.dumpSections().Collect()}};
}

// "playing" appears only on objects with an AudioCue, so a missing key differs from false.
Json SceneDumper::Live(SceneObject& object) {
  Json live{{"path", object.path()}, {"activeInHierarchy", object.activeInHierarchy()}};
  FieldWriter writer(live);
  FieldVisitor& fields = writer;
  Vec3 position = object.position();
  float rotation = object.rotation();
  Vec3 scale = object.lossyScale();
  fields.Field("worldPosition", position);
  fields.Field("worldRotation", rotation);
  fields.Field("worldScale", scale);
  // Whether its sound cue is playing now (state of the run, not scene data).
  if (const auto* cue = object.GetComponent<AudioCue>()) live["playing"] = cue->isPlaying();
  return live;
}

Json SceneDumper::DumpObject(SceneObject& object, EnumNames layerNames) {
  Json entry = Json::object();
  FieldWriter writer(entry);
  DescribeObjectFields(object, writer, layerNames);
  entry["live"] = Live(object);
  // Starting from an empty array makes an object without components give [] rather than null.
  Json components = Json::array();
  for (const auto& component : object.components()) {
    // The component's fields land beside "type" in this same object.
    Json data{{"type", std::string(component->TypeName())}};
    FieldWriter componentWriter(data);
    DescribeComponentFields(*component, componentWriter);
    components.push_back(std::move(data));
  }
  entry["components"] = std::move(components);
  Json children = Json::array();
  for (SceneObject* child : object.children()) children.push_back(DumpObject(*child, layerNames));
  entry["children"] = std::move(children);
  return entry;
}

}  // namespace engine
