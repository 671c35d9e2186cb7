#pragma once
// Push-force multipliers per kind of target, held by the super kick and by each explosion.
#include "eng/core/Reflection.h"

namespace Game::Character {

struct ForceMultipliers {
  float none = 1.5f;
  float car = 2;
  float motorcycle = 1.5f;
  float human = 5;
  float ragdoll = 5;
  float PDO = 1.5f;  // a static prop turned dynamic
  float hevyVehicle = 0.3f;
};

}  // namespace Game::Character

// Scene data: {"car":2,"human":5,...}; members left out keep their defaults.
template <>
struct eng::FieldTraits<Game::Character::ForceMultipliers> {
  using S = Game::Character::ForceMultipliers;
  static void Read(S& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("force multipliers are an object");
      return;
    }
    v.none = j.value("none", v.none);
    v.car = j.value("car", v.car);
    v.motorcycle = j.value("motorcycle", v.motorcycle);
    v.human = j.value("human", v.human);
    v.ragdoll = j.value("ragdoll", v.ragdoll);
    v.PDO = j.value("PDO", v.PDO);
    v.hevyVehicle = j.value("hevyVehicle", v.hevyVehicle);
  }
  static Json Write(const S& v) {
    return Json{{"none", v.none},     {"car", v.car}, {"motorcycle", v.motorcycle}, {"human", v.human},
                {"ragdoll", v.ragdoll}, {"PDO", v.PDO}, {"hevyVehicle", v.hevyVehicle}};
  }
  static void Copy(const S& src, S& dst, const CloneMap&) { dst = src; }
};
