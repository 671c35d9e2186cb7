#pragma once
// The NPC scene with behaviours: controller templates (a simple walker and a pedestrian, each with a bumper in
// front, and the fighter), an NPC template that links all three and carries a voice, and helpers for a
// sidewalk graph and a watching camera.
#include <memory>
#include <string>
#include <vector>

#include "Game/Enemy/DummyNPCSensor.h"
#include "Game/Enemy/HumanoidNPC.h"
#include "Game/Enemy/PedestrianHumanoidController.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/TalkingObject.h"
#include "Game/Traffic/RoadPoint.h"
#include "Game/Traffic/SectorManager.h"
#include "NpcScene.h"
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/render/Camera.h"

namespace npctest {

using Game::Enemy::BaseControllerNPC;
using Game::Enemy::BaseNPC;
using Game::Enemy::PedestrianHumanoidController;
using Game::Enemy::SimpleHumanoidController;
using Game::Enemy::SmartHumanoidController;
using Game::Enemy::TalkingObject;
using Game::Traffic::RoadPoint;
using Type = BaseNPC::NPCControllerType;
using PointPtr = std::shared_ptr<RoadPoint>;

class NpcBehaviourScene : public NpcScene {
 protected:
  NpcBehaviourScene() {
    simpleTemplate = CalmTemplate<SimpleHumanoidController>("SimpleWalker");
    pedestrianTemplate = CalmTemplate<PedestrianHumanoidController>("Pedestrian");
    smartTemplate = smartController;
    walker = WalkerTemplate("Walker2", Faction::Civilian);
  }

  template <class T>
  T* CalmTemplate(const std::string& name) {
    eng::GameObject* root = Template(name);
    T* controller = root->AddComponent<T>();
    eng::GameObject* bumper = Template("Bumper", root);
    bumper->SetLayer(Layer("Ignore Raycast"));
    bumper->transform()->SetLocalPosition({0, 1, 0.75f});
    auto* sphere = bumper->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetIsTrigger(true);
    controller->ObstacleSensor = bumper->AddComponent<Game::Enemy::DummyNPCSensor>();
    return controller;
  }

  // An NPC template of the faction that can run all three behaviours: a humanoid root, a body, a capsule, a
  // voice and a health entity.
  eng::GameObject* WalkerTemplate(const std::string& name, Faction faction) {
    eng::GameObject* root = Template(name);
    root->SetLayer(Layer("Character"));
    auto* body = eng::test::AddPersonBody(*root, 70);
    root->AddComponent<eng::AudioSource>();
    auto* links = root->AddComponent<Game::Enemy::SpecificNPCLinks>();
    auto* npc = root->AddComponent<Game::Enemy::HumanoidNPC>();
    auto* status = root->AddComponent<HumanoidStatusNPC>();
    status->Faction_ = faction;
    npc->SpecificNpcLinks = links;
    npc->StatusNpc = status;
    npc->NPCRigidbody = body;
    npc->NPCPhrases = root->AddComponent<TalkingObject>();
    npc->Controllers = {{Type::Simple, simpleTemplate}, {Type::Smart, smartTemplate}, {Type::Pedestrian, pedestrianTemplate}};
    return root;
  }

  BaseNPC& SpawnWalker(const eng::Vector3& at, eng::GameObject* templ = nullptr) {
    return *pool->GetFromPool(templ ? templ : walker, at, eng::Quaternion::identity())->GetComponent<BaseNPC>();
  }
  template <class T>
  static T* Running(BaseNPC& npc) {
    return dynamic_cast<T*>(npc.CurrentController());
  }

  // The main camera at `at`, looking along `forward`.
  eng::Camera& MakeCamera(const eng::Vector3& at, const eng::Vector3& forward = {0, 0, 1}) {
    eng::GameObject& go = h.Create("Camera");
    go.SetTag("MainCamera");
    go.transform()->SetPosition(at);
    go.transform()->SetForward(forward);
    return *go.AddComponent<eng::Camera>();
  }

  // Points linked both ways in a chain; each point's lanes as given. The scene's graph keeps them, and breaks
  // their links when the test ends.
  std::vector<PointPtr> Chain(const std::vector<eng::Vector3>& at, int lanes = 2) {
    std::vector<PointPtr> points;
    for (const eng::Vector3& p : at) {
      points.push_back(std::make_shared<RoadPoint>());
      points.back()->Point = p;
      points.back()->LineCount = lanes;
      ownedPoints.Points.push_back(points.back());
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) Link(points[i], points[i + 1]);
    return points;
  }
  static void Link(const PointPtr& a, const PointPtr& b, float spacer = 0) {
    a->RoadLinks.push_back({b, spacer});
    b->RoadLinks.push_back({a, spacer});
  }

  static eng::AudioClipPtr Clip(float seconds) {
    return eng::AudioClip::Create("Voice", 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100));
  }

  SimpleHumanoidController* simpleTemplate = nullptr;
  PedestrianHumanoidController* pedestrianTemplate = nullptr;
  SmartHumanoidController* smartTemplate = nullptr;
  eng::GameObject* walker = nullptr;
  Game::Traffic::RoadGraph ownedPoints;
};

}  // namespace npctest
