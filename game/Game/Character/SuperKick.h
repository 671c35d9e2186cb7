#pragma once
// The player's kick: a trigger on a child of the player notices what is close, a button shows while a
// kick is possible, and pressing it plays the ability animation, costs stamina and half a second later hits
// and throws the target (a humanoid, an NPC body part, a ragdoll, a vehicle or a static prop).
#include "Game/Character/ForceMultipliers.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Vector3.h"

namespace eng {
class Rigidbody;
class Collider;
}  // namespace eng
namespace Game::Character::CharacterController {
class AnimationController;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Character {

class SuperKick : public eng::Behaviour {
  ENG_TYPE(SuperKick, eng::Behaviour)

 public:
  static constexpr const char* SuperKickAxisName = "SuperKick";
  static constexpr float MaxKickDistance = 5;
  static constexpr float Cooldown = 3;
  static constexpr float RagdollPartKickDamage = 1000;
  static inline bool isInKickState = false;  // vehicle interaction waits while a kick is under way

  eng::Ref<eng::GameObject> SuperKickButton;
  eng::Ref<eng::Rigidbody> MainRigidbody;
  eng::LayerMask GroundLayerMask;
  float TimeOffsetForAnimation = 0.5f;
  float kickDamage = 100;
  float HorizontalPushForce = 700;
  float VerticalPushForce = 250;
  bool IgnoreMass = true;
  int staminaForKick = 50;
  ForceMultipliers multipliers;
  bool debug = false;  // logs each kick's target (scripted runs)
  eng::Ref<eng::GameObject> lastTarget;
  eng::Vector3 hitPosition;
  float distance = 0;
  float currentMultipler = 0;
  float kickTimer = 0;
  bool isAbleToKick = false;
  bool isGrounded = false;
  bool isEnoughStamina = false;
  bool isEnoughClose = false;
  eng::Ref<CharacterController::AnimationController> animationController;
  eng::Ref<CharacterController::Player> player;

  static void Reflect(eng::TypeBuilder<SuperKick>& t);

  bool KickConditions() const;
  void Reset();
  void Kick();
  void Push(eng::Rigidbody& r, float multiplier);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerStay(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 private:
  void ShowButton(bool on);
  // Cases of the hit that end without a push; true when the target was one of them.
  bool KickHumanoid(eng::GameObject& target);
  bool KickBodyPart(eng::GameObject& target);
};

}  // namespace Game::Character
