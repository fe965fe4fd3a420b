/*
 * Turns elapsed time into sprite frames and calls named operations on the object's other
 * components as frames come up. Enter resets the playback state and shows frame 0; Update adds
 * time and hands each due frame to Show, which writes the sprite and fires that frame's events. An
 * event may call back into Play, so entries_ lets an outer Show notice that its clip was left.
 * Fire works from listeners cached by Bind and turns to FireUnbound once the components or the
 * event change under it.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/operation_invoker.h"
#include "engine/scene/scene_object.h"
#include "engine/engine.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// A list of structures that describe their own fields: each element is visited as a group of
// named fields.
template <class T>
class DescribedList final : public ListAccess {
 public:
  explicit DescribedList(std::vector<T>& list) : list_(list) {}
  std::size_t Size() const override { return list_.size(); }
  void Resize(std::size_t size) override { list_.resize(size); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override { list_[index].Describe(visitor); }

 private:
  std::vector<T>& list_;
};

// Fits the event's one number to what the operation takes: 2.7 becomes 2 for an int (-2.7 becomes
// -2), 1 for a bool, and stays 2.7 for a float. Other kinds keep the argument's defaults.
OperationArgument ArgumentFor(ArgKind kind, const AnimationEvent& event) {
  OperationArgument argument;
  argument.kind = kind;
  if (kind == ArgKind::String) argument.text = event.text;
  else if (kind == ArgKind::Bool) argument.number = event.number != 0 ? 1 : 0;
  else if (kind == ArgKind::Int) argument.number = std::trunc(event.number);
  else if (kind == ArgKind::Float) argument.number = event.number;
  return argument;
}

}  // namespace

void AnimationEvent::Describe(FieldVisitor& v) {
  v.Field("frame", frame, NumberRange{0, 100000});
  v.Field("operation", operation);
  v.Field("number", number);
  v.Field("text", text);
}

void AnimationClip::Describe(FieldVisitor& v) {
  v.LocalName("name", name, "clip");
  v.AssetField("frames", frames, AssetKind::Sprite);
  v.Field("frameRate", frameRate, NumberRange{0, 1000});
  v.Field("loop", loop);
  v.LocalNameUse("next", next, "clip");
  DescribedList<AnimationEvent> list(events);
  v.List("events", list);
}

void AnimationTransition::Describe(FieldVisitor& v) {
  v.LocalName("trigger", trigger, "trigger");
  v.LocalNameUse("clip", clip, "clip");
}

void Animator::Describe(FieldVisitor& v) {
  DescribedList<AnimationClip> clipList(clips);
  v.List("clips", clipList);
  DescribedList<AnimationTransition> transitionList(transitions);
  v.List("transitions", transitionList);
  v.Field("speed", speed, NumberRange{0, 100});
  v.Field("unscaledTime", unscaledTime);
  v.Operation("SetTrigger", ArgKind::String, [&](const OperationArgument& a) { SetTrigger(a.text); });
  v.Operation("Play", ArgKind::String, [&](const OperationArgument& a) { Play(a.text); });
}

std::string_view Animator::currentClip() const { return clip_ == kNoClip ? std::string_view{} : clips[clip_].name; }

int Animator::currentFrame() const { return frame_; }

void Animator::SetTrigger(std::string_view trigger) {
  for (const AnimationTransition& transition : transitions)
    if (transition.trigger == trigger) {
      Play(transition.clip);
      return;
    }
}

void Animator::Play(std::string_view name) {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) {
      Enter(i);
      return;
    }
}

void Animator::OnEnable() {
  // Cleared first, so that an empty list leaves no clip current and Update waits for clips to
  // arrive.
  clip_ = kNoClip;
  if (!clips.empty()) Enter(0);
}

void Animator::Enter(std::size_t clip) {
  clip_ = clip;
  frame_ = 0;
  shown_ = 0;
  time_ = 0;
  // Counted before Show runs: Show(0) then remembers this start's number, while an outer Show
  // still in its event loop sees a different one, even when the same clip restarts.
  ++entries_;
  Show(0);
}

bool Animator::Show(int frame) {
  const AnimationClip& clip = clips[clip_];
  frame_ = frame;
  // Without such a frame or a SpriteRenderer no sprite changes, yet the events below still fire.
  if (frame < static_cast<int>(clip.frames.size()))
    if (auto* sprite = object().GetComponent<SpriteRenderer>()) sprite->sprite = clip.frames[static_cast<std::size_t>(frame)];
  unsigned entry = entries_;
  // Events may start another clip, change this one's lists, or switch the object off.
  for (std::size_t e = 0; e < clips[clip_].events.size(); ++e) {
    if (clips[clip_].events[e].frame != frame) continue;
    const AnimationEvent event = clips[clip_].events[e];  // a copy: the calls may change the list
    Fire(clip_, e, event);
    // False also ends Update's catching up, and the remaining events of this frame are dropped.
    if (entry != entries_ || !enabled() || !object().activeInHierarchy()) return false;
  }
  return true;
}

void Animator::Fire(std::size_t clip, std::size_t event, const AnimationEvent& copy) {
  Bind(clip, event, copy);
  // Read after Bind, which may itself raise the counter; a later difference means a nested call
  // bound against a changed component list.
  const unsigned epoch = bindEpoch_;
  for (std::size_t i = 0;; ++i) {
    // Looked up again after every call: a call may play a clip and so bind other events.
    const EventBinding& binding = bindings_[clip][event];
    if (i >= binding.listeners.size()) return;
    const EventListener listener = binding.listeners[i];
    OperationInvoker::Invoke(*object().components()[listener.component], copy.operation, ArgumentFor(listener.kind, copy));
    // A call that added or removed components, or changed the event, leaves the rest to the
    // search by name.
    if (!ComponentsAsBound() || epoch != bindEpoch_ || bindings_[clip][event].operation != copy.operation) {
      // Goes on one past the component just called: after index 2 the search starts at 3, so
      // earlier places are not visited again.
      FireUnbound(copy, listener.component + 1);
      return;
    }
  }
}

void Animator::FireUnbound(const AnimationEvent& event, std::size_t first) {
  for (std::size_t c = first; c < object().components().size(); ++c) {
    Component& component = *object().components()[c];
    ArgKind kind;
    if (&component != this && OperationInvoker::Find(component, event.operation, kind))
      OperationInvoker::Invoke(component, event.operation, ArgumentFor(kind, event));
  }
}

void Animator::Bind(std::size_t clip, std::size_t event, const AnimationEvent& copy) {
  if (!ComponentsAsBound()) {
    // A changed list makes the stored indices unreliable, so every binding is unmarked and rebuilt
    // when its event next fires.
    ++bindEpoch_;
    boundComponents_.clear();
    for (const auto& component : object().components()) boundComponents_.push_back(component.get());
    for (auto& clipBindings : bindings_)
      for (EventBinding& binding : clipBindings) binding.bound = false;
  }
  if (bindings_.size() <= clip) bindings_.resize(clip + 1);
  if (bindings_[clip].size() <= event) bindings_[clip].resize(event + 1);
  EventBinding& binding = bindings_[clip][event];
  // The operation is compared as well as the flag, because the event at this place may have been
  // edited since it was bound.
  if (binding.bound && binding.operation == copy.operation) return;
  binding.operation = copy.operation;
  binding.listeners.clear();
  for (std::size_t c = 0; c < boundComponents_.size(); ++c) {
    Component& component = *object().components()[c];
    ArgKind kind;
    if (&component != this && OperationInvoker::Find(component, copy.operation, kind)) binding.listeners.push_back({c, kind});
  }
  binding.bound = true;
}

bool Animator::ComponentsAsBound() const {
  const auto components = object().components();
  if (components.size() != boundComponents_.size()) return false;
  for (std::size_t c = 0; c < components.size(); ++c)
    if (components[c].get() != boundComponents_[c]) return false;
  return true;
}

void Animator::Update() {
  // Clips given after the animator was enabled start here.
  if (clip_ == kNoClip) {
    if (!clips.empty()) Enter(0);
    return;
  }
  const AnimationClip& clip = clips[clip_];
  int count = static_cast<int>(clip.frames.size());
  // Returning here keeps count above zero for the remainder below, and time_ stands still while
  // the clip cannot advance.
  if (count == 0 || clip.frameRate <= 0) return;
  const Time& clock = engine().time();
  time_ += (unscaledTime ? clock.unscaledDt() : clock.dt()) * speed;
  // A small tolerance so that a frame due exactly now is not left to float rounding.
  int due = static_cast<int>(std::floor(time_ * clip.frameRate + 1e-4f));
  // At 12 frames a second, 0.25 s makes 3 frames due. With shown_ at 1, frames 2 and 3 are taken
  // in turn, so a long step does not jump over the events between; in a looping clip of 3 frames,
  // 3 % 3 shows frame 0 again.
  while (shown_ < due) {
    ++shown_;
    if (shown_ >= count && !clip.loop) {
      // Play starts the next clip at time zero: time left over past this clip's end is not carried
      // across.
      if (!clip.next.empty()) Play(clip.next);
      else shown_ = due;  // stays on its last frame
      return;
    }
    if (!Show(shown_ % count)) return;
  }
}

}  // namespace engine
