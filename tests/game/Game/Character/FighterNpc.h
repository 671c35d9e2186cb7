#pragma once
// A non-player character on the "Character" layer with a fighting controller to switch to, its root and
// health linked and the shipped ragdoll: what the player's powers turn against it.
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/test/Harness.h"

namespace chartest {

inline Game::Enemy::HumanoidStatusNPC& FighterNpc(eng::test::Harness& h, const eng::Vector3& at) {
  using Game::Enemy::BaseNPC;
  eng::GameObject& fighter = h.Create("Fighter");
  auto* fighterController = fighter.AddComponent<Game::Enemy::SmartHumanoidController>();
  fighter.SetActive(false);
  eng::GameObject& npc = h.Create("Npc");
  npc.SetLayer(eng::LayerMask::NameToLayer("Character"));
  npc.transform()->SetPosition(at);
  auto* c = npc.AddComponent<eng::CapsuleCollider>();
  c->SetHeight(1.8f);
  c->SetCenter({0, 0.9f, 0});
  auto* root = npc.AddComponent<BaseNPC>();
  root->Controllers.push_back({BaseNPC::NPCControllerType::Smart, fighterController});
  auto* status = npc.AddComponent<Game::Enemy::HumanoidStatusNPC>();
  status->BaseNPC_ = root;
  root->StatusNpc = status;
  root->RootModel = &h.Create("Model", &npc);
  status->Ragdoll = h.engine().LoadTemplate("Prefabs/Characters/Ragdoll");
  return *status;
}

}  // namespace chartest
