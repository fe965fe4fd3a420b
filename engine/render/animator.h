#pragma once
// Plays sprite animations on its object: clips of sprite names at a frame rate, looping or not,
// named triggers that switch clips, and events that call an operation at a frame (as scene data
// binds buttons: "call DestroyBull with 0.1"). The animator advances with the game's frames and
// writes the current frame's sprite into the object's SpriteRenderer; the frontend only draws it.
//
// Enabling the animator (a pooled object coming back, too) starts its first clip from frame 0
// (or its first update does, when the clips arrive after it was enabled).
// A clip's frame shows, and its events fire, when the clip's time reaches it: frame k at
// k / frameRate seconds. When a clip that does not loop has shown its last frame for a frame's
// time it plays `next`, or stays on its last frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/operation.h"

namespace engine {

struct AnimationEvent {
  int frame = 0;
  // Called on every other component of the object that declares an operation of that name,
  // with `number` (for float, int and bool arguments) or `text` as the argument.
  std::string operation;
  float number = 0;
  std::string text;

  void Describe(FieldVisitor& v);
};

struct AnimationClip {
  std::string name;
  std::vector<std::string> frames;  // sprite names
  float frameRate = 12;
  bool loop = true;
  std::string next;  // played when a clip that does not loop ends; empty: stay on the last frame
  std::vector<AnimationEvent> events;

  void Describe(FieldVisitor& v);
};

// A trigger of this name plays the clip, whatever plays now.
struct AnimationTransition {
  std::string trigger;
  std::string clip;

  void Describe(FieldVisitor& v);
};

class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator)
 public:
  std::vector<AnimationClip> clips;  // the first plays whenever the animator is enabled
  std::vector<AnimationTransition> transitions;
  float speed = 1;
  bool unscaledTime = false;  // real time: plays on while the game is paused

  void Describe(FieldVisitor& v) override;

  // Plays the clip of the first transition with this trigger; nothing when none has it.
  void SetTrigger(std::string_view trigger);
  // Starts the named clip from its first frame; nothing for an unknown name.
  void Play(std::string_view clip);

  // Empty when no clip plays.
  std::string_view currentClip() const;
  int currentFrame() const;

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(std::size_t clip);
  // Shows frame `frame` of the current clip and fires its events. False when an event stopped
  // this clip (another clip plays, or the animator was switched off).
  bool Show(int frame);

  // The components of the object that declare an event's operation, found once through their
  // Describe walks and kept while the event names the same operation and the object's component
  // list stays as it was.
  struct EventListener {
    std::size_t component;  // index in the object's components
    ArgKind kind;
  };
  struct EventBinding {
    std::string operation;
    bool bound = false;
    std::vector<EventListener> listeners;
  };
  // Calls the event's operation on the components bound to it, in the object's order.
  void Fire(std::size_t clip, std::size_t event, const AnimationEvent& copy);
  // Calls the operation on every other component from `first` on that declares it.
  void FireUnbound(const AnimationEvent& event, std::size_t first);
  void Bind(std::size_t clip, std::size_t event, const AnimationEvent& copy);
  // True when the object's components are those the bindings were made for.
  bool ComponentsAsBound() const;

  std::vector<std::vector<EventBinding>> bindings_;  // by clip, by event
  std::vector<const Component*> boundComponents_;
  unsigned bindEpoch_ = 0;  // counts the times the component list was taken anew

  static constexpr std::size_t kNoClip = static_cast<std::size_t>(-1);
  std::size_t clip_ = kNoClip;
  int frame_ = 0;      // the frame shown
  int shown_ = 0;      // frames shown since the clip started, counting loops
  float time_ = 0;     // seconds since the clip started
  unsigned entries_ = 0;  // clip starts, to tell when an event started another clip
};

}  // namespace engine
