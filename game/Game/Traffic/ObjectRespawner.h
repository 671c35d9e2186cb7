#pragma once
// A point in the city that keeps one pooled NPC or pickup alive: each time it is enabled it takes its
// template from the pool again, unless the last one was killed or taken less than RespawnTime ago.
// (Collectibles, guards and the swappable and boss kinds come with the world streaming.)
#include <cstdint>

#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::PickUps {
class PickUp;
}

namespace Game::Traffic {

enum class RespawnedObjectType : int32_t { None = -1, Entity = 0, Pickup = 1, CollectionItem = 2 };

class ObjectRespawner : public eng::Behaviour {
  ENG_TYPE(ObjectRespawner, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> ObjectPrefab;
  RespawnedObjectType ObjectType = RespawnedObjectType::Entity;
  float RespawnTime = 60;

  static void Reflect(eng::TypeBuilder<ObjectRespawner>& t);

  eng::GameObject* ControlledObject() const { return controlledObject.get(); }
  float LostControllTime() const { return lostControllTime; }

  void Awake() override { Prepare(); }
  void OnEnable() override;

 protected:
  void Prepare();
  void LostControl(eng::GameObject* obj);

  eng::Ref<eng::GameObject> controlledObject;
  eng::Ref<Character::CharacterController::HitEntity> controlledEntity;
  eng::Ref<PickUps::PickUp> controlledPickup;
  float lostControllTime = 0;
  bool awaked = false;
};

// A respawn point whose object code may swap (the garage's vehicle).
class ControlableObjectRespawner : public ObjectRespawner {
  ENG_TYPE(ControlableObjectRespawner, ObjectRespawner)

 public:
  static void Reflect(eng::TypeBuilder<ControlableObjectRespawner>&) {}

  // Nothing for no template. With instantReturn the live object goes back to the pool first; the template
  // becomes the current one (type -1 keeps the type) and is spawned at once when the point is active.
  void SetNewObject(eng::GameObject* newObject, int newObjectType, bool instantReturn);
  eng::GameObject* GetControlledObject() const { return ControlledObject(); }
};

}  // namespace Game::Traffic
