// The entity registry at the city's largest population: 10 pedestrians, 10 traffic cars with their seats and
// 5 police cars at five stars, about 50 entities. One area alarm with 25 NPC statuses in range (each a sight
// ray from the player through a street of buildings), and the statuses' share of a physics step when every
// speed check is due.
#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "eng/core/Layers.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/test/Harness.h"

namespace CC = Game::Character::CharacterController;
using Game::Enemy::ActionType;
using Game::Enemy::HumanoidStatusNPC;

namespace {

class City {
 public:
  City() {
    eng::GameObject& hub = h.Create("Hub");
    hub.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    factions = hub.AddComponent<CC::FactionsManager>();
    factions->NpcRelationsList.push_back({CC::Faction::Civilian, CC::Faction::Police, CC::Relations::Friendly});
    factions->NpcRelationsList.push_back({CC::Faction::Gang, CC::Faction::Police, CC::Relations::Hostile});
    factions->ChangePlayerRelations(CC::Faction::Police, CC::Relations::Hostile);
    hub.AddComponent<Game::Character::Stats::LevelManager>();
    pool = &h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
    eng::GameObject& ground = h.Create("Ground");
    ground.SetLayer(eng::LayerMask::NameToLayer("Terrain"));
    ground.transform()->SetPosition({0, -0.5f, 0});
    ground.AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
    // Buildings along both sides of the street: the rays pass between them.
    for (int i = 0; i < 10; ++i)
      for (float side : {-14.0f, 14.0f}) {
        eng::GameObject& b = h.Create("Building");
        b.SetLayer(eng::LayerMask::NameToLayer("SimpleStaticObject"));
        b.transform()->SetPosition({side, 10, -40.0f + 10.0f * static_cast<float>(i)});
        b.AddComponent<eng::BoxCollider>()->SetSize({8, 20, 8});
      }
    auto& players = h.CreateWith<CC::PlayerManager>("PlayerManager");
    players.PlayerSignlineMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
    eng::GameObject& hero = h.Create("Player");
    hero.SetLayer(eng::LayerMask::NameToLayer("Player"));
    hero.transform()->SetPosition({0, 0, -18});
    player = hero.AddComponent<CC::Player>();
    player->Faction_ = CC::Faction::Player;
    players.Player = player;

    eng::GameObject* civilian = Template("Civilian", CC::Faction::Civilian, ActionType::Coward);
    eng::GameObject* cop = Template("Police", CC::Faction::Police, ActionType::Neutral);
    eng::GameObject* gangster = Template("Gangster", CC::Faction::Gang, ActionType::Agressive);
    // 25 people in a 12 m by 12 m block, all within 20 m of the victim at its corner: pedestrians, the police
    // and the traffic drivers let out.
    for (int i = 0; i < 25; ++i) {
      eng::GameObject* which = i < 10 ? civilian : i < 15 ? cop : gangster;
      const eng::Vector3 at(-6.0f + 3.0f * static_cast<float>(i % 5), 0, -6.0f + 3.0f * static_cast<float>(i / 5));
      eng::GameObject* go = pool->GetFromPool(which, at, eng::Quaternion::identity());
      statuses.push_back(go->GetComponent<HumanoidStatusNPC>());
    }
    // The cars and their seats: registered entities the alarm walks past.
    for (int i = 0; i < 25; ++i) {
      eng::GameObject& car = h.Create("Car");
      car.transform()->SetPosition({-20.0f + 1.6f * static_cast<float>(i), 0, 30});
      car.AddComponent<CC::HitEntity>()->Initialization(true);
    }
    h.FixedSteps(5);
  }

  eng::GameObject* Template(const char* name, CC::Faction faction, ActionType temper) {
    eng::GameObject* root = eng::GameObject::CreateIn(h.engine().templateScene(), name);
    root->SetLayer(eng::LayerMask::NameToLayer("Character"));
    eng::test::AddPersonBody(*root, 70);
    auto* links = root->AddComponent<Game::Enemy::SpecificNPCLinks>();
    links->SmartActionType = temper;
    auto* npc = root->AddComponent<Game::Enemy::BaseNPC>();
    auto* status = root->AddComponent<HumanoidStatusNPC>();
    status->Faction_ = faction;
    npc->SpecificNpcLinks = links;
    npc->StatusNpc = status;
    return root;
  }

  eng::test::Harness h;
  CC::FactionsManager* factions = nullptr;
  Game::GlobalComponent::PoolManager* pool = nullptr;
  CC::Player* player = nullptr;
  std::vector<HumanoidStatusNPC*> statuses;
};

void BM_OverallAlarm25InRange(benchmark::State& state) {
  City city;
  auto& registry = Game::Character::Extras::EntityManager::Instance();
  HumanoidStatusNPC* victim = city.statuses.front();
  // One fixed step per frame of 2.5 s: the disturber's 2 s wait is over at every alarm.
  eng::Time::SetMaximumDeltaTime(2.5f);
  eng::Time::SetFixedDeltaTime(2.5f);
  size_t found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    city.h.Frame(2.5f);
    state.ResumeTiming();
    registry.OverallAlarm(city.player, victim, victim->transform()->position(), 20);
  }
  found = registry.FindAllClosestNPCs(victim->transform()->position(), 20, true).size();
  state.counters["in_sight"] = static_cast<double>(found);
}
BENCHMARK(BM_OverallAlarm25InRange)->Unit(benchmark::kMicrosecond);

// The statuses' physics-step hooks on a step where each one's 1 s speed check is due.
void BM_StatusesStepAllChecksDue(benchmark::State& state) {
  City city;
  // Outside a step the callers count the frame's time: with 1 s frames every check is due on every call.
  eng::Time::SetMaximumDeltaTime(1.0f);
  city.h.Frame(1.0f);
  for (auto _ : state) {
    for (HumanoidStatusNPC* s : city.statuses) s->FixedUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(city.statuses.size()));
}
BENCHMARK(BM_StatusesStepAllChecksDue)->Unit(benchmark::kMicrosecond);

}  // namespace
