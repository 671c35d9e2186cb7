/*
 * Throws one reusable crate at a chosen human and logs what becomes of that human. Start hides the
 * crate, sets the target up if asked and listens for its damage; Roll places and launches the
 * crate; Update reads the key and follows the target's ragdoll.
 */
#include "Game/Character/Cheats/CrateRoller.h"

#include <cstdio>

#include "Game/Character/CharacterController/Human.h"
#include "eng/core/Application.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/physics/Rigidbody.h"
#include "eng/core/Fields.h"

namespace Game::Character::Cheats {

void CrateRoller::Reflect(eng::TypeBuilder<CrateRoller>& t) {
  t.Field("Target", &CrateRoller::Target)
      .Field("Crate", &CrateRoller::Crate)
      .Field("Distance", &CrateRoller::Distance)
      .Field("Speed", &CrateRoller::Speed)
      .Field("SetUpTarget", &CrateRoller::SetUpTarget)
      .Method("Roll", &CrateRoller::Roll);
}

void CrateRoller::Start() {
  if (Crate) Crate->SetActive(false);
  CharacterController::Human* target = Target.get();
  if (!target) return;
  if (SetUpTarget) target->Initialization(true);
  // The listener holds a Ref and looks it up at each hit, so it does not rely on the raw pointer
  // staying valid.
  eng::Ref<CharacterController::Human> who(target);
  damageToken = target->AddDamageListener([who](float damage, CharacterController::HitEntity*) {
    if (CharacterController::Human* h = who.get()) {
      char line[160];
      std::snprintf(line, sizeof line, "%s hit for %.1f, health %.1f", h->gameObject()->name().c_str(), damage,
                    h->Health.Current);
      eng::Log::Info(line);
    }
  });
}

void CrateRoller::Roll() {
  CharacterController::Human* target = Target.get();
  eng::GameObject* crate = Crate.get();
  if (!target || !crate) {
    eng::Log::Error("CrateRoller '" + name() + "': needs a Target and a Crate");
    return;
  }
  eng::Transform* t = target->transform();
  eng::Vector3 forward = t->forward();
  // A crate still out from the last throw is switched off first, then moved and given its speed,
  // and appears again at its new place.
  crate->SetActive(false);
  // With the target at (0, 0, 0), forward (0, 0, 1) and Distance 6, the crate starts at (0, 1,
  // -6); at Speed 9 it covers the gap in about 0.67 s.
  crate->transform()->SetPositionAndRotation(t->position() - forward * Distance + eng::Vector3::up() * 1.0f,
                                             t->rotation());
  if (auto* body = crate->GetComponent<eng::Rigidbody>()) {
    body->SetVelocity(forward * Speed);
    // Clears the tumbling left over from an earlier throw.
    body->SetAngularVelocity(eng::Vector3::zero());
  }
  crate->SetActive(true);
  eng::Log::Info("Crate rolled at " + target->gameObject()->name());
}

void CrateRoller::Update() {
  if (eng::Application::isDebugBuild() && eng::Input::GetKeyDown(Key)) Roll();
  CharacterController::Human* target = Target.get();
  if (!target) return;
  // The ragdoll alone decides between lying and standing. Whether the target died or got up is
  // settled when the ragdoll is gone.
  Seen now = target->CurrentRagdoll() ? Seen::Lying : Seen::Standing;
  if (now == seen) return;
  seen = now;
  const std::string& who = target->gameObject()->name();
  eng::Log::Info(now == Seen::Lying ? who + " knocked down" : who + (target->IsDead() ? " died" : " got up"));
}

}  // namespace Game::Character::Cheats
