/*
 * Owns the scene objects in reusable slots and runs their life cycle. Creation and copying fill a
 * slot and link the object into the hierarchy; attaching a component registers it and, for a
 * behaviour, gives it a place in the update order. Activation changes pass down the tree and end
 * in RefreshBehaviour, which decides whether a behaviour is live, calls OnEnable or OnDisable and
 * queues its first Start. RunStarts makes a behaviour eligible for RunUpdates. Destroy only queues
 * a handle; ProcessDestroys later frees the object with its subtree and compacts the update order.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "engine/engine.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
// Generations are unique across every world of the process, so a handle kept from an earlier
// scene or test never resolves to a newer object.
std::uint32_t lastGeneration = 0;
}  // namespace

// Points references that lead into the copied subtree at the copy.
class World::Remapper final : public FieldVisitor {
 public:
  explicit Remapper(const std::unordered_map<const SceneObject*, SceneObject*>& copies) : copies_(copies) {}
  using FieldVisitor::Field;

  void Field(std::string_view, ObjectRef& ref) override {
    if (SceneObject* copy = CopyOf(ref.get())) ref = ObjectRef(copy);
  }
  void Field(std::string_view, TemplateRef& ref) override {
    if (SceneObject* copy = CopyOf(ref.get())) ref = TemplateRef(copy);
  }
  void Field(std::string_view name, OperationBinding& binding) override {
    ComponentField(name, binding.target, ComponentType{});
  }
  void ComponentField(std::string_view, ComponentRefBase& ref, const ComponentType&) override {
    Component* original = ref.getBase();
    if (!original) return;
    SceneObject* copy = CopyOf(&original->object());
    if (!copy) return;
    auto sourceComponents = original->object().components();
    // CopySubtree attaches the clones in the source's order, so the counterpart is the component
    // with the same index.
    for (std::size_t i = 0; i < sourceComponents.size(); ++i)
      if (sourceComponents[i].get() == original) {
        ref.Reset(ObjectRef(copy), copy->components()[i].get());
        return;
      }
  }

 private:
  SceneObject* CopyOf(const SceneObject* original) const {
    if (!original) return nullptr;
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
  }
  const std::unordered_map<const SceneObject*, SceneObject*>& copies_;
};

World::World(Engine* engine) : engine_(engine) {
  // The first world becomes current by itself; one made while another is current needs SetCurrent.
  if (!currentWorld) currentWorld = this;
}

World::~World() {
  // Clear runs before the current pointer is dropped, so hooks called during it can still reach
  // this world through Current if it was the current one.
  Clear();
  if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

double World::scaledTime() const { return engine_ ? engine_->time().time() : 0; }
void World::SetCurrent(World* world) { currentWorld = world; }

// ---- creation -------------------------------------------------------------------------------

SceneObject& World::NewObject(std::string name, bool isTemplate) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  // A reused slot gets a new generation: if slot 3 held generation 7 and is now filled with 12,
  // the old handle {3, 7} no longer matches in Resolve. Counting up before use makes the first
  // value 1, since 0 means no object.
  slot.generation = ++lastGeneration;
  slot.object = std::make_unique<SceneObject>(*this, ObjectId{index, slot.generation}, std::move(name), isTemplate);
  ++liveObjects_;
  if (!isTemplate) IndexName(*slot.object);
  return *slot.object;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  bool isTemplate = parent && parent->isTemplate();
  SceneObject& object = NewObject(std::move(name), isTemplate);
  object.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&object);
  } else {
    AddRoot(object);
  }
  object.activeInHierarchy_ = !isTemplate && (!parent || parent->activeInHierarchy_);
  return object;
}

SceneObject& World::CreateTemplate(std::string name) {
  SceneObject& object = NewObject(std::move(name), true);
  templates_.push_back(&object);
  return object;
}

SceneObject* World::Resolve(ObjectId id) const {
  // A freed slot has generation 0, so an empty handle is refused before the comparison. The range
  // check covers a handle from another world that had more slots.
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

// ---- look-ups -------------------------------------------------------------------------------

void World::IndexName(SceneObject& object) {
  if (object.isTemplate_) return;
  auto it = byName_.find(object.name_);
  if (it == byName_.end()) it = byName_.emplace(object.name_, std::vector<SceneObject*>{}).first;
  object.nameSlot_ = static_cast<std::uint32_t>(it->second.size());
  it->second.push_back(&object);
}

void World::UnindexName(SceneObject& object) {
  if (object.isTemplate_) return;
  auto it = byName_.find(object.name_);
  if (it == byName_.end()) return;
  // Find picks by hierarchy order, not by this list's: the last one takes the leaver's place.
  auto& list = it->second;
  if (object.nameSlot_ >= list.size() || list[object.nameSlot_] != &object) return;
  // Removal without shifting: taking a out of [a, b, c] gives [c, b], and c's nameSlot_ becomes 0.
  // Without that update c could not be found at its own removal.
  list[object.nameSlot_] = list.back();
  list[object.nameSlot_]->nameSlot_ = object.nameSlot_;
  list.pop_back();
  if (list.empty()) byName_.erase(it);
}

bool World::PrecedesInHierarchy(const SceneObject& a, const SceneObject& b) {
  // Climb to a common parent without building the chains: an ancestor comes before its
  // descendants, otherwise the sibling order just below the common parent decides.
  auto depth = [](const SceneObject* o) {
    int d = 0;
    for (; o->parent_; o = o->parent_) ++d;
    return d;
  };
  const int depthA = depth(&a), depthB = depth(&b);
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  // Bring both to the same depth first. For A/X/P and A/Y, x climbs from P to X; X and Y then
  // share the parent A, and their sibling order decides. If both climbs meet in one object, one is
  // the other's ancestor and the shallower comes first.
  for (int d = depthA; d > depthB; --d) x = x->parent_;
  for (int d = depthB; d > depthA; --d) y = y->parent_;
  if (x == y) return depthA < depthB;
  while (x->parent_ != y->parent_) {
    x = x->parent_;
    y = y->parent_;
  }
  return x->siblingIndex() < y->siblingIndex();
}

// Passes over inactive objects, unlike FindPath. Among active ones of the same name the earliest
// in the hierarchy wins, not the oldest.
SceneObject* World::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  SceneObject* best = nullptr;
  for (SceneObject* candidate : it->second)
    if (candidate->activeInHierarchy_ && (!best || PrecedesInHierarchy(*candidate, *best))) best = candidate;
  return best;
}

SceneObject* World::FindPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Roots may share a name, so a miss under one goes on to the next. Without a slash `rest` is
  // empty and FindChild returns the root itself.
  for (SceneObject* root : roots_) {
    if (root->name_ != rootName) continue;
    if (SceneObject* found = root->FindChild(rest)) return found;
  }
  return nullptr;
}

SceneObject* World::FindTemplate(std::string_view name) const {
  for (SceneObject* t : templates_)
    if (t->name_ == name) return t;
  return nullptr;
}

void World::AddRoot(SceneObject& object) {
  (object.isTemplate_ ? templates_ : roots_).push_back(&object);
}

void World::RemoveRoot(SceneObject& object) {
  auto& list = object.isTemplate_ ? templates_ : roots_;
  auto it = std::find(list.rbegin(), list.rend(), &object);
  if (it != list.rend()) list.erase(std::next(it).base());
}

// ---- instantiation --------------------------------------------------------------------------

SceneObject& World::CopySubtree(const SceneObject& source, SceneObject* parent,
                                std::vector<std::pair<const SceneObject*, SceneObject*>>& copies) {
  // The top object is copied with a null parent and so gets the suffix; descendants keep their
  // names, so relative paths still work inside the copy.
  std::string name = parent ? source.name_ : source.name_ + std::string(kCopySuffix);
  SceneObject& copy = NewObject(std::move(name), false);
  copies.emplace_back(&source, &copy);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  copy.localPosition_ = source.localPosition_;
  copy.localRotation_ = source.localRotation_;
  copy.localScale_ = source.localScale_;
  copy.parent_ = parent;
  if (parent) parent->children_.push_back(&copy);
  // Built inactive: no hook runs until the whole copy is in place.
  for (const auto& component : source.components_) copy.Attach(component->Clone());
  for (const SceneObject* child : source.children_) CopySubtree(*child, &copy, copies);
  return copy;
}

SceneObject& World::FinishInstantiate(SceneObject& copy, std::vector<std::pair<const SceneObject*, SceneObject*>>& copies) {
  std::unordered_map<const SceneObject*, SceneObject*> map(copies.begin(), copies.end());
  Remapper remapper(map);
  // References are redirected in the whole copy before it is activated, so that no OnEnable run by
  // the activation sees a field still pointing into the original.
  for (auto& [source, target] : copies)
    for (const auto& component : target->components_) component->Describe(remapper);
  OnActiveChanged(copy);
  return copy;
}

std::string World::OriginalName(std::string_view name) {
  std::string original(name);
  for (auto at = original.find(kCopySuffix); at != std::string::npos; at = original.find(kCopySuffix, at))
    original.erase(at, kCopySuffix.size());
  return original;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::vector<std::pair<const SceneObject*, SceneObject*>> copies;
  // Copied unlinked and placed afterwards: when `parent` lies inside the original, the walk over
  // the original's children must not run into the copy itself.
  SceneObject& copy = CopySubtree(original, nullptr, copies);
  PlaceCopy(copy, parent);
  return FinishInstantiate(copy, copies);
}

SceneObject& World::Instantiate(const SceneObject& original, Vec3 position, float rotation, SceneObject* parent) {
  std::vector<std::pair<const SceneObject*, SceneObject*>> copies;
  SceneObject& copy = CopySubtree(original, nullptr, copies);
  PlaceCopy(copy, parent);
  // Position and rotation are world values, so they are set once the parent is known, and before
  // activation, so that OnEnable finds the copy in its final place.
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  return FinishInstantiate(copy, copies);
}

void World::PlaceCopy(SceneObject& copy, SceneObject* parent) {
  if (parent && !parent->isTemplate_) {
    copy.parent_ = parent;
    parent->children_.push_back(&copy);
  } else {
    AddRoot(copy);
  }
}

// ---- hooks ----------------------------------------------------------------------------------

void World::OnComponentAttached(SceneObject& object, Component& component) {
  if (object.isTemplate_) return;
  ++attachVersion_;
  components_.Add(component);
  component.OnSceneAttach();
  if (Behaviour* behaviour = component.AsBehaviour()) {
    behaviour->updateSlot_ = static_cast<std::int32_t>(updateOrder_.size());
    updateOrder_.push_back(behaviour);
    // One bit per slot, rounded up to whole words: 64 behaviours need one word, 65 need two.
    updatable_.resize((updateOrder_.size() + 63) / 64);
    RefreshBehaviour(*behaviour);
  }
}

void World::OnActiveChanged(SceneObject& object) {
  bool active = !object.isTemplate_ && !object.dying_ && object.activeSelf_ &&
                (!object.parent_ || object.parent_->activeInHierarchy_);
  if (active != object.activeInHierarchy_) PropagateActive(object, active);
}

void World::CollectActivation(SceneObject& object, bool active, std::vector<SceneObject*>& changed) {
  object.activeInHierarchy_ = active;
  changed.push_back(&object);
  // A child switched off by its own flag is inactive whatever its parent does, so its subtree is
  // passed over.
  for (SceneObject* child : object.children_)
    if (child->activeSelf_ && !child->dying_ && child->activeInHierarchy_ != active)
      CollectActivation(*child, active, changed);
}

void World::PropagateActive(SceneObject& root, bool active) {
  // A hook may switch another object and so re-enter this method; each nesting depth has its own
  // list, so the outer loop's list is not overwritten.
  if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
  std::vector<SceneObject*>& changed = scratch_[scratchDepth_++];
  changed.clear();
  // Every flag first, so that the hooks see the whole subtree in its new state; then the hooks
  // in hierarchy order. Each behaviour's state is read afresh, since a hook may change it.
  CollectActivation(root, active, changed);
  for (std::size_t i = 0; i < changed.size(); ++i) {
    SceneObject& object = *changed[i];
    auto& components = object.components_;
    for (std::size_t c = 0; c < components.size(); ++c) {
      Component& component = *components[c];
      component.OnActivationChanged();
      if (Behaviour* behaviour = component.AsBehaviour()) {
        if (!object.activeInHierarchy_) behaviour->StopAllSequences();
        RefreshBehaviour(*behaviour);
      }
    }
  }
  --scratchDepth_;
}

void World::RefreshBehaviour(Behaviour& behaviour) {
  const SceneObject& object = behaviour.object();
  bool live = behaviour.enabled() && object.activeInHierarchy_ && !object.isTemplate_ && !object.dying_;
  // Repeated calls with no change do nothing, so OnEnable and OnDisable alternate. live_ is set
  // before the hook runs, so a behaviour that disables itself in OnEnable is seen as live and gets
  // its OnDisable.
  if (live == behaviour.live_) return;
  behaviour.live_ = live;
  MarkUpdatable(behaviour);
  if (live) {
    if (!behaviour.started_ && !behaviour.awaitingStart_) {
      behaviour.awaitingStart_ = true;
      awaitingStart_.push_back(&behaviour);
    }
    behaviour.OnEnable();
  } else {
    behaviour.OnDisable();
  }
}

void World::Unregister(Behaviour& behaviour) {
  behaviour.StopAllSequences();
  if (behaviour.updateSlot_ >= 0) {
    const auto slot = static_cast<std::size_t>(behaviour.updateSlot_);
    updatable_[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
    updateOrder_[slot] = nullptr;
    behaviour.updateSlot_ = -1;
    ++vacantUpdateSlots_;
  }
  if (behaviour.awaitingStart_ && !clearing_) {
    auto it = std::find(awaitingStart_.begin(), awaitingStart_.end(), &behaviour);
    // Blanked rather than erased, so the others keep their order; RunStarts skips null entries.
    if (it != awaitingStart_.end()) *it = nullptr;
    behaviour.awaitingStart_ = false;
  }
}

void World::RunStarts() {
  startBatch_.clear();
  // Swapping the queue out means that a behaviour enabled during a Start waits for the next call
  // instead of growing the list being walked.
  startBatch_.swap(awaitingStart_);
  for (Behaviour* behaviour : startBatch_) {
    if (!behaviour) continue;
    behaviour->awaitingStart_ = false;
    if (behaviour->started_) continue;
    if (!behaviour->live_) continue;  // queued again at its next OnEnable
    // Set before Start, together with the update bit, so the behaviour can already be updated by
    // the next RunUpdates.
    behaviour->started_ = true;
    MarkUpdatable(*behaviour);
    behaviour->Start();
  }
}

void World::MarkUpdatable(const Behaviour& behaviour) {
  if (behaviour.updateSlot_ < 0) return;
  const auto slot = static_cast<std::size_t>(behaviour.updateSlot_);
  // Slot 70, for example, is bit 6 of word 1.
  const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
  std::uint64_t& word = updatable_[slot / 64];
  word = behaviour.live_ && behaviour.started_ ? word | bit : word & ~bit;
}

// In creation order, as if every slot were visited: the word is read again after each update,
// so a behaviour later in the order that an update switched on or off is run or passed over,
// and those attached meanwhile wait for the next frame.
void World::RunUpdates() {
  const std::size_t count = updateOrder_.size();
  for (std::size_t word = 0; word * 64 < count && word < updatable_.size(); ++word) {
    const std::size_t first = word * 64;
    // Limits the last word to slots that existed at the start: with 70 slots, word 1 has 6 in
    // range and the mask is 63, bits 0 to 5.
    const std::uint64_t inRange = count - first >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (count - first)) - 1;
    std::uint64_t pending = inRange;
    for (std::uint64_t due; (due = updatable_[word] & pending) != 0;) {
      const int bit = std::countr_zero(due);
      // Drops this bit and all lower ones: for bit 3 the mask is 15. An earlier behaviour switched
      // on now therefore waits for the next call.
      pending &= ~((std::uint64_t{2} << bit) - 1);  // clears bit 63 too: 2 << 63 wraps to 0
      updateOrder_[first + static_cast<std::size_t>(bit)]->Update();
      // An update may clear the world, which shrinks updatable_; the current word may then be
      // gone.
      if (word >= updatable_.size()) return;
    }
  }
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(SceneObject& object, float delay) {
  if (delay > 0) {
    // Kept as a handle with its due time in scaled time. The object is not marked pending until
    // then, so an immediate Destroy can still overtake it.
    delayedDestroys_.push_back({object.ref(), scaledTime() + delay});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  ++destroyVersion_;
  destroyQueue_.push_back(object.ref());
}

void World::ProcessDestroys(double scaledTime) {
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].due <= scaledTime) {
      if (SceneObject* object = delayedDestroys_[i].object.get()) Destroy(*object);
      // The last entry fills the gap and `i` stays, so that the moved entry is examined next.
      delayedDestroys_[i] = delayedDestroys_.back();
      delayedDestroys_.pop_back();
    } else {
      ++i;
    }
  }
  // The size is read at each step, so an object queued by a hook during this loop goes in the same
  // pass. One already freed with its parent reads as empty and is skipped.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
    if (SceneObject* object = destroyQueue_[i].get()) DestroyNow(*object);
  destroyQueue_.clear();
  CompactUpdateOrder();
}

void World::CompactUpdateOrder() {
  // Waits until at least half the slots are vacant, so the cost is spread over many removals: 3
  // vacant of 8 are left alone, 4 of 8 are compacted.
  if (vacantUpdateSlots_ * 2 < updateOrder_.size() || vacantUpdateSlots_ == 0) return;
  std::size_t kept = 0;
  for (Behaviour* behaviour : updateOrder_)
    if (behaviour) {
      behaviour->updateSlot_ = static_cast<std::int32_t>(kept);
      updateOrder_[kept++] = behaviour;
    }
  updateOrder_.resize(kept);
  vacantUpdateSlots_ = 0;
  updatable_.assign((kept + 63) / 64, 0);
  // The slots were renumbered, so the old bits no longer fit and are rebuilt from each behaviour's
  // state.
  for (Behaviour* behaviour : updateOrder_) MarkUpdatable(*behaviour);
}

void World::MarkDying(SceneObject& object) {
  object.dying_ = true;
  for (SceneObject* child : object.children_) MarkDying(*child);
}

void World::DestroyNow(SceneObject& object) {
  ++destroyVersion_;
  // Marked before any hook runs, so that a hook enabling one of these behaviours cannot make it
  // live again.
  MarkDying(object);
  if (object.activeInHierarchy_) PropagateActive(object, false);
  object.DetachFromParent();
  FreeSubtree(object);
}

void World::FreeSubtree(SceneObject& object) {
  // Children are freed before their parent. They are not detached one by one, so children_ does
  // not change while it is walked.
  for (SceneObject* child : object.children_) FreeSubtree(*child);
  for (const auto& component : object.components_) {
    // Components of templates were never registered by OnComponentAttached, so there is nothing to
    // undo.
    if (object.isTemplate_) continue;
    if (Behaviour* behaviour = component->AsBehaviour()) Unregister(*behaviour);
    component->OnSceneDetach();
    components_.Remove(*component);
  }
  if (!clearing_) UnindexName(object);
  Slot& slot = slots_[object.id_.index];
  // Handles stop resolving before the object's destructor runs below, while the hooks above could
  // still resolve it.
  slot.generation = 0;
  freeSlots_.push_back(object.id_.index);
  --liveObjects_;
  slot.object.reset();
}

// Everything goes, so the per-object index bookkeeping is skipped and the indexes are emptied
// at the end: clearing a scene of thousands of same-named copies stays linear.
void World::Clear() {
  clearing_ = true;
  while (!roots_.empty()) DestroyNow(*roots_.back());
  while (!templates_.empty()) DestroyNow(*templates_.back());
  clearing_ = false;
  // During clearing FreeSubtree leaves the name lists alone, so they hold pointers to freed
  // objects until they are emptied here. Emptying reported_ lets the next scene log its own
  // misses.
  byName_.clear();
  reported_.clear();
  destroyQueue_.clear();
  delayedDestroys_.clear();
  awaitingStart_.clear();
  CompactUpdateOrder();
}

}  // namespace engine

namespace engine {

// True the first time a key is seen since the last Clear, and false for repeats.
bool World::FirstReport(std::string_view key) { return reported_.emplace(key).second; }

}  // namespace engine
