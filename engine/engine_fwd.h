#pragma once
// The engine's main classes by name only, for a header that holds or passes them by reference or
// pointer. The source file that calls into one includes that class's own header (engine/engine.h
// for Engine); a header that derives from one, or keeps one by value, includes its header too.

namespace engine {

class AudioDevice;
class Behaviour;
class Camera;
class Component;
class Engine;
class InputState;
class KeyValueStore;
class Random;
class SceneObject;
class SequenceScheduler;
class Settings;
class TriggerCollider;
class TriggerSystem;
class TweenSystem;
class UiSystem;
class World;
struct EngineOptions;

}  // namespace engine
