#pragma once
// The humanoid test scene with players built as the player templates carry them: body, capsule, surface
// sensor, animation and weapon controllers, the player, its initializer, set-up and equipment components
// and a model whose skeleton matches the test ragdoll.
#include <functional>

#include "../Humanoid/HumanScene.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Shop/StuffHelper.h"
#include "Game/Tools/PlayerSetuperHelper.h"
#include "Game/Weapons/WeaponController.h"

namespace playertest {

using namespace humantest;
using Game::Tools::PlayerSetuperHelper;

class PlayerScene : public HumanScene {
 protected:
  using Maker = std::function<eng::GameObject*(const std::string&, eng::GameObject*)>;

  // Fills `go` (inactive) with the player's components; objects below it come from `make`.
  CC::Player& Fill(eng::GameObject& go, const Maker& make) {
    go.SetLayer(Layer("Player"));
    eng::test::AddPersonBody(go, 75);
    eng::GameObject* sensorObject = make("Sensor", &go);
    auto* sensor = sensorObject->AddComponent<Game::Character::SurfaceSensor>();
    sensor->SurfaceLayerMask = eng::LayerMask::GetMask({"Terrain", "Water"});
    sensorObject->transform()->SetLocalPosition({0, 0.9f, 0});
    auto* controller = go.AddComponent<CC::AnimationController>();
    auto* weapons = go.AddComponent<Game::Weapons::WeaponController>();
    auto* player = go.AddComponent<CC::Player>();
    PlayerParts(*player);
    auto* initializer = go.AddComponent<CC::PlayerInitializer>();
    auto* helper = go.AddComponent<PlayerSetuperHelper>();
    helper->PlayerScript = player;
    helper->WeaponController = weapons;
    helper->AnimationController = controller;
    helper->Initializer = initializer;
    eng::GameObject* model = make("Model", &go);
    model->AddComponent<Game::Shop::StuffHelper>()->DefaultClotheses = {101, 102};
    eng::GameObject* rig = make("metarig", model);
    eng::GameObject* hips = make("hips", rig);
    hips->transform()->SetLocalPosition({0, 1, 0});
    make("spine", hips)->transform()->SetLocalPosition({0, 0.2f, 0});
    player->rootModel = model;
    player->Ragdoll = ragdollTemplate;
    player->RagdollWakeUper = wakeTemplate;
    return *player;
  }

  // The scene's player, standing at `at`; the player manager set up after it.
  CC::Player& ScenePlayer(const eng::Vector3& at = {0, 0, 0}) {
    eng::GameObject& go = h.Create("Hero");
    go.SetActive(false);
    go.transform()->SetPosition(at);
    CC::Player& player =
        Fill(go, [this](const std::string& name, eng::GameObject* parent) { return &h.Create(name, parent); });
    go.SetActive(true);
    return player;
  }

  // A player template whose ragdoll is a template of its own.
  eng::GameObject* PlayerTemplate(const std::string& name) {
    eng::GameObject* root = Template(name);
    CC::Player& player = Fill(*root, [this](const std::string& n, eng::GameObject* parent) { return Template(n, parent); });
    player.Ragdoll = RagdollTemplate(name + "Ragdoll");
    return root;
  }

  CC::PlayerManager& Manager() {
    interactions = &h.CreateWith<Game::Character::PlayerInteractionsManager>("Interactions");
    players = &h.CreateWith<CC::PlayerManager>("PlayerManager");
    return *players;
  }

  Game::Character::PlayerInteractionsManager* interactions = nullptr;
};

}  // namespace playertest
