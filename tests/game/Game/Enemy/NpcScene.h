#pragma once
// The humanoid scene plus pooled NPCs: an NPC template (listening root, links, humanoid status, a model
// whose skeleton matches the two-bone ragdoll, a head collider that counts hits three times), the traffic
// manager, and helpers for hits and contacts.
#include <functional>
#include <string>

#include "../Character/Humanoid/HumanScene.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/Enemy/PedestrianHumanoidController.h"
#include "Game/Enemy/SimpleHumanoidController.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/physics/Collider.h"

namespace npctest {

using namespace humantest;
using CC::DamageType;
using CC::Faction;
using Game::Enemy::ActionType;
using Game::Enemy::HumanoidStatusNPC;

class NpcScene : public HumanScene {
 protected:
  NpcScene() {
    traffic = &h.CreateWith<Game::Traffic::TrafficManager>("TrafficManager");
    npcTemplate = NpcTemplate("Walker", Faction::Civilian, ActionType::Coward);
  }

  // An NPC template of that faction and temper, facing +z once placed.
  eng::GameObject* NpcTemplate(const std::string& name, Faction faction, ActionType temper) {
    eng::GameObject* root = Template(name);
    root->SetLayer(Layer("Character"));
    auto* links = root->AddComponent<Game::Enemy::SpecificNPCLinks>();
    links->SmartActionType = temper;
    auto* npc = root->AddComponent<ListeningNPC>();
    auto* status = root->AddComponent<HumanoidStatusNPC>();
    status->Faction_ = faction;
    status->Ragdoll = ragdollTemplate;
    status->RagdollWakeUper = wakeTemplate;
    npc->SpecificNpcLinks = links;
    npc->StatusNpc = status;
    // The three behaviours: calm, as the pool's Init asks for, a simple walker that stands where it was put;
    // the fighter a hit turns it into; a pedestrian that stands without a sidewalk.
    if (!simpleController) simpleController = Template("SimpleController")->AddComponent<Game::Enemy::SimpleHumanoidController>();
    if (!smartController) smartController = Template("SmartController")->AddComponent<Game::Enemy::SmartHumanoidController>();
    if (!pedestrianController)
      pedestrianController = Template("PedestrianController")->AddComponent<Game::Enemy::PedestrianHumanoidController>();
    using Type = Game::Enemy::BaseNPC::NPCControllerType;
    npc->Controllers = {{Type::Simple, simpleController}, {Type::Smart, smartController}, {Type::Pedestrian, pedestrianController}};
    eng::GameObject* model = Template("Model", root);
    eng::GameObject* rig = Template("metarig", model);
    eng::GameObject* hips = Template("hips", rig);
    hips->transform()->SetLocalPosition({0, 1, 0});
    eng::GameObject* spine = Template("spine", hips);
    spine->transform()->SetLocalPosition({0, 0.2f, 0});
    eng::GameObject* head = Template("head", spine);
    head->transform()->SetLocalPosition({0, 0.5f, 0});
    head->AddComponent<eng::SphereCollider>()->SetRadius(0.12f);
    auto* part = head->AddComponent<Game::Enemy::BodyPartDamageReciever>();
    part->RerouteEntity = status;
    part->DamageCounter = 3;
    npc->RootModel = model;
    return root;
  }

  // Taken from the pool as a spawner would.
  HumanoidStatusNPC& Spawn(const eng::Vector3& at, eng::GameObject* templ = nullptr) {
    eng::GameObject* go = pool->GetFromPool(templ ? templ : npcTemplate, at, eng::Quaternion::identity());
    return *go->GetComponent<HumanoidStatusNPC>();
  }
  bool Pooled(const CC::HitEntity& npc) const { return !pool->IsInUse(npc.gameObject()); }
  int RagdollsInUse() const {
    auto* config = pool->GetConfig(ragdollTemplate);
    return config ? config->ItemsInUse() : 0;
  }
  // The lying ragdoll of an NPC that died (its status forgot it in the pool), found by its mark.
  eng::GameObject* DeadBody() const {
    auto* mark = eng::FindObjectOfType<Game::Enemy::RagdollMark>();
    return mark ? mark->transform()->root()->gameObject() : nullptr;
  }

  static void Hit(CC::HitEntity& target, CC::HitEntity* by, float damage, DamageType type = DamageType::Bullet,
                  const eng::Vector3& vector = {0, 0, 1}) {
    target.OnHit(type, by, damage, target.transform()->position(), vector, 0);
  }

  Game::Traffic::TrafficManager* traffic = nullptr;
  Game::Enemy::SimpleHumanoidController* simpleController = nullptr;
  Game::Enemy::SmartHumanoidController* smartController = nullptr;
  Game::Enemy::PedestrianHumanoidController* pedestrianController = nullptr;
  eng::GameObject* npcTemplate = nullptr;
};

}  // namespace npctest
