#pragma once
// Chinese display names of the game's enumerations, child lookup, singleton creation, turning and the
// selected interface object.
#include <string>
#include <type_traits>

#include "eng/core/Engine.h"

class MyHelper {
 public:
  // Each takes the enumeration value (DamageType, AmmoTypes, Faction, StatsList, VehicleList) and gives
  // its display name; a value outside the table gives the empty text.
  template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>)
  static const std::string& GetCHDamage(E value) { return DamageName(static_cast<long long>(value)); }
  template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>)
  static const std::string& GetCHAmmo(E value) { return AmmoName(static_cast<long long>(value)); }
  template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>)
  static const std::string& GetCHFaction(E value) { return FactionName(static_cast<long long>(value)); }
  template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>)
  static const std::string& GetCHStatsList(E value) { return StatName(static_cast<long long>(value)); }
  template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>)
  static const std::string& GetCHCar(E value) { return CarName(static_cast<long long>(value)); }

  // Makes a kept object named after T carrying a T, unless an active object with a T exists already.
  template <class T>
  static void Create();

  // The child found by name or path directly, else the first match of a depth-first search
  // (each child's direct lookup first, then its children), else nullptr.
  static eng::Transform* FindChild(eng::Transform* transform, const std::string& name);
  template <class T>
  static T* FindChild(eng::Transform* transform, const std::string& name) {
    eng::Transform* t = FindChild(transform, name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }

  // The name of the interface object the event system has selected; the empty text when none is (or
  // there is no event system).
  static std::string EventSystemCurrentObj();

  // Turns the transform toward looking along the direction by frame time x speed; a zero direction does nothing.
  static void LookAtTarget(const eng::Vector3& direction, eng::Transform* transform, float speed);

 private:
  static const std::string& DamageName(long long v);
  static const std::string& AmmoName(long long v);
  static const std::string& FactionName(long long v);
  static const std::string& StatName(long long v);
  static const std::string& CarName(long long v);
};

template <class T>
void MyHelper::Create() {
  if (eng::FindObjectOfType<T>()) return;
  eng::GameObject* go = eng::GameObject::Create(T::StaticType().name);
  go->AddComponent<T>();
  eng::DontDestroyOnLoad(go);
}
