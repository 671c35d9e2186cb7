#pragma once
// The one registered component of a kind (a manager, a camera helper), under the rules its type states.
//
// Registration, when several of the kind wake:
//   FirstWins          the first one stays registered; a later one is left out
//   FirstWinsOthersGo  the same, and a later one destroys its own object (managers kept across scenes)
//   LastWins           each one that wakes takes the place of the one before
// A lookup while none is registered, or the registered one was destroyed:
//   Null      gives null
//   LogError  logs "<Type> is not initialized" (or the type's kNotInitialized text, which the helper must
//             be able to reach: public, or the helper a friend) and gives null
//   Throw     throws std::runtime_error with that text
//   Search    registers the first active one of the loaded scenes, if any
//   Make      registers one the type makes (T::MakeInstance(), reachable by the helper), if it makes one
// The registered one is held by handle, so a destroyed one reads as none. Objects that are not
// components (the sound settings, the entity lists) are plain function-local statics instead.
#include <stdexcept>
#include <string>

#include "eng/core/Engine.h"
#include "eng/core/Log.h"

enum class SingletonRegistration { FirstWins, FirstWinsOthersGo, LastWins };
enum class SingletonMissing { Null, LogError, Throw, Search, Make };

template <class T, SingletonRegistration Registration, SingletonMissing Missing>
class SceneSingleton {
 public:
  // The registered one, after the type's rule for none.
  static T* Get() {
    if (T* t = instance.get()) return t;
    if constexpr (Missing == SingletonMissing::LogError) {
      eng::Log::Error(NotInitialized());
    } else if constexpr (Missing == SingletonMissing::Throw) {
      throw std::runtime_error(NotInitialized());
    } else if constexpr (Missing == SingletonMissing::Search) {
      instance = eng::FindObjectOfType<T>();
    } else if constexpr (Missing == SingletonMissing::Make) {
      T* made = T::MakeInstance();
      if (!instance) instance = made;
    }
    return instance.get();
  }
  // The registered one or null: no error, no search, nothing made.
  static T* GetOrNull() { return instance.get(); }

  // From the type's Awake. False when it is left out (FirstWinsOthersGo: its object is destroyed, so the
  // caller returns at once).
  static bool Register(T* self) {
    T* current = instance.get();
    if constexpr (Registration != SingletonRegistration::LastWins) {
      if (current && current != self) {
        if constexpr (Registration == SingletonRegistration::FirstWinsOthersGo) eng::Destroy(self->gameObject());
        return false;
      }
    }
    instance = self;
    return true;
  }
  // From the type's OnDestroy, where the place must be free before the object is gone.
  static void Unregister(const T* self) {
    if (instance.get() == self) instance.Reset();
  }

 private:
  static std::string NotInitialized() {
    if constexpr (requires { T::kNotInitialized; }) return T::kNotInitialized;
    else return std::string(T::EngTypeName()) + " is not initialized";
  }

  static inline eng::Ref<T> instance;
};
