#pragma once
// Components: the behaviour attached to game objects, driven by the engine's callbacks.
#include <string>

#include "eng/core/Reflection.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
  ENG_TYPE(Component, void)

 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void SetName(const std::string& name) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Disabled components keep their routines, delayed calls, contacts and messages, but get no per-frame callbacks.
  bool enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Lifecycle. Called by the engine only (exceptions are caught and logged there).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct SceneLoadContext;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  uint32_t listed_ = 0;  // CallbackBits of the per-frame lists it is in
};

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Behaviour : public Component {
  ENG_TYPE(Behaviour, Component)

 public:
  // Per-frame callbacks: only components that override one are listed for it.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}

  // Contacts (delivered to disabled components too).
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}

  // Animation.
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int layerIndex) {}

  // Application.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Delayed calls of a reflected method by name, on game time.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Routines belong to this component: they end when its object turns inactive or it is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls a reflected method by name on every component of this object that has it.
  void SendMessage(const std::string& method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
};

}  // namespace eng
