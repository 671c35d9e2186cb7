#pragma once
// Behaviours attached to animator states in the controller data: one instance per state per animator,
// made from the type registry by name.
#include <functional>
#include <memory>
#include <string>

#include "eng/core/Reflection.h"

namespace eng {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Object {
  ENG_TYPE(StateMachineBehaviour, void)

 public:
  const std::string& name() const override { return name_; }
  void SetName(const std::string& n) override { name_ = n; }

  // Enter runs in the evaluation that starts the state; update in every later one while it plays (also
  // with time stopped); exit in the evaluation that ends it.
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
  // For behaviours on a sub-machine: its states were entered from outside or left for outside.
  virtual void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) {}
  virtual void OnStateMachineExit(Animator& animator, int stateMachinePathHash) {}

 private:
  std::string name_;
};

namespace anim {
using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
bool RegisterStateBehaviour(const TypeInfo& type, StateBehaviourFactory factory);
// Called by the module's registration function, so controllers can name the behaviour.
template <class T>
bool RegisterStateBehaviour() {
  ::eng::detail::KeepTypeOf(&::eng::detail::TypeOf<T>);
  return RegisterStateBehaviour(T::StaticType(), [] { return std::make_unique<T>(); });
}
// Null with no error when the name is unknown (the caller logs).
std::unique_ptr<StateMachineBehaviour> CreateStateBehaviour(const std::string& typeName);
}  // namespace anim

}  // namespace eng

// Gone: state behaviours are registered by their module's registration function.
#define ENG_REGISTER_STATE_BEHAVIOUR(T) \
  static_assert(sizeof(T) == 0, "call eng::anim::RegisterStateBehaviour<" #T ">() in its module's registration function")
