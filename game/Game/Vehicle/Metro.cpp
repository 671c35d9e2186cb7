/*
 * Takes the player into the metro at one station and brings them out at another. A touch on a
 * registered station's trigger goes to MetroManager's GetInMetro, which comes back to EnterInMetro
 * for the cutscene; the trip ends in ExitFromMetro on the arrival station. Both make their station
 * the manager's CurrentMetro. The exit cutscene, or an enter cutscene that is broken off, reports
 * back through ExitMetroCallback.
 */
#include "Game/Vehicle/Metro.h"

#include <algorithm>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/Cutscene/CutsceneManager.h"
#include "Game/UI/MetroMarkForMiniMap.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/MetroManager.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::GlobalComponent {

void Metro::Box::DescribeFields(eng::RecordFields<Box>& d) { d.Member("center", &Box::center).Member("extents", &Box::extents); }

void Metro::Reflect(eng::TypeBuilder<Metro>& t) {
  t.Field("EnterPoint", &Metro::EnterPoint)
      .Field("MainEnterCutsceneManager", &Metro::MainEnterCutsceneManager)
      .Field("MainExitCutsceneManager", &Metro::MainExitCutsceneManager)
      .Field("MetroMark", &Metro::MetroMark)
      .Field("DeathBox", &Metro::DeathBox);
}

void Metro::Start() {
  if (!MetroMark) MetroMark = GetComponentInChildren<UI::MetroMarkForMiniMap>();
  // EnterInMetro and ExitFromMetro use these three without testing them, so a station that lacks
  // one stays out of the manager's list and its trigger stays inert.
  if (!EnterPoint || !MainEnterCutsceneManager || !MainExitCutsceneManager) {
    eng::Log::Error("Metro " + gameObject()->name() + " has no enter point or cutscenes and is not a station");
    return;
  }
  if (MetroManager* manager = MetroManager::Instance()) {
    manager->RegisterMetro(this);
    registered = true;
  }
}

void Metro::OnTriggerEnter(eng::Collider* other) {
  if (!registered || !other) return;
  auto* player = other->gameObject()->GetComponentInParent<Character::CharacterController::Player>();
  if (!player || player->IsFlying()) return;
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  if (interactions && interactions->inVehicle) return;
  // The player must be more than two units below the station's origin. With the station at y 10, a
  // player at 7.5 gives -2.5 and goes in, while one at 8.5 gives -1.5 and is ignored.
  if (player->transform()->position().y - transform()->position().y >= MetroHight) return;
  if (MetroManager* manager = MetroManager::Instance()) {
    // GetInMetro finds the station through CurrentMetro, so this has to come first.
    manager->CurrentMetro = this;
    manager->GetInMetro();
  }
}

void Metro::EnterInMetro(std::function<void()> callback) {
  MetroManager* manager = MetroManager::Instance();
  if (!manager) return;
  manager->CurrentMetro = this;
  eng::Ref<MetroManager> m(manager);
  MainEnterCutsceneManager->Init(std::move(callback), [m] {
    if (MetroManager* mm = m.get()) mm->ExitMetroCallback();
  });
}

void Metro::ExitFromMetro() {
  MetroManager* manager = MetroManager::Instance();
  if (!manager) return;
  manager->CurrentMetro = this;
  // The trip is over. An empty destination ends the panel's pulse, and TakeTheSubway refuses to
  // run until a new one is chosen.
  manager->TerminusMetro.Reset();
  if (auto* players = Character::PlayerInteractionsManager::Instance())
    if (auto* player = players->Player()) {
      player->transform()->SetPosition(EnterPoint->position());
      player->transform()->SetRotation(EnterPoint->rotation());
    }
  eng::Log::Info("Metro: arrived at " + gameObject()->name());
  eng::Ref<MetroManager> m(manager);
  auto out = [m] {
    if (MetroManager* mm = m.get()) mm->ExitMetroCallback();
  };
  // The same callback serves both ends, so InMetro is cleared whether the cutscene plays out or is
  // broken off.
  MainExitCutsceneManager->Init(out, out);
}

void Metro::RemoveObstructive() {
  m_ObstructiveRigids.clear();
  eng::Transform* t = transform();
  const auto colliders =
      eng::Physics::OverlapBox(t->TransformPoint(DeathBox.center), DeathBox.extents, t->rotation(), ~0u,
                               eng::Physics::QTI::Collide);
  for (eng::Collider* c : colliders) {
    eng::Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
    if (!body) continue;
    // A vehicle with several colliders turns up once for each of them; keeping its body once means
    // DestroyVehicle is called once.
    if (std::none_of(m_ObstructiveRigids.begin(), m_ObstructiveRigids.end(),
                     [&](const eng::Ref<eng::Rigidbody>& r) { return r.get() == body; }))
      m_ObstructiveRigids.emplace_back(body);
  }
  // Destruction waits until the overlap results have been read, and each reference is tested again
  // because an earlier destruction may have taken its body along.
  for (const auto& r : m_ObstructiveRigids)
    if (eng::Rigidbody* body = r.get())
      if (auto* vehicle = body->GetComponent<Vehicle::DrivableVehicle>()) vehicle->DestroyVehicle();
}

}  // namespace Game::GlobalComponent
