#pragma once
// A small scene for the humanoid layer: the managers it reaches, ground, a two-bone ragdoll template and a
// wake-up template in template storage, and humanoids with a model whose skeleton matches the ragdoll.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/PickUps/PickUpManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"

namespace humantest {

namespace CC = Game::Character::CharacterController;
using CC::Human;
using Game::GlobalComponent::PoolManager;

inline int Layer(const char* name) { return eng::LayerMask::NameToLayer(name); }

// An NPC root that keeps the disturbers of the alarms it hears.
class ListeningNPC : public Game::Enemy::BaseNPC {
  ENG_TYPE(ListeningNPC, Game::Enemy::BaseNPC)

 public:
  std::vector<CC::HitEntity*> heard;
  std::function<void(CC::HitEntity*)> onAlarm;
  void OnAlarm(CC::HitEntity* disturber) override {
    heard.push_back(disturber);
    if (onAlarm) onAlarm(disturber);
  }
};

// What every player object carries besides the humanoid's parts: a stat table with the rows the player
// reads (health 100, stamina 100) and a navigation agent, off.
inline void PlayerParts(CC::Player& player) {
  using Game::Character::Stats::StatsList;
  auto row = [](StatsList stat, float value) {
    Game::Character::Stats::StatsMas r;
    r.stat = stat;
    r.values = {value};
    return r;
  };
  player.stats.upgradeValues = {row(StatsList::Health, 100),         row(StatsList::HealthRegeneration, 0),
                                row(StatsList::Stamina, 100),        row(StatsList::MeleeWeaponAttackSpeed, 1),
                                row(StatsList::SuperFlySpeedMult, 1), row(StatsList::SuperFlySprintStaminaCost, 0.4f),
                                row(StatsList::BulletsDefence, 0),   row(StatsList::EnergyDefence, 0),
                                row(StatsList::ExplosionsDefence, 0)};
  player.gameObject()->AddComponent<eng::NavMeshAgent>()->SetEnabled(false);
}

class HumanScene : public ::testing::Test {
 protected:
  HumanScene() {
    eng::GameObject& hub = h.Create("Hub");
    hub.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    hub.AddComponent<CC::FactionsManager>();
    hub.AddComponent<Game::Character::Stats::LevelManager>();
    deaths = hub.AddComponent<CC::PlayerDieManager>();
    pool = &h.CreateWith<PoolManager>("PoolManager");
    pickups = &MakePickUpManager();
    eng::GameObject& ground = h.Create("Ground");
    ground.SetLayer(Layer("Terrain"));
    ground.transform()->SetPosition({0, -0.5f, 0});
    ground.AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
    ragdollTemplate = RagdollTemplate("Ragdoll");
    wakeTemplate = Template("WakeUp");
    eng::GameObject* graph = Template("GetUpAnimator", wakeTemplate);
    auto* source = graph->AddComponent<eng::Animator>();
    source->Controller = "Animation/Controllers/GetUp";
    source->SetEnabled(false);
    auto* waker = wakeTemplate->AddComponent<Game::Enemy::RagdollWakeUper>();
    waker->WakeUpAnimController = source;
    waker->WakeUpFromBackAnimationLength = 2.0f;
    waker->WakeUpFromChestAnimLength = 1.6f;
    waker->RayLayerMask = eng::LayerMask::GetMask({"Terrain"});
    wakeTemplate->AddComponent<Game::Enemy::RagdollStatus>();
  }

  // A pickup manager knowing a money pickup, the three health packs and 9 mm bullets (or the given list).
  Game::PickUps::PickUpManager& MakePickUpManager(bool withTemplates = true) {
    namespace P = Game::PickUps;
    eng::GameObject& go = h.Create("PickUpManager");
    go.SetActive(false);
    auto* manager = go.AddComponent<P::PickUpManager>();
    if (withTemplates) {
      manager->Pickups.emplace_back(PickUpTemplate<P::MoneyPickup>("Money"));
      for (auto size : {P::HealthPackType::Small, P::HealthPackType::Medium, P::HealthPackType::Large}) {
        eng::GameObject* pack = PickUpTemplate<P::HealthPickup>("Health");
        pack->GetComponent<P::HealthPickup>()->HealthPackType_ = size;
        manager->Pickups.emplace_back(pack);
      }
      manager->Pickups.emplace_back(PickUpTemplate<P::BulletsPickup>("Bullets9mm"));
      manager->Pickups.emplace_back(PickUpTemplate<P::EnergyPickup>("Energy"));
    }
    go.SetActive(true);
    return *manager;
  }
  template <class T>
  eng::GameObject* PickUpTemplate(const std::string& name) {
    eng::GameObject* go = Template(name);
    go->AddComponent<T>();
    return go;
  }

  eng::GameObject* Template(const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::CreateIn(h.engine().templateScene(), name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  // Root (with an animator, off), "metarig", "hips" (a body of 12 kg) and "spine" (8 kg, jointed to the
  // hips); bodiless "head", feet and toes for the get-up's blend.
  eng::GameObject* RagdollTemplate(const std::string& name) {
    eng::GameObject* root = Template(name);
    root->AddComponent<eng::Animator>()->SetEnabled(false);
    eng::GameObject* rig = Template("metarig", root);
    eng::GameObject* hips = Template("hips", rig);
    hips->transform()->SetLocalPosition({0, 1, 0});
    hips->AddComponent<eng::BoxCollider>()->SetSize({0.32f, 0.2f, 0.2f});
    auto* hipsBody = hips->AddComponent<eng::Rigidbody>();
    hipsBody->SetMass(12);
    eng::GameObject* spine = Template("spine", hips);
    spine->transform()->SetLocalPosition({0, 0.2f, 0});
    auto* box = spine->AddComponent<eng::BoxCollider>();
    box->SetSize({0.3f, 0.4f, 0.2f});
    box->SetCenter({0, 0.2f, 0});
    spine->AddComponent<eng::Rigidbody>()->SetMass(8);
    auto* joint = spine->AddComponent<eng::CharacterJoint>();
    joint->SetConnectedBody(hipsBody);
    joint->SetAxis({0, 1, 0});
    Template("head", spine)->transform()->SetLocalPosition({0, 0.5f, 0});
    for (const char* side : {"L", "R"}) {
      eng::GameObject* foot = Template(std::string("foot.") + side, hips);
      foot->transform()->SetLocalPosition({side[0] == 'L' ? -0.1f : 0.1f, -0.9f, 0});
      Template(std::string("toe.") + side, foot)->transform()->SetLocalPosition({0, -0.08f, 0.15f});
    }
    return root;
  }

  // A standing humanoid at `at` facing +z: body, capsule, controller, surface sensor and a model
  // "Model/metarig/hips/spine". Set up as the player's set-up does it.
  template <class T = Human>
  T& MakeHuman(const std::string& name, const eng::Vector3& at, bool wakeUp = true) {
    eng::GameObject& go = h.Create(name);
    go.SetActive(false);
    go.SetLayer(Layer(std::is_same_v<T, CC::Player> ? "Player" : "Character"));
    go.transform()->SetPosition(at);
    eng::test::AddPersonBody(go, 70);
    eng::GameObject& sensorObject = h.Create("Sensor", &go);
    auto* sensor = sensorObject.AddComponent<Game::Character::SurfaceSensor>();
    sensor->SurfaceLayerMask = eng::LayerMask::GetMask({"Terrain", "Water"});
    sensorObject.transform()->SetLocalPosition({0, 0.9f, 0});
    go.AddComponent<CC::AnimationController>();
    T* human = go.AddComponent<T>();
    if constexpr (std::is_same_v<T, CC::Player>) PlayerParts(*human);
    eng::GameObject& model = h.Create("Model", &go);
    eng::GameObject& rig = h.Create("metarig", &model);
    eng::GameObject& hips = h.Create("hips", &rig);
    hips.transform()->SetLocalPosition({0, 1, 0});
    h.Create("spine", &hips).transform()->SetLocalPosition({0, 0.2f, 0});
    human->rootModel = &model;
    human->Ragdoll = ragdollTemplate;
    if (wakeUp) human->RagdollWakeUper = wakeTemplate;
    go.SetActive(true);
    go.GetComponent<CC::AnimationController>()->Initialization();
    human->Initialization(true);
    return *human;
  }

  // A standing NPC of that faction and temper with a health entity and a listening root, set up as the
  // pool would; T is its health entity.
  template <class T = Game::Enemy::BaseStatusNPC>
  T& MakeBystander(const std::string& name, const eng::Vector3& at, CC::Faction faction,
                   Game::Enemy::ActionType temper = Game::Enemy::ActionType::Neutral) {
    eng::GameObject& go = h.Create(name);
    go.SetActive(false);
    go.SetLayer(Layer("Character"));
    go.transform()->SetPosition(at);
    auto* links = go.AddComponent<Game::Enemy::SpecificNPCLinks>();
    links->SmartActionType = temper;
    auto* root = go.AddComponent<ListeningNPC>();
    root->SpecificNpcLinks = links;
    T* status = go.AddComponent<T>();
    status->Faction_ = faction;
    root->StatusNpc = status;
    go.SetActive(true);
    status->Init();
    return *status;
  }
  // A collider standing for the other side of a contact, on `layer`.
  eng::Collider* Other(const char* layer) {
    eng::GameObject& g = h.Create(std::string("Other_") + layer);
    g.SetLayer(Layer(layer));
    g.transform()->SetPosition({0, -50, 0});
    return g.AddComponent<eng::BoxCollider>();
  }
  static eng::Collision Contact(eng::Collider* other, const eng::Vector3& relativeVelocity, const eng::Vector3& normal) {
    eng::Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.relativeVelocity = relativeVelocity;
    c.contacts.push_back({{0, 1, 0}, normal, 0, nullptr, other});
    return c;
  }
  static ListeningNPC& Root(Game::Enemy::BaseStatusNPC& npc) { return *npc.GetComponent<ListeningNPC>(); }

  // The player manager's ragdoll is the current player's: a player stands by for the humanoids.
  CC::Player& StandByPlayer(float health = 100) {
    players = &h.CreateWith<CC::PlayerManager>("PlayerManager");
    CC::Player& p = MakeHuman<CC::Player>("Player", {50, 0, 50});
    players->Player = &p;
    p.Health.Current = health;
    return p;
  }

  eng::test::Harness h;
  PoolManager* pool = nullptr;
  Game::PickUps::PickUpManager* pickups = nullptr;
  CC::PlayerDieManager* deaths = nullptr;
  CC::PlayerManager* players = nullptr;
  eng::GameObject* ragdollTemplate = nullptr;
  eng::GameObject* wakeTemplate = nullptr;
};

}  // namespace humantest
