/*
 * Both parts follow the same course: StartScene resets their state, Update works while IsPlaying
 * is set, and EndScene undoes what they changed before handing over to the base class. That order
 * matters because the base call may start the next frame at once, and its parts can use the same
 * panel image or the same player. The walk is split in two: a routine handles waiting, path and
 * arrival, while Update feeds the animation.
 */
#include "Game/GlobalComponent/Cutscene/CutsceneParts.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Vehicle/MetroManager.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/ui/Graphics.h"

namespace Game::GlobalComponent {

void AnimatePanel::Reflect(eng::TypeBuilder<AnimatePanel>& t) {
  t.Field("StartColor", &AnimatePanel::StartColor)
      .Field("EndColor", &AnimatePanel::EndColor)
      .Field("TimeOut", &AnimatePanel::TimeOut)
      .Field("Speed", &AnimatePanel::Speed);
}

void AnimatePanel::StartScene() {
  Cutscene::StartScene();
  CutscenePanel* panel = CutscenePanel::Instance();
  // Without a panel or image the part still runs out its time, only with nothing to see.
  img = panel ? panel->GetComponent<eng::Image>() : nullptr;
  timer = 0;
  CurrentColor = StartColor;
  if (eng::Image* i = img.get()) i->color = CurrentColor;
}

void AnimatePanel::Update() {
  if (!IsPlaying) return;
  if (timer > TimeOut) {
    EndScene(true);
    return;
  }
  const float dt = eng::Time::deltaTime();
  timer += dt;
  // The share grows with elapsed time, so the fade starts gently: at a step of 0.02 s, 0.5 s in
  // and Speed 1, it is 0.01 of the remaining difference. EndColor is approached rather than hit at
  // a set moment; a higher Speed brings it closer within TimeOut.
  CurrentColor = eng::Color::Lerp(CurrentColor, EndColor, dt * timer * Speed);
  if (eng::Image* i = img.get()) i->color = CurrentColor;
}

void AnimatePanel::EndScene(bool isCheck) {
  if (eng::Image* i = img.get()) i->color = eng::Color(0, 0, 0, 0);
  Cutscene::EndScene(isCheck);
}

void CutscenePlayerMoveToPoint::Reflect(eng::TypeBuilder<CutscenePlayerMoveToPoint>& t) {
  t.Field("MoveSpeed", &CutscenePlayerMoveToPoint::MoveSpeed)
      .Field("EndPosition", &CutscenePlayerMoveToPoint::EndPosition)
      .Field("DistanceToPoint", &CutscenePlayerMoveToPoint::DistanceToPoint);
}

void CutscenePlayerMoveToPoint::StartScene() {
  Cutscene::StartScene();
  // A fresh filter per run, so directions from an earlier walk do not bend this one. It exists
  // before walking can become true, which Update relies on.
  velocityFilter.emplace(10, 1.0f);
  player = mainManager ? mainManager->PlayerCharacter() : nullptr;
  walking = false;
  StartRoutine(Walk());
}

// Polls every StepTime: first until the player is out of the vehicle, then until he is within
// DistanceToPoint. A missing player or end point finishes the part at once.
eng::Routine CutscenePlayerMoveToPoint::Walk() {
  for (;;) {
    auto* interactions = Character::PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->inVehicle) break;
    co_await eng::WaitForSeconds{StepTime};
  }
  Character::CharacterController::Player* p = player.get();
  if (!p || !EndPosition) {
    EndScene(true);
    co_return;
  }
  // Switches the Player component off while the agent steers; EndScene switches it on again.
  p->SetEnabled(false);
  agent = p->GetComponent<eng::NavMeshAgent>();
  if (eng::NavMeshAgent* a = agent.get()) a->SetEnabled(true);
  walking = true;
  for (;;) {
    p = player.get();
    if (!p || !IsPlaying ||
        (p->transform()->position() - EndPosition->position()).magnitude() <= DistanceToPoint) {
      EndScene(true);
      co_return;
    }
    if (eng::NavMeshAgent* a = agent.get(); a && a->enabled()) {
      // Set anew at each step, so an end point that moves is followed.
      a->SetDestination(EndPosition->position());
      if (MetroManager::InstanceExists())
        if (Metro* m = MetroManager::Instance()->CurrentMetro.get()) m->RemoveObstructive();
    }
    co_await eng::WaitForSeconds{StepTime};
  }
}

void CutscenePlayerMoveToPoint::Update() {
  Character::CharacterController::Player* p = player.get();
  if (!IsPlaying || !walking || !p || !EndPosition) return;
  Character::CharacterController::AnimationController* anim = p->GetAnimationController();
  if (!anim) return;
  eng::Vector3 dir = eng::Vector3::zero();
  if (eng::NavMeshAgent* a = agent.get(); a && a->enabled() && a->hasPath())
    dir = (a->steeringTarget() - p->transform()->position()).normalized();
  else
    dir = (EndPosition->position() - p->transform()->position()).normalized();
  // The ground direction travels as a 2D sample, with z in the second slot, and goes back to z
  // below.
  velocityFilter->AddSample({dir.x, dir.z});
  const eng::Vector2 f = velocityFilter->GetValue();
  Character::CharacterController::AnimationController::Input in;
  // Normalised again after filtering so smoothing changes only the heading: a filtered (0.3, 0.4)
  // becomes (0.6, 0, 0.8), then is scaled by MoveSpeed.
  in.camMove = eng::Vector3(f.x, 0, f.y).normalized() * MoveSpeed;
  in.lookPos = EndPosition->position() + eng::Vector3::up();
  anim->Move(in);
}

void CutscenePlayerMoveToPoint::EndScene(bool isCheck) {
  walking = false;
  if (eng::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
  if (auto* p = player.get()) p->SetEnabled(true);
  // Also ends a Walk still waiting for the player to leave a vehicle, when the manager stops the
  // frame early.
  StopAllRoutines();
  Cutscene::EndScene(isCheck);
}

}  // namespace Game::GlobalComponent
