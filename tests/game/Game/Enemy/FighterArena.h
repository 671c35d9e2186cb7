#pragma once
// A small baked arena for the smart fighter: a 60 m floor with a navigation mesh, a raised block with no
// mesh on top, the aiming manager, a standing player the gangs are hostile to, and the city's shipped NPC
// templates with their real fighter, weapon sets and animator.
#include <string>

#include "../Character/Humanoid/HumanScene.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMesh.h"

namespace fightertest {

using namespace humantest;
using CC::Faction;
using CC::Relations;
using Game::Enemy::ActionType;
using Game::Enemy::BaseControllerNPC;
using Game::Enemy::BaseNPC;
using Game::Enemy::SmartHumanoidController;
using Game::Enemy::SmartHumanoidWeaponController;
using State = SmartHumanoidController::ActionState;
using Type = BaseNPC::NPCControllerType;

class FighterArena : public HumanScene {
 protected:
  static constexpr float ArenaSize = 60;

  FighterArena() {
    aiming = &h.CreateWith<CC::TargetManager>("TargetManager");
    aiming->ShootingLayerMask = eng::LayerMask::GetMask({"Default", "Terrain", "Character", "Player", "SimpleStaticObject"});
    player = &StandByPlayer();
    player->Faction_ = Faction::Player;
    player->SetNPCShootVectorOffset({0, 1.2f, 0});  // as the shipped player's
    Place(*player, {0, 0, 25});
    CC::FactionsManager::Instance().ChangePlayerRelations(Faction::Gang, Relations::Hostile);
    eng::nav::NavWorld::Of(h.engine()).Build({eng::NavMeshBuildSource::Quad({0, 0, 0}, ArenaSize, ArenaSize)});
  }

  static void Place(CC::HitEntity& e, const eng::Vector3& at) { e.transform()->SetPosition(at); }

  // A block on the ground layers, `size` big, with its base at `at`.
  eng::GameObject& Block(const eng::Vector3& at, const eng::Vector3& size, const char* layer = "Terrain") {
    eng::GameObject& go = h.Create("Block");
    go.SetLayer(Layer(layer));
    go.transform()->SetPosition(at + eng::Vector3(0, size.y / 2, 0));
    go.AddComponent<eng::BoxCollider>()->SetSize(size);
    return go;
  }

  // One of the city's people ("Gangster", "Police", "Civilian") from the pool, switched to its fighter.
  SmartHumanoidController& Fighter(const std::string& who, const eng::Vector3& at, ActionType temper = ActionType::Agressive) {
    eng::GameObject* templ = h.engine().LoadTemplate("Prefabs/Characters/" + who);
    EXPECT_NE(templ, nullptr);
    BaseNPC& npc = *pool->GetFromPool(templ, at, eng::Quaternion::identity())->GetComponent<BaseNPC>();
    npc.SpecificNpcLinks->SmartActionType = temper;
    BaseControllerNPC* controller = nullptr;
    npc.ChangeController(Type::Smart, controller);
    auto* fighter = dynamic_cast<SmartHumanoidController*>(controller);
    EXPECT_NE(fighter, nullptr);
    h.Frame();
    return *fighter;
  }
  static BaseNPC& Npc(SmartHumanoidController& f) { return *f.transform()->parent()->GetComponent<BaseNPC>(); }
  static Game::Enemy::BaseStatusNPC& Status(SmartHumanoidController& f) { return *Npc(f).StatusNpc; }
  static SmartHumanoidWeaponController& Weapons(SmartHumanoidController& f) { return *f.WeaponController; }
  template <class W>
  static W* Armed(SmartHumanoidController& f) {
    return dynamic_cast<W*>(f.WeaponController->CurrentWeapon());
  }
  template <class W>
  static W* InSet(SmartHumanoidController& f) {
    for (const auto& w : f.WeaponController->Weapons)
      if (auto* typed = dynamic_cast<W*>(w.get())) return typed;
    return nullptr;
  }
  static eng::Vector3 Flat(eng::Vector3 v) {
    v.y = 0;
    return v;
  }
  // Runs frames until the condition holds or the time runs out; the game time it took.
  template <class F>
  float RunUntil(F done, float seconds) {
    const float start = eng::Time::time();
    for (int i = 0; i < static_cast<int>(seconds / h.frameDt()) && !done(); ++i) h.Frame();
    return eng::Time::time() - start;
  }

  CC::TargetManager* aiming = nullptr;
  CC::Player* player = nullptr;
};

}  // namespace fightertest
