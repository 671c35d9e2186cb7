#include "Game/Traffic/TrafficManager.h"

#include <algorithm>

#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/GlobalComponent/PoolManager.h"

namespace Game::Traffic {

TrafficManager& TrafficManager::Instance() { return *Singleton::Get(); }

TrafficManager* TrafficManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void TrafficManager::Awake() { Singleton::Register(this); }

void TrafficManager::OnDestroy() { Singleton::Unregister(this); }

void TrafficManager::TakePedestrianSlot(Enemy::BaseNPC* npc) {
  ++currentPedestrianCount;
  if (!npc) return;
  spawnedNpcs.emplace_back(npc);
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) {
    eng::Ref<TrafficManager> self(this);
    eng::Ref<Enemy::BaseNPC> who(npc);
    pool->AddBeforeReturnEvent(npc->gameObject(), [self, who](eng::GameObject*) {
      if (TrafficManager* m = self.get())
        std::erase_if(m->spawnedNpcs, [&](const eng::Ref<Enemy::BaseNPC>& r) { return !r || r.get() == who.get(); });
    });
  }
}

void TrafficManager::CalmDownCops() {
  for (Enemy::BaseNPC* npc : SpawnedNpcs()) {
    Enemy::BaseStatusNPC* status = npc->StatusNpc.get();
    if (status && status->Faction_ == Character::CharacterController::Faction::Police)
      npc->ChangeController(npc->QuietControllerType);
  }
}

std::vector<Enemy::BaseNPC*> TrafficManager::SpawnedNpcs() const {
  std::vector<Enemy::BaseNPC*> out;
  for (auto& r : spawnedNpcs)
    if (r) out.push_back(r.get());
  return out;
}

}  // namespace Game::Traffic
