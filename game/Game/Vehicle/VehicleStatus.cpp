/*
 * Turns damage on a vehicle into smoke, fire and finally an explosion. OnHit passes damage to
 * HitEntity, recomputes the smoke band from health and ignites the vehicle in the critical band;
 * the burning routine then feeds its damage back through OnHit. For the player's vehicle an
 * assistance offer can come between, and its answer may arrive inside the call or frames later, so
 * callbacks compare the pool use that asked with the current one. Death runs through OnDie,
 * OnDieAction and DeInitOnExplosion, and the handler registered in OnEnable resets the state as
 * the vehicle goes back to its pool.
 */
#include "Game/Vehicle/VehicleStatus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CollisionSystem/IgnoreCollision.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Effects/Explosion.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/DestroyedCar.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleController.h"
#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Renderers.h"

namespace Game::Vehicle {

using HelpfulAds = GlobalComponent::HelpfulAds::HelpfullAdsManager;
using HelpType = GlobalComponent::HelpfulAds::HelpfullAdsType;

namespace {
// Read in this order: the first threshold a fraction exceeds strictly names its band.
constexpr std::array<std::pair<float, VehicleStatus::SmokeState>, 4> SmokeRates{{
    {0.7f, VehicleStatus::SmokeState::None},
    {0.5f, VehicleStatus::SmokeState::Low},
    {0.2f, VehicleStatus::SmokeState::Medium},
    {0.0f, VehicleStatus::SmokeState::Critical},
}};

// Subtracting a half before the ceiling sends an exact tie down: 0.75 becomes ceil(7.0) / 10 =
// 0.7, while 0.76 becomes ceil(7.1) / 10 = 0.8.
float RoundToTenth(float x) { return static_cast<float>(std::ceil(10.0 * static_cast<double>(x) - 0.5) / 10.0); }
}  // namespace

void VehicleStatus::Smoke::DescribeFields(eng::RecordFields<Smoke>& d) {
  d.Member("SmokeState", &Smoke::SmokeState_).Member("SmokeParticle", &Smoke::SmokeParticle);
}

// Only set-up data and the driver are bound; the smoke band, the burn flag and the cached root are
// run-time state and stay out.
void VehicleStatus::Reflect(eng::TypeBuilder<VehicleStatus>& t) {
  t.Field("CurrentDriver", &VehicleStatus::CurrentDriver)
      .Field("IsArmored", &VehicleStatus::IsArmored)
      .Field("AdditionalColliders", &VehicleStatus::AdditionalColliders)
      .Field("DestroyReplace", &VehicleStatus::DestroyReplace)
      .Field("DestroyOffset", &VehicleStatus::DestroyOffset)
      .Field("SmokePoint", &VehicleStatus::SmokePoint)
      .Field("CarSmokes", &VehicleStatus::CarSmokes)
      .Field("Explosion", &VehicleStatus::Explosion)
      .Field("ReplacementDestroyTime", &VehicleStatus::ReplacementDestroyTime);
}

float VehicleStatus::HealthProcent() const {
  // A maximum of 0 counts as empty rather than dividing by it.
  if (!(Health.Max > 0)) return 0;
  return RoundToTenth(Health.Current / Health.Max);
}

// A fraction equal to a threshold falls to the next band, so 0.7 gives Low and 0.2 gives Critical.
// At 0 or below no threshold is exceeded and the current band is kept.
VehicleStatus::SmokeState VehicleStatus::CalculateSmokeState(float fraction, SmokeState current) {
  for (const auto& [threshold, state] : SmokeRates)
    if (fraction > threshold) return state;
  return current;
}

// Fills rootDrivableVehicle and rootObject together. A failed search is not remembered, so the
// next call looks again.
DrivableVehicle* VehicleStatus::RootVehicle() {
  if (!rootDrivableVehicle) {
    rootDrivableVehicle = GetComponentInParent<DrivableVehicle>();
    if (DrivableVehicle* v = rootDrivableVehicle.get()) rootObject = v->gameObject();
  }
  return rootDrivableVehicle.get();
}

// Reads rootObject without looking it up, so it relies on an earlier RootVehicle call, which
// OnEnable makes.
uint64_t VehicleStatus::CurrentUse() {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  return pools && rootObject ? pools->UseOf(rootObject.get()) : 0;
}

// Passes false so that starting does not refill the health.
void VehicleStatus::Start() { Initialization(false); }

void VehicleStatus::OnEnable() {
  HitEntity::OnEnable();
  // Called for its side effect: the registration below and CurrentUse both need rootObject.
  RootVehicle();
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pools || !rootObject) return;
  eng::Ref<VehicleStatus> self(this);
  // Registers nothing on a vehicle that no pool handed out.
  pools->AddBeforeReturnEvent(rootObject.get(), [self](eng::GameObject*) {
    // The status may be gone by the time the pool calls back, so the handler holds a Ref and tests
    // it.
    VehicleStatus* s = self.get();
    if (!s) return;
    s->Dead = false;
    s->burned = false;
    s->Immortal = false;
    // Health is refilled before UpdateSmokeState below, which derives the band from it; in the
    // other order the next user would take over the old smoke.
    s->Health.Setup(s->Health.Max, s->Health.Max);
    Character::Extras::EntityManager::Instance().Register(s);
    s->UpdateSmokeState();
  });
}

void VehicleStatus::Initialization(bool setUpHealth) {
  HitEntity::Initialization(setUpHealth);
  if (setUpHealth) {
    Health.Current = Health.Max;
    UpdateSmokeState();
  }
  Dead = false;
  if (!MainCollider) MainCollider = GetComponent<eng::Collider>();
}

// The only place that changes currentSmokeState. Without a SmokePoint it leaves before computing
// anything, so such a vehicle keeps its starting band and OnHit does not set it on fire.
void VehicleStatus::UpdateSmokeState() {
  if (!SmokePoint) return;
  const SmokeState previous = currentSmokeState;
  currentSmokeState = CalculateSmokeState(HealthProcent(), currentSmokeState);
  // Within one band the running smoke is left alone, so repeated small hits do not restart it.
  if (currentSmokeState == previous) return;
  if (eng::GameObject* smoke = currentSmoke.get()) {
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(smoke);
    currentSmoke.Reset();
    for (auto& ps : currentSmokeParticleSystems)
      if (ps) ps->Stop();
    currentSmokeParticleSystems.clear();
  }
  // Stays null when CarSmokes has no entry for the band; the old smoke is then gone and nothing
  // replaces it. With several entries for one band the first wins.
  eng::GameObject* tpl = nullptr;
  for (const Smoke& s : CarSmokes)
    if (s.SmokeState_ == currentSmokeState) {
      tpl = s.SmokeParticle.get();
      break;
    }
  eng::Log::Info(gameObject()->name() + ": smoke band " + std::to_string(static_cast<int>(currentSmokeState)) + ", health " +
                 std::to_string(static_cast<int>(std::lround(Health.Current))) + " of " +
                 std::to_string(static_cast<int>(std::lround(Health.Max))));
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!tpl || !pools) return;
  eng::GameObject* smoke = pools->GetFromPool(tpl);
  if (!smoke) return;
  smoke->transform()->SetParent(SmokePoint->transform(), false);
  smoke->transform()->SetLocalPosition(eng::Vector3::zero());
  smoke->transform()->SetLocalRotation(eng::Quaternion::identity());
  currentSmoke = smoke;
  for (eng::ParticleSystem* ps : smoke->GetComponentsInChildren<eng::ParticleSystem>()) {
    currentSmokeParticleSystems.emplace_back(ps);
    ps->Play();
  }
}

// RootVehicle stands before the comparison because it fills the rootDrivableVehicle that is
// compared.
bool VehicleStatus::IsPlayersVehicle() {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  return interactions && interactions->inVehicle && RootVehicle() &&
         interactions->LastDrivableVehicle.get() == rootDrivableVehicle.get();
}

bool VehicleStatus::PlayerInRobotForm() {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  Character::CharacterController::Player* p = interactions ? interactions->Player() : nullptr;
  return p && p->IsTransformer;
}

// Another vehicle simply takes the hit, and a Player as the owner also worsens relations. For the
// player's own vehicle the band is projected before the damage lands, so that a repair can be
// offered first; in robot form there is no repair offer, smoke or fire.
void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction) {
  if (!IsPlayersVehicle()) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
    if (dynamic_cast<Character::CharacterController::Player*>(owner)) WorsenRelations();
    return;
  }
  const bool robot = PlayerInRobotForm();
  const float left = Health.Max > 0 ? RoundToTenth((Health.Current - damage) / Health.Max) : 0;
  // With 300 of 1000 health a hit of 100 leaves 0.2, which is Critical. A hit of 400 leaves -0.1,
  // which would match no threshold and return the current band, so the value is raised to 0.1 and
  // also reads as Critical.
  const SmokeState projected = CalculateSmokeState(std::max(left, 0.1f), currentSmokeState);
  if (!robot && projected == SmokeState::Critical && !Immortal && !Dead) {
    if (HelpfulAds* ads = HelpfulAds::Instance()) {
      // Set before the offer because the answer may come inside OfferAssistance and clear it
      // again. While it is set, further hits make no second offer.
      Immortal = true;
      const uint64_t use = CurrentUse();
      struct Pending {
        bool inHit = true;
        bool accepted = false;
      };
      // Shared with the callback, which can outlive this call; inHit tells it whether OnHit is
      // still waiting for the offer to return.
      auto pending = std::make_shared<Pending>();
      eng::Ref<VehicleStatus> self(this);
      eng::Log::Info(gameObject()->name() + ": repair offer");
      // The answer may come frames later, when the vehicle has been pooled and taken again: only the use
      // that asked is answered.
      ads->OfferAssistance(HelpType::VehicleRepair, [self, use, pending](bool accepted) {
        VehicleStatus* s = self.get();
        if (!s) return;
        if (s->CurrentUse() != use) {
          eng::Log::Info(s->gameObject()->name() + ": a repair answer for an earlier use, ignored");
          return;
        }
        eng::Log::Info(s->gameObject()->name() + (accepted ? ": repair accepted" : ": repair declined"));
        if (!accepted) {
          s->Immortal = false;
          s->OnDie();
        } else if (pending->inHit) {
          // Answered inside the hit: the hit stays free, as it would while the video plays.
          pending->accepted = true;
        } else {
          s->Immortal = false;
        }
      });
      // From here on an accepting answer clears Immortal itself instead of leaving that to the
      // lines below.
      pending->inHit = false;
      // Declined in the call: the vehicle is gone (pooled, so a later use) or dead in place.
      if (Dead || CurrentUse() != use) return;
      HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
      // Lifted only after the base hit, so an acceptance given during the call still covers this
      // hit.
      if (pending->accepted) Immortal = false;
      UpdateSmokeState();
      if (currentSmokeState == SmokeState::Critical) IgniteCar();
      return;
    }
  }
  HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
  if (robot) return;
  UpdateSmokeState();
  if (currentSmokeState == SmokeState::Critical) IgniteCar();
}

// The burned flag lets one fire start one routine: every burn tick comes back through OnHit, which
// calls this again while the band is critical.
void VehicleStatus::IgniteCar() {
  if (!gameObject()->activeInHierarchy() || burned) return;
  burned = true;
  eng::Log::Info(gameObject()->name() + ": on fire");
  eng::GameObject* root = rootObject ? rootObject.get() : gameObject();
  if (VehicleController* c = root->GetComponentInChildren<VehicleController>()) c->DisableEngine();
  StartRoutine(CarBurned());
}

// Hits first and waits afterwards, until the routine is stopped. The null owner means no relations
// change, and going through OnHit keeps smoke and the repair offer working for fire damage too.
eng::Routine VehicleStatus::CarBurned() {
  while (true) {
    OnHit(DamageType::Instant, nullptr, BurnDamage, transform()->position(), transform()->up(), 0);
    co_await eng::WaitForSeconds{1};
  }
}

void VehicleStatus::Repair(float amount) {
  Health.Change(amount);
  UpdateSmokeState();
  // A vehicle that is not burning leaves here, so a repair does not restart an engine that was
  // stopped for another reason, such as Drowning.
  if (!burned) return;
  eng::GameObject* root = rootObject ? rootObject.get() : gameObject();
  if (VehicleController* c = root->GetComponentInChildren<VehicleController>()) c->EnableEngine();
  StopAllRoutines();
  // Cleared so that a later critical hit can ignite the vehicle again.
  burned = false;
}

// Uses the driver held by the root vehicle, not this status's own CurrentDriver; an empty vehicle
// changes no relations.
void VehicleStatus::WorsenRelations() {
  DrivableVehicle* v = RootVehicle();
  HitEntity* driver = v ? static_cast<HitEntity*>(v->CurrentDriver.get()) : nullptr;
  if (!driver) return;
  if (auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(driver);
}

// In robot form death waits for the answer to a heal offer, and an answer for an earlier pool use
// is dropped. Without the ads manager, or in any other case, the vehicle dies at once.
void VehicleStatus::OnDie() {
  if (PlayerInRobotForm() && IsPlayersVehicle()) {
    if (HelpfulAds* ads = HelpfulAds::Instance()) {
      eng::Ref<VehicleStatus> self(this);
      const uint64_t use = CurrentUse();
      ads->OfferAssistance(HelpType::Heal, [self, use](bool healed) {
        VehicleStatus* s = self.get();
        if (s && s->CurrentUse() == use) s->OnDieAction(healed);
      });
      return;
    }
  }
  OnDieAction(false);
}

// A true argument means the heal was taken, and nothing below happens.
void VehicleStatus::OnDieAction(bool notDie) {
  if (notDie) return;
  DrivableVehicle* v = RootVehicle();
  if (v && v->CurrentDriver) {
    HitEntity* driver = static_cast<HitEntity*>(v->CurrentDriver.get());
    // Handed over before Die, so the driver's death carries the same last attacker as the
    // vehicle's.
    driver->LastHitOwner = LastHitOwner;
    HitEntity* killer = LastHitOwner.get();
    if (dynamic_cast<Character::CharacterController::Player*>(killer))
      if (auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull()) factions->CommitedACrime();
    driver->Die(killer);
  }
  HitEntity::OnDie();
  // Without a wreck template, an explosion or a root vehicle the death ends here, with the vehicle
  // left where it is and not returned to its pool.
  if (!DestroyReplace || !Explosion || !v) return;
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pools) return;
  const eng::Vector3 at = v->transform()->position();
  eng::GameObject* wreck = pools->GetFromPool(DestroyReplace.get(), at + DestroyOffset, v->transform()->rotation());
  if (wreck) {
    if (eng::Rigidbody* body = wreck->GetComponent<eng::Rigidbody>()) {
      body->AddForce(eng::Vector3::up() * DeadVelocity);
      body->AddForce(LastHitVector * LastDamage);
      body->AddTorque(eng::Vector3(eng::Random::Range(-DeadVelocity, DeadVelocity), eng::Random::Range(-DeadVelocity, DeadVelocity),
                                   eng::Random::Range(-DeadVelocity, DeadVelocity)));
    }
    destroyedObject = wreck;
    // A wreck with a DestroyedCar is handed to that component with the delay; any other goes back
    // through the pool's own delayed return.
    if (DestroyedCar* d = wreck->GetComponent<DestroyedCar>()) {
      d->Init();
      d->DeInitWithDelay(ReplacementDestroyTime);
    } else {
      pools->ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
    }
  }
  eng::Log::Info(gameObject()->name() + ": explodes");
  if (auto* boom = pools->GetFromPool<Effects::Explosion>(Explosion.get(), at, eng::Quaternion::identity()))
    boom->Init(LastHitOwner.get(), {wreck, gameObject()});
  // Comes last because it returns the vehicle to its pool, where the handler from OnEnable resets
  // health and Dead for the next use.
  DeInitOnExplosion();
}

// Unloads the vehicle from the inside out: driver, controller, model, smoke and player leave
// before the vehicle itself is returned.
void VehicleStatus::DeInitOnExplosion() {
  DrivableVehicle* v = RootVehicle();
  if (!v) return;
  v->GetOut();
  v->DeInit();
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (pools) {
    if (CarSpecific* model = v->GetComponentInChildren<CarSpecific>()) pools->ReturnToPool(model);
    if (eng::GameObject* smoke = currentSmoke.get()) pools->ReturnToPool(smoke);
  }
  // Forgotten before the vehicle goes back, since the before-return handler runs UpdateSmokeState,
  // which would otherwise return the same smoke a second time.
  currentSmoke.Reset();
  currentSmokeParticleSystems.clear();
  using Character::CharacterController::Player;
  if (Player* p = v->GetComponentInChildren<Player>()) {
    const eng::Vector3 left = -(v->transform()->right());
    // Detached with the world position kept, so the player neither follows the vehicle into the
    // pool nor jumps; the next line moves the player one unit to the vehicle's left.
    p->transform()->SetParent(nullptr, true);
    p->transform()->SetPosition(p->transform()->position() + left);
    p->Die();
    if (!p->IsTransformer)
      if (eng::GameObject* ragdoll = p->CurrentRagdoll())
        for (eng::Rigidbody* body : ragdoll->GetComponentsInChildren<eng::Rigidbody>())
          body->AddForce(left * static_cast<float>(CorpseVelocityPower));
    if (auto* interactions = Character::PlayerInteractionsManager::Instance()) interactions->ResetGetInOutButtons();
  }
  if (pools && pools->ReturnToPool(v->gameObject())) return;
}

void VehicleStatus::SpecifficEffect(const eng::Vector3& hitPos) {
  if (auto* sparks = Character::Extras::SparksHitEffect::Instance()) sparks->Emit(hitPos);
}

// Each call adds new markers, so it is paired with RemoveCameraIgnoreCollision.
void VehicleStatus::SetCameraIgnoreCollision() {
  using Character::CollisionSystem::IgnoreCollision;
  ignoreCollisions.push_back(gameObject()->AddComponent<IgnoreCollision>());
  for (auto& extra : AdditionalColliders)
    if (eng::GameObject* g = extra.get()) ignoreCollisions.push_back(g->AddComponent<IgnoreCollision>());
  eng::Ref<VehicleStatus> self(this);
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull())
    pools->AddBeforeReturnEvent(transform()->root()->gameObject(), [self](eng::GameObject*) {
      if (VehicleStatus* s = self.get()) s->RemoveCameraIgnoreCollision();
    });
}

// Destroys just the markers recorded here. The emptied list makes a second call harmless, as when
// the driver's exit is followed by the return to the pool.
void VehicleStatus::RemoveCameraIgnoreCollision() {
  for (auto& ignore : ignoreCollisions)
    if (auto* c = ignore.get()) eng::Destroy(c);
  ignoreCollisions.clear();
}

}  // namespace Game::Vehicle
