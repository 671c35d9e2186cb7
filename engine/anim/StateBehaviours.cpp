/*
 * Maps type names to factories for state behaviours, behind one mutex. Table and mutex are
 * function-local statics, so they exist by the first registration, even one made during static
 * initialization.
 */
#include <map>
#include <mutex>

#include "eng/anim/StateMachineBehaviour.h"

namespace eng::anim {

namespace {
std::map<std::string, StateBehaviourFactory, std::less<>>& Factories() {
  static std::map<std::string, StateBehaviourFactory, std::less<>> m;
  return m;
}
std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

bool RegisterStateBehaviour(const TypeInfo& type, StateBehaviourFactory factory) {
  std::lock_guard lock(FactoryMutex());
  // Registering a name again replaces its factory.
  Factories()[type.name] = std::move(factory);
  return true;
}

std::unique_ptr<StateMachineBehaviour> CreateStateBehaviour(const std::string& typeName) {
  // Copied out so the factory runs unlocked; one that itself registers or creates a behaviour
  // would otherwise deadlock.
  StateBehaviourFactory f;
  {
    std::lock_guard lock(FactoryMutex());
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    f = it->second;
  }
  return f();
}

}  // namespace eng::anim
