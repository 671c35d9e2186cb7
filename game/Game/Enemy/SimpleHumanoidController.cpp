/*
 * Walks a character to one point without writing its position: each update decides whether to
 * walk, turns the body and passes the result to the animator. Init hooks the status's hit event
 * and DeInit unhooks it, so the two must be paired. A hit ends the calm walk: the handler switches
 * the character to the smart controller and hands it the attacker.
 */
#include "Game/Enemy/SimpleHumanoidController.h"

#include <algorithm>
#include <limits>

#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/DummyNPCSensor.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Managers/GameManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::Enemy {

void SimpleHumanoidController::Reflect(eng::TypeBuilder<SimpleHumanoidController>& t) {
  t.Field("DebugLog_SimpleHumanoidController", &SimpleHumanoidController::DebugLog_SimpleHumanoidController)
      .Field("StoppingDistance", &SimpleHumanoidController::StoppingDistance)
      .Field("RotateSpeed", &SimpleHumanoidController::RotateSpeed)
      .Field("ObstacleSensor", &SimpleHumanoidController::ObstacleSensor);
}

void SimpleHumanoidController::Init(BaseNPC* npc) {
  BaseControllerNPC::Init(npc);
  // The character's own spot is the first goal, so it stands still until SetMovePoint gives
  // another.
  MovePoint = npc->transform()->position();
  isMoving = false;
  if (BaseStatusNPC* status = npc->StatusNpc.get()) {
    eng::Ref<SimpleHumanoidController> self(this);
    hitToken = status->OnHitEvent.Add([self](Character::CharacterController::HitEntity* attacker) {
      if (SimpleHumanoidController* me = self.get()) me->OnHitReaction(attacker);
    });
    // Kept apart from the character, so DeInit removes the token from the same status that issued
    // it.
    subscribedStatus = status;
  }
}

void SimpleHumanoidController::DeInit() {
  if (BaseStatusNPC* status = subscribedStatus.get()) status->OnHitEvent.Remove(hitToken);
  subscribedStatus.Reset();
  hitToken = 0;
  isMoving = false;
  BaseControllerNPC::DeInit();
}

bool SimpleHumanoidController::ObstacleClear() const {
  const DummyNPCSensor* sensor = ObstacleSensor.get();
  return !sensor || sensor->CanMove();
}

void SimpleHumanoidController::RefreshMoving() {
  BaseNPC* npc = CurrentControlledNpc.get();
  isMoving = npc && (npc->transform()->position() - MovePoint).magnitude() > StoppingDistance && ObstacleClear();
}

void SimpleHumanoidController::Update() {
  BaseControllerNPC::Update();
  BaseNPC* npc = CurrentControlledNpc.get();
  if (!IsInited() || !npc) return;
  RefreshMoving();
  // Turning goes on while the bumper blocks the walk, so the character can still face a new point.
  Turn(MovePoint, eng::Time::deltaTime());
  if (eng::Animator* animator = npc->NPCAnimator.get()) animator->SetBool("Walk", isMoving);
}

void SimpleHumanoidController::Turn(const eng::Vector3& point, float deltaTime) {
  BaseNPC* npc = CurrentControlledNpc.get();
  if (!npc) return;
  eng::Transform* t = npc->transform();
  eng::Vector3 from = t->position();
  eng::Vector3 flat(point.x, from.y, point.z);
  eng::Vector3 d = flat - from;
  if (d.sqrMagnitude() <= 0) return;
  d = d.normalized();
  eng::Vector3 forward = t->forward();
  // Share of a half turn left, by cosine: 0 when facing the point, 0.5 at 90 degrees, 1 when it
  // lies behind. The next check keeps zero out of the division.
  float k = 0.5f - 0.5f * eng::Vector3::Dot(d, forward);
  if (k <= std::numeric_limits<float>::denorm_min()) return;
  // With RotateSpeed 1 and a frame of 0.02 s, 90 degrees gives 0.02 / 0.5 = 0.04, a turn of 3.6
  // degrees.
  float step = std::min(1.0f, RotateSpeed * deltaTime / k);
  t->SetForward(step >= 1.0f ? d : eng::Vector3::Slerp(forward, d, step));
}

void SimpleHumanoidController::OnHitReaction(Character::CharacterController::HitEntity* attacker) {
  // The switch de-initialises this controller, so nothing of it is read after.
  BaseNPC* npc = CurrentControlledNpc.get();
  if (!npc) return;
  BaseControllerNPC* controller = nullptr;
  npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
  // The cast gives null both for no controller and for one of another type, and the reaction then
  // ends.
  auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
  if (!smart) return;
  smart->InitBackToDummyLogic();
  if (DebugLog_SimpleHumanoidController && Managers::GameManager::ShowDebugs)
    eng::Log::Info("'" + npc->gameObject()->name() + "' attacked by '" +
                   (attacker ? attacker->gameObject()->name() : std::string("nobody")) + "'");
  smart->AddPersonalTarget(attacker);
}

}  // namespace Game::Enemy
