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
  NamedQueue& named = QueueOfTemplate(prefab);
  DropGone(named.queue);
  if (!named.queue.empty()) return TakeHead(named.queue);
  return MakeCopy(prefab, named);
}

void ObjectPool::PushObject(engine::SceneObject& object) {
  Queue& queue = QueueOfCopy(object).queue;
  DropGone(queue);
  const bool queued = std::find(queue.begin(), queue.end(), object.ref()) != queue.end();
  if (!queued && queue.size() >= kMaxIdlePerName) {
    if (auto copy = byCopy.find(HandleKey(object)); copy != byCopy.end()) {
      ++copy->second->discarded;
      byCopy.erase(copy);
    }
    SceneWorld().Destroy(object);
    return;
  }
  if (!queued) queue.push_back(object.ref());
  object.SetActive(false);
}

void ObjectPool::OnEnable() {
  engine::DumpSections::Set(std::string(kDumpSection), [this] {
    engine::Json sizes = engine::Json::object();
    for (NamedQueue& named : objectPool) sizes[named.name] = IdleCount(named.name);
    return sizes;
  });
}

void ObjectPool::OnDisable() { engine::DumpSections::Remove(kDumpSection); }

std::size_t ObjectPool::IdleCount(const std::string& name) {
  for (NamedQueue& named : objectPool)
    if (named.name == name) {
      DropGone(named.queue);
      return named.queue.size();
    }
  return 0;
}

std::vector<PoolTally> ObjectPool::Census() const {
  std::vector<PoolTally> tallies;
  std::unordered_map<const NamedQueue*, std::size_t> slotOf;
  for (const NamedQueue& named : objectPool) {
    slotOf.emplace(&named, tallies.size());
    tallies.push_back(PoolTally{.name = named.name, .made = named.made, .adopted = named.adopted, .discarded = named.discarded});
  }
  const engine::World& world = SceneWorld();
  for (const auto& [key, named] : byCopy) {
    PoolTally& tally = tallies[slotOf.at(named)];
    const engine::SceneObject* copy = world.Resolve(ObjectIdOf(key));
    if (!copy || copy->destroyPending()) {
      ++tally.gone;
      continue;
    }
    const bool queued = std::find(named->queue.begin(), named->queue.end(), copy->ref()) != named->queue.end();
    if (queued) ++(copy->activeSelf() ? tally.busyIdle : tally.idle);
    else ++(copy->activeSelf() ? tally.taken : tally.strays);
  }
  for (const NamedQueue& named : objectPool) {
    PoolTally& tally = tallies[slotOf.at(&named)];
    for (const engine::ObjectRef& ref : named.queue)
      if (!IsGone(ref) && !byCopy.contains(HandleKey(*ref))) ++tally.unknownIdle;
  }
  return tallies;
}

engine::ObjectId ObjectPool::ObjectIdOf(std::uint64_t key) {
  return engine::ObjectId{.index = static_cast<std::uint32_t>(key), .generation = static_cast<std::uint32_t>(key >> 32)};
}

std::uint64_t ObjectPool::HandleKey(const engine::SceneObject& object) {
  const engine::ObjectId id = object.ref().id();
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

ObjectPool::NamedQueue& ObjectPool::QueueNamed(std::string_view name) {
  for (NamedQueue& named : objectPool)
    if (named.name == name) return named;
  return objectPool.emplace_back(NamedQueue{std::string(name), {}});
}

// Templates of the same name share a queue.
ObjectPool::NamedQueue& ObjectPool::QueueOfTemplate(const engine::SceneObject& prefab) {
  if (auto found = byTemplate.find(HandleKey(prefab)); found != byTemplate.end()) return *found->second;
  NamedQueue& named = QueueNamed(prefab.name());
  byTemplate.emplace(HandleKey(prefab), &named);
  return named;
}

// An object the pool did not make goes under its name without "(Clone)", and is remembered.
ObjectPool::NamedQueue& ObjectPool::QueueOfCopy(const engine::SceneObject& copy) {
  if (auto found = byCopy.find(HandleKey(copy)); found != byCopy.end()) return *found->second;
  NamedQueue& named = QueueNamed(KeyOf(copy.name()));
  byCopy.emplace(HandleKey(copy), &named);
  ++named.adopted;
  return named;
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

engine::SceneObject& ObjectPool::MakeCopy(const engine::SceneObject& prefab, NamedQueue& named) {
  engine::SceneObject& copy = SceneWorld().Instantiate(prefab, prefab.position(), prefab.rotation());
  byCopy.emplace(HandleKey(copy), &named);
  ++named.made;
  PushObject(copy);
  copy.SetParent(&GroupFor(prefab, named.name), true);
  return TakeHead(named.queue);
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
