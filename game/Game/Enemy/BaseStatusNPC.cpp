/*
 * Feeds direct hits, physical collisions and a periodic speed check into one health entity. A
 * strong enough collision goes through OnHit as damage and then to OnCollisionSpecific, an empty
 * hook here that the speed check also calls, with a null collision. Awake prepares what the rest
 * relies on: the layer number, the NPC root and the timer that FixedUpdate drives. Death drops a
 * pickup first and hands the object to the pool last.
 */
#include "Game/Enemy/BaseStatusNPC.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Transformer.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Managers/GameManager.h"
#include "Game/PickUps/PickUpManager.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"

namespace Game::Enemy {

using Character::Extras::EntityManager;
using GlobalComponent::PoolManager;

void BaseStatusNPC::Awake() {
  HitEntity::Awake();
  // The layer number is static, so the first NPC to wake looks it up for all of them; -1 means not
  // looked up yet.
  if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = eng::LayerMask::NameToLayer("BigDynamic");
  slowUpdateProc.emplace([this] { VelocityCheck(); }, 1.0f);
  isTransformer = GetComponent<Character::Transformer>() != nullptr;
  BaseNPC_ = GetComponent<BaseNPC>();
}

void BaseStatusNPC::Init() { Initialization(true); }

void BaseStatusNPC::OnEnable() {
  // A pooled NPC comes back somewhere else, so the old position would read as a huge jump. The
  // timer gives it time to settle before its speed counts.
  lastPosition = transform()->position();
  checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::FixedUpdate() {
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// ---- damage ----

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction) {
  // The alarm goes first, so the neighbours hear of a hit that kills too.
  if (owner) EntityManager::Instance().OverallAlarm(owner, this, transform()->position(), AlarmShoutRange);
  // A hit without an owner raises no alarm but still does its damage.
  HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
  if (BaseNPC* root = BaseNPC_.get()) root->OnAlarm(disturber);
}

void BaseStatusNPC::OnCollisionEnter(const eng::Collision& col) {
  if (col.contacts.empty()) return;  // nothing to measure the blow by
  const eng::ContactPoint& contact = col.contacts.front();
  // Only the speed along the contact normal counts, so a glancing touch is weak. The factors
  // multiply: 6 along the normal stays under the threshold of 10, but from a big dynamic object it
  // becomes 18, and 36 if the direction test below passes too.
  float strength = eng::Vector3::Dot(col.relativeVelocity, contact.normal);
  if (col.collider && col.collider->gameObject()->layer() == bigDynamicLayerNumber)
    strength *= OnBigDynamicCollisionForceCounter;
  if (eng::Vector3::Dot(transform()->forward(), col.relativeVelocity.normalized()) > 0.2f)
    strength *= OnBackCollisionRelativeForceCouter;
  if (std::abs(strength) < OnCollisionKnockingTreshold) return;
  // The blow is credited to the driver of the vehicle that struck; anything else leaves the
  // attacker null, and OnHit then raises no alarm.
  HitEntity* attacker = nullptr;
  if (col.collider)
    if (auto* vehicle = col.collider->GetComponentInParent<Vehicle::VehicleStatus>()) attacker = vehicle->GetVehicleDriver();
  // The size of the blow: a contact whose velocity points away along the normal must not heal.
  OnHit(DamageType::Collision, attacker, std::abs(strength), contact.point, contact.normal.normalized(), 0);
  OnCollisionSpecific(&col);
}

void BaseStatusNPC::VelocityCheck() {
  eng::Vector3 now = transform()->position();
  eng::Vector3 moved = now - lastPosition;
  // Height is dropped, so falling or riding a lift does not count as speed.
  moved.y = 0;
  float distance = moved.magnitude();
  float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 0;
  // Stored before the early return, so that the first real check after the grace time measures one
  // interval and not the whole way since enabling.
  lastPosition = now;
  if (checkSpeedTimer > 0) {
    checkSpeedTimer -= elapsed;
    return;
  }
  // Dividing by the reported time keeps the result right when the interval varies: 9 metres in 1
  // second passes the limit of 8, 9 metres in 1.5 seconds does not. The zero test prevents a
  // division by zero.
  if (elapsed > 0 && distance / elapsed > MinVelocityToFall) OnCollisionSpecific(nullptr);
}

// ---- death ----

void BaseStatusNPC::OnDie() {
  if (Dead) return;
  HitEntity::OnDie();
  // A missing pickup template must not keep the body out of its pool (and its pedestrian slot taken).
  try {
    DropPickup();
  } catch (const std::exception& e) {
    eng::Log::Error("BaseStatusNPC '" + gameObject()->name() + "': no pickup dropped: " + e.what());
  }
  // Last, because DropPickup still reads this object's transform.
  if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(gameObject());
}

void BaseStatusNPC::DropPickup() {
  const eng::Transform* t = transform();
  const eng::Vector3 point = t->position() + t->right();
  PickUps::PickUpManager* pickups = PickUps::PickUpManager::Instance();
  if (!pickups) throw std::runtime_error("PickUpManager is not initialized");
  auto* players = Character::CharacterController::PlayerManager::Instance();
  const Character::CharacterController::Player* player = players ? players->Player.get() : nullptr;
  Managers::GameManager* game = Managers::GameManager::Instance();
  const bool transformersGame = game && game->IsTransformersGame;
  // A needy player comes first: with a maximum of 100, health of 25 or less yields a health pack
  // whatever the NPC is. Otherwise a transformer in a transformers game leaves energy, any NPC in
  // another game leaves money, and an ordinary NPC in a transformers game leaves nothing.
  if (player && !(player->Health.Current > MinPlayerHealthProcentForHealthPack * player->Health.Max))
    pickups->GenerateHealthPackOnPoint(point, PickUps::PickUpManager::HealthPackType::Random);
  else if (isTransformer && transformersGame)
    pickups->GenerateEnergyOnPoint(point);
  else if (!transformersGame)
    pickups->GenerateMoneyOnPoint(point);
}

}  // namespace Game::Enemy
