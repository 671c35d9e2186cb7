#pragma once
// The root of a pooled NPC: the links to its body, model, health entity and voice, and the one behaviour
// controller that drives it, switched by type. It gives the whole character back to its pool once it stands
// outside the active sectors, and turns an alarm raised near it into a switch to the smart fighter.
#include <cstdint>
#include <optional>
#include <vector>

#include "Game/Enemy/TalkingObject.h"
#include "Game/GlobalComponent/IInitable.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Engine.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng
namespace Game::Character {
class WaterSensor;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseControllerNPC;
class BaseStatusNPC;
class SpecificNPCLinks;

class BaseNPC : public eng::Behaviour, public GlobalComponent::IInitable {
  ENG_TYPE(BaseNPC, eng::Behaviour)

 public:
  enum class NPCControllerType : int32_t { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

  // One controller template this character can run; the first link of a type wins.
  struct NPCControllerLink {
    NPCControllerType ControllerType = NPCControllerType::Simple;
    eng::Ref<BaseControllerNPC> Controller;

    // Scene data: {"ControllerType": 2, "Controller": {"asset": "Prefabs/NPC/PedestrianController"}}
    static void DescribeFields(eng::RecordFields<NPCControllerLink>& d);
  };

  static constexpr int ToCheckSectorTime = 1;  // seconds of grace after Init before the sector checks
  static constexpr float SlowUpdatePeriod = 1.0f;

  std::vector<NPCControllerLink> Controllers;
  // The calm behaviour; spawners overwrite it and the pooled object keeps it for its next use.
  NPCControllerType QuietControllerType = NPCControllerType::Simple;
  eng::Ref<eng::Rigidbody> NPCRigidbody;
  eng::Ref<eng::Animator> NPCAnimator;
  eng::Ref<eng::GameObject> RootModel;
  eng::Ref<Enemy::SpecificNPCLinks> SpecificNpcLinks;
  eng::Ref<BaseStatusNPC> StatusNpc;
  eng::Ref<TalkingObject> NPCPhrases;
  eng::Ref<Character::WaterSensor> WaterSensor;  // looked up among the children on waking when unset

  static void Reflect(eng::TypeBuilder<BaseNPC>& t);

  // From the pool: the quiet controller, and the grace before the sector checks.
  void Init() override;
  // From the pool, after the return: the running controller goes back to its pool too.
  void DeInit() override;
  // An alarm near this NPC about the disturber: anyone not Friendly makes it a fighter hunting them.
  virtual void OnAlarm(Character::CharacterController::HitEntity* disturber);
  virtual void ChangeController(NPCControllerType type);
  // Gives the running controller: the one kept when the type runs already, the new one, or nullptr.
  virtual void ChangeController(NPCControllerType type, BaseControllerNPC*& controller);

  BaseControllerNPC* CurrentController() const { return currentNpcController.get(); }
  NPCControllerType CurrentControllerType() const { return currentControllerType; }
  void TryTalk(TalkingObject::PhraseType type);

  static const char* TypeName(NPCControllerType type);

  void Awake() override;
  void FixedUpdate() override;

 protected:
  // Every second: once the grace has run out, back to the pool when outside the active sectors.
  virtual void SlowUpdate();

 private:
  // De-initialises the running controller and gives it back to its pool.
  void DropController();

  NPCControllerType currentControllerType = NPCControllerType::None;
  eng::Ref<BaseControllerNPC> currentNpcController;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  float toCheckSectorTimer = 0;
};

}  // namespace Game::Enemy

