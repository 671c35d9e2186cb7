/*
 * Sorts the configured templates by kind on waking, then serves each request by choosing a
 * template, taking a copy from the pool and registering it. Two lists track the copies:
 * dropedPickup holds those still out, oldest first, and takedPickup those collected or pushed out
 * by the limit. Placing, evicting and taking move a pickup between them, so a copy reused by the
 * pool counts as out again.
 */
#include "Game/PickUps/PickUpManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Random.h"

namespace Game::PickUps {

namespace {

const char* PackName(HealthPackType t) {
  switch (t) {
    case HealthPackType::Random: return "Random";
    case HealthPackType::Small: return "Small";
    case HealthPackType::Medium: return "Medium";
    case HealthPackType::Large: return "Large";
  }
  return "?";
}

// Empty references are skipped, so an unset entry does not hide a usable template after it.
template <class T>
T* First(const std::vector<eng::Ref<T>>& templates) {
  for (auto& t : templates)
    if (t) return t.get();
  return nullptr;
}

}  // namespace

void PickUpManager::Reflect(eng::TypeBuilder<PickUpManager>& t) { t.Field("Pickups", &PickUpManager::Pickups); }

PickUpManager* PickUpManager::Instance() { return Singleton::Get(); }

void PickUpManager::Awake() {
  Singleton::Register(this);
  for (auto& entry : Pickups) {
    eng::GameObject* go = entry.get();
    if (!go) continue;
    if (auto* bullets = go->GetComponent<BulletsPickup>()) {
      bulletsTemplates.emplace_back(bullets);
    } else if (auto* health = go->GetComponent<HealthPickup>()) {
      healthTemplates.emplace_back(health);
    } else {
      // Money and energy are tested independently, so an object with both components lands in both
      // lists; bullets and health each exclude the other kinds.
      if (auto* money = go->GetComponent<MoneyPickup>()) moneyTemplates.emplace_back(money);
      if (auto* energy = go->GetComponent<EnergyPickup>()) energyTemplates.emplace_back(energy);
    }
  }
}

void PickUpManager::OnDestroy() {
  Singleton::Unregister(this);
}

void PickUpManager::GenerateMoneyOnPoint(const eng::Vector3& point) {
  MoneyPickup* t = First(moneyTemplates);
  if (!t) throw std::runtime_error("Pickup Money not assigned!");
  Place(*t, point);
}

void PickUpManager::GenerateEnergyOnPoint(const eng::Vector3& point) {
  EnergyPickup* t = nullptr;
  for (auto& e : energyTemplates)
    if (e) t = e.get();  // the last one
  if (!t) throw std::runtime_error("Energy prefab not assigned!");
  Place(*t, point);
}

void PickUpManager::GenerateHealthPackOnPoint(const eng::Vector3& point, HealthPackType healthPackType) {
  // The upper bound is exclusive: the draw gives 0, 1 or 2, which are Small, Medium and Large, and
  // never Random, which is -1.
  HealthPackType wanted = healthPackType == HealthPackType::Random ? static_cast<HealthPackType>(eng::Random::Range(0, 3))
                                                                   : healthPackType;
  for (auto& h : healthTemplates)
    if (h && h->HealthPackType_ == wanted) return Place(*h, point);
  // The message names the requested type, so a random request that fails reads "Random" and not
  // the size drawn.
  throw std::runtime_error(std::string("Pickup for Helathpack type of ") + PackName(healthPackType) + " not assigned!");
}

void PickUpManager::GenerateBulletsOnPoint(const eng::Vector3& point, Weapons::AmmoTypes bulletsType) {
  for (auto& b : bulletsTemplates)
    if (b && b->BulletType == bulletsType) return Place(*b, point);
  throw std::runtime_error(std::string("Pickup bullets for weapon ") + Weapons::AmmoTypeName(bulletsType) + " not assigned!");
}

void PickUpManager::Place(PickUp& pickupTemplate, const eng::Vector3& point) {
  eng::GameObject* copy = GlobalComponent::PoolManager::Instance().GetFromPool(pickupTemplate.gameObject(), point,
                                                                              eng::Quaternion::identity());
  if (auto* pickup = copy ? copy->GetComponent<PickUp>() : nullptr) RegisterPickup(pickup);
}

void PickUpManager::RegisterPickup(PickUp* pickup) {
  if (!pickup) return;
  // Empty references go first, so they do not count towards the limit and front() below is a live
  // pickup.
  std::erase_if(dropedPickup, [](const eng::Ref<PickUp>& p) { return !p; });
  if (static_cast<int>(dropedPickup.size()) >= MaxPlacedPickups) {
    PickUp* oldest = dropedPickup.front().get();
    dropedPickup.pop_front();
    // An evicted pickup is recorded as taken, so PickupWasTaked answers true for it until it is
    // placed again.
    takedPickup.emplace_back(oldest);
    if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(oldest->gameObject());
  }
  dropedPickup.emplace_back(pickup);
  // The pool can hand out an object that was taken earlier; dropping its old mark makes
  // PickupWasTaked false for the new placement.
  std::erase_if(takedPickup, [pickup](const eng::Ref<PickUp>& p) { return !p || p.get() == pickup; });
}

void PickUpManager::OnTakedPickup(PickUp* pickup) {
  if (!pickup) return;
  // The check keeps a pickup reported twice from being listed twice. Only the lists change in this
  // method; the object is not returned to the pool here.
  if (!PickupWasTaked(pickup)) takedPickup.emplace_back(pickup);
  std::erase_if(dropedPickup, [pickup](const eng::Ref<PickUp>& p) { return !p || p.get() == pickup; });
}

// Without the null test, a null argument would match an emptied reference in takedPickup.
bool PickUpManager::PickupWasTaked(const PickUp* pickup) const {
  return pickup && std::any_of(takedPickup.begin(), takedPickup.end(),
                               [pickup](const eng::Ref<PickUp>& p) { return p.get() == pickup; });
}

std::vector<PickUp*> PickUpManager::DropedPickups() const {
  std::vector<PickUp*> out;
  for (auto& p : dropedPickup)
    if (p) out.push_back(p.get());
  return out;
}

}  // namespace Game::PickUps
