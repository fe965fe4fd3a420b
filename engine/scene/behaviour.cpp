#include "engine/scene/behaviour.h"

#include "engine/engine.h"
#include "engine/scene/world.h"

namespace engine {

Behaviour::~Behaviour() { StopAllSequences(); }

void Behaviour::OnEnabledChanged() {
  if (objectPtr() && !object().isTemplate()) object().world().RefreshBehaviour(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
  // A sequence needs a living owner: on an inactive object it would never be resumed.
  if (!objectPtr() || !object().activeInHierarchy()) return {};
  return engine().sequences().Start(sequences_, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
  if (Engine* engine = enginePtr()) engine->sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
  if (Engine* engine = enginePtr()) engine->sequences().StopAll(sequences_);
}

}  // namespace engine
