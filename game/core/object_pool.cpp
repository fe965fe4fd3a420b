#include "game/core/object_pool.h"

#include <algorithm>

#include "engine/data/dump_sections.h"
#include "engine/ui/rect_size.h"

namespace game {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kGroupSuffix = "Pool";
constexpr std::string_view kPoolRootName = "ObjectPool";
constexpr std::string_view kCanvasName = "Canvas";
constexpr std::string_view kDumpSection = "pool";

engine::World& SceneWorld() { return engine::Engine::Current().world(); }

}  // namespace

engine::SceneObject& ObjectPool::GetObject(const engine::SceneObject& prefab) {
  const std::string& key = prefab.name();
  auto found = objectPool.find(key);
  if (found != objectPool.end()) {
    DropGone(found->second);
    if (!found->second.empty()) return TakeHead(found->second);
  }
  return MakeCopy(prefab, key);
}

void ObjectPool::PushObject(engine::SceneObject& object) {
  Queue& queue = QueueOf(object.name());
  DropGone(queue);
  const bool queued = std::find(queue.begin(), queue.end(), object.ref()) != queue.end();
  if (!queued && queue.size() >= kMaxIdlePerName) {
    SceneWorld().Destroy(object);
    return;
  }
  if (!queued) queue.push_back(object.ref());
  object.SetActive(false);
}

void ObjectPool::OnEnable() {
  engine::DumpSections::Set(std::string(kDumpSection), [this] {
    engine::Json sizes = engine::Json::object();
    for (auto& [key, queue] : objectPool) sizes[key] = IdleCount(key);
    return sizes;
  });
}

void ObjectPool::OnDisable() { engine::DumpSections::Remove(kDumpSection); }

std::size_t ObjectPool::IdleCount(const std::string& name) {
  auto found = objectPool.find(name);
  if (found == objectPool.end()) return 0;
  DropGone(found->second);
  return found->second.size();
}

ObjectPool::Queue& ObjectPool::QueueOf(const std::string& objectName) {
  std::string_view key = objectName;
  while (key.ends_with(kCloneSuffix)) key.remove_suffix(kCloneSuffix.size());
  if (key.find(kCloneSuffix) == std::string_view::npos) {
    if (auto found = objectPool.find(key); found != objectPool.end()) return found->second;
    return objectPool[std::string(key)];
  }
  return objectPool[KeyOf(objectName)];
}

std::string ObjectPool::KeyOf(const std::string& objectName) {
  std::string key = objectName;
  for (auto at = key.find(kCloneSuffix); at != std::string::npos; at = key.find(kCloneSuffix, at))
    key.erase(at, kCloneSuffix.size());
  return key;
}

// Destroyed, or about to be at the end of this frame.
bool ObjectPool::IsGone(const engine::ObjectRef& ref) {
  const engine::SceneObject* object = ref.get();
  return !object || object->destroyPending();
}

void ObjectPool::DropGone(Queue& queue) {
  queue.RemoveIf(IsGone);
}

engine::SceneObject& ObjectPool::TakeHead(Queue& queue) {
  engine::SceneObject& object = *queue.front();
  queue.pop_front();
  object.SetActive(true);
  return object;
}

engine::SceneObject& ObjectPool::MakeCopy(const engine::SceneObject& prefab, const std::string& key) {
  engine::SceneObject& copy = SceneWorld().Instantiate(prefab, prefab.position(), prefab.rotation());
  PushObject(copy);
  copy.SetParent(&GroupFor(prefab, key), true);
  return TakeHead(objectPool[key]);
}

engine::SceneObject& ObjectPool::GroupFor(const engine::SceneObject& prefab, const std::string& key) {
  const std::string groupName = key + std::string(kGroupSuffix);
  PoolRoot();
  if (prefab.GetComponent<engine::RectSize>()) return InterfaceGroup(groupName);
  return WorldGroup(groupName);
}

// First among the Canvas's children, so that interface copies are drawn beneath the panels.
engine::SceneObject& ObjectPool::InterfaceGroup(const std::string& groupName) {
  engine::World& world = SceneWorld();
  if (engine::SceneObject* group = world.FindPath(std::string(kCanvasName) + "/" + groupName)) return *group;
  engine::SceneObject* canvas = world.Find(kCanvasName);
  if (!canvas) return WorldGroup(groupName);
  engine::SceneObject& group = world.CreateObject(groupName, canvas);
  group.SetSiblingIndex(0);
  return group;
}

engine::SceneObject& ObjectPool::WorldGroup(const std::string& groupName) {
  engine::World& world = SceneWorld();
  if (engine::SceneObject* group = world.Find(groupName)) return *group;
  return world.CreateObject(groupName, &PoolRoot());
}

engine::SceneObject& ObjectPool::PoolRoot() {
  if (!pool) pool = SceneWorld().CreateObject(std::string(kPoolRootName)).ref();
  return *pool;
}

}  // namespace game
