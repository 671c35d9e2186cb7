/*
 * Searches the parents of a touching collider for the components it knows and hands them on: a
 * greeting is tried once on entry, while vehicles and metro trains are handled for as long as
 * contact lasts. It keeps no state of its own; results go to the interactions manager and the
 * metro manager.
 */
#include "Game/Character/CharacterSensor.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/TalkingObject.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/MetroManager.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"

namespace Game::Character {

void CharacterSensor::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  if (auto* talker = other->gameObject()->GetComponentInParent<Enemy::TalkingObject>())
    if (talker->IsGreetingAvaible()) talker->TalkPhraseOfType(Enemy::TalkingObject::PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(eng::Collider* other) {
  if (!other) return;
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  if (!interactions) return;
  CharacterController::Player* player = interactions->Player();
  if (auto* vehicle = other->gameObject()->GetComponentInParent<Vehicle::DrivableVehicle>()) {
    if (player && player->MoveToCar) interactions->AddObstacle(vehicle);
    else interactions->NewNearestVehicle(vehicle);
  }
  if (auto* metro = other->gameObject()->GetComponentInParent<GlobalComponent::Metro>()) {
    // A flying player gets neither the button nor a new CurrentMetro. The vehicle part above has
    // already run, so leaving here skips the metro alone.
    if (player && player->IsFlying()) return;
    if (eng::GameObject* button = interactions->GetInMetroButton.get()) button->SetActive(true);
    if (GlobalComponent::MetroManager* manager = GlobalComponent::MetroManager::Instance()) manager->CurrentMetro = metro;
  }
}

}  // namespace Game::Character
