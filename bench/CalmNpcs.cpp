// Calm people at the city's pedestrian limit: 10 pedestrians the traffic spawned on a sidewalk grid plus 15
// simple walkers standing about. One frame of their own logic (roots, controllers, bumpers, voices; not the
// animator's evaluation nor physics) on a frame where every 0.5 s and 1 s step is due, and the spawn step
// with all 10 slots taken. Targets: 0.1 ms and 20 µs (release build).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Enemy/DummyNPCSensor.h"
#include "Game/Enemy/HumanoidNPC.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/PedestrianHumanoidController.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/Enemy/TalkingObject.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Traffic/PrefabDistribution.h"
#include "Game/Traffic/SectorManager.h"
#include "Game/Traffic/TrafficManager.h"
#include "eng/anim/Animator.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Layers.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/test/Harness.h"

namespace CC = Game::Character::CharacterController;
using Game::Enemy::BaseNPC;
using Type = BaseNPC::NPCControllerType;

namespace {

// Builds a small walking city and then times parts of its logic by direct calls. The constructor
// sets up the shared managers, the ground and the controller templates, then one person prefab
// used by both the traffic and the pool. The traffic fills its pedestrian slots over a number of
// frames, the pool adds the standing walkers, and each person in use is cached with its controller
// and bumper. One benchmark calls the hooks of those cached people, the other the traffic's spawn
// step. The order of construction matters, since each stage reads pointers set by the one before.
class Sidewalks {
 public:
  Sidewalks() {
    eng::GameObject& hub = h.Create("Hub");
    hub.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    hub.AddComponent<CC::FactionsManager>();
    hub.AddComponent<Game::Character::Stats::LevelManager>();
    pool = &h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
    eng::GameObject& camera = h.Create("Camera");
    camera.SetTag("MainCamera");
    camera.transform()->SetPosition({0, 2, -60});
    camera.AddComponent<eng::Camera>();
    h.CreateWith<Game::Traffic::SectorManager>("SectorManager");
    eng::GameObject& ground = h.Create("Ground");
    ground.SetLayer(eng::LayerMask::NameToLayer("Terrain"));
    // The box is 1 m thick, so centring it at -0.5 puts its top face at y = 0, the height of the
    // road points and the placed walkers.
    ground.transform()->SetPosition({0, -0.5f, 0});
    ground.AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});

    // All three controller templates must exist before Person() runs, because it copies these
    // pointers into the prefab's controller list and would otherwise store nulls.
    simple = CalmTemplate<Game::Enemy::SimpleHumanoidController>("Simple");
    pedestrian = CalmTemplate<Game::Enemy::PedestrianHumanoidController>("Pedestrian");
    smart = Template("Smart")->AddComponent<Game::Enemy::SmartHumanoidController>();
    eng::GameObject* person = Person();

    traffic = &h.CreateWith<Game::Traffic::TrafficManager>("TrafficManager");
    eng::GameObject& mixes = h.Create("Mixes");
    // The mix has a single entry, so the person prefab is the only one it can offer to the
    // traffic.
    h.Create("People", &mixes).AddComponent<Game::Traffic::CivilianWeightObject>()->Distribution.Chances.push_back({person, 100});
    traffic->CiviliansWeightPoints = &mixes;
    traffic->MaxCountPedestrians = 10;
    traffic->CollisionDetectionLayes = eng::LayerMask::GetMask({"Character"});
    traffic->SerializedMapForPedestrian = "Traffic/SerializedMapForPedestrian";
    // Called by hand once the limit, mask, map name and mixes are set, and before the sidewalk
    // points are handed over.
    traffic->AwakeDeferred();
    // In place of the city's graph: blocks of 40 m: rings round them, two lanes, every corner a crossing.
    std::vector<std::vector<std::shared_ptr<Game::Traffic::RoadPoint>>> grid(6, std::vector<std::shared_ptr<Game::Traffic::RoadPoint>>(6));
    std::vector<std::shared_ptr<Game::Traffic::RoadPoint>> all;
    // Six points a side, 40 m apart, run from -100 to 100 on both axes: index 5 gives -100 + 40 *
    // 5 = 100.
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) {
        auto p = std::make_shared<Game::Traffic::RoadPoint>();
        p->Point = {-100.0f + 40.0f * static_cast<float>(i), 0, -100.0f + 40.0f * static_cast<float>(j)};
        p->LineCount = 2;
        grid[static_cast<size_t>(i)][static_cast<size_t>(j)] = p;
        all.push_back(p);
      }
    // Stores the connection at both ends, so a caller must link each pair once only or the points
    // would hold duplicates.
    auto link = [](auto& a, auto& b) {
      a->RoadLinks.push_back({b, 0.5f});
      b->RoadLinks.push_back({a, 0.5f});
    };
    for (size_t i = 0; i < 6; ++i)
      for (size_t j = 0; j < 6; ++j) {
        // Looks only towards higher indices, as link() adds the way back. The bounds checks leave
        // a corner point with two links and an inner one with four.
        if (i + 1 < 6) link(grid[i][j], grid[i + 1][j]);
        if (j + 1 < 6) link(grid[i][j], grid[i][j + 1]);
      }
    traffic->SetSidewalkPoints(all);
    // Stops as soon as ten pedestrians are out, or after 40 frames at the latest. Falling short is
    // not an error here, so the benchmarks' counters are the place to see how many were really
    // spawned.
    for (int k = 0; k < 40 && traffic->currentPedestrianCount < 10; ++k) h.Frame(0.5f);
    for (int i = 0; i < 15; ++i)
      pool->GetFromPool(person, {-30.0f + 4.0f * static_cast<float>(i), 0, 5}, eng::Quaternion::identity());
    h.Frames(5);
    // The buffer is sized well above the 25 people expected. The pool fills it and returns the
    // number in use, and the resize cuts off the unfilled tail so the loop below sees no null
    // entries.
    std::vector<BaseNPC*> inUse(64);
    inUse.resize(static_cast<size_t>(pool->GetItemInUse(std::span<BaseNPC*>(inUse))));
    for (BaseNPC* npc : inUse) {
      People p{npc, npc->CurrentController(), nullptr};
      // The cast picks out controllers of the simple kind, whose sensor is then cached. For others
      // the bumper stays null, which the timed loop has to check.
      if (auto* calm = dynamic_cast<Game::Enemy::SimpleHumanoidController*>(p.controller)) p.bumper = calm->ObstacleSensor.get();
      people.push_back(p);
    }
  }

  template <class T>
  T* CalmTemplate(const char* name) {
    eng::GameObject* root = Template(name);
    T* controller = root->AddComponent<T>();
    eng::GameObject* bumper = Template("Bumper", root);
    // Keeps the sensor off the Character layer, the only one in the traffic's collision mask.
    bumper->SetLayer(eng::LayerMask::NameToLayer("Ignore Raycast"));
    // With the 0.3 m radius set below, the sphere reaches from 0.45 m to 1.05 m ahead of the
    // person and from 0.7 m to 1.3 m above its root.
    bumper->transform()->SetLocalPosition({0, 1, 0.75f});
    auto* sphere = bumper->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetIsTrigger(true);
    controller->ObstacleSensor = bumper->AddComponent<Game::Enemy::DummyNPCSensor>();
    return controller;
  }

  // Objects go into the engine's template scene, not the running one, so they serve as prefabs to
  // copy from.
  eng::GameObject* Template(const char* name, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::CreateIn(h.engine().templateScene(), name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  eng::GameObject* Person() {
    eng::GameObject* root = Template("Person");
    root->SetLayer(eng::LayerMask::NameToLayer("Character"));
    auto* body = eng::test::AddPersonBody(*root, 70);
    auto* animator = root->AddComponent<eng::Animator>();
    animator->Controller = "Animation/Controllers/NPC";
    root->AddComponent<eng::AudioSource>();
    auto* voice = root->AddComponent<Game::Enemy::TalkingObject>();
    Game::Enemy::TalkingObject::Phrase hello;
    // The clip is made in memory from 300 equal samples, so the greeting needs no sound file.
    hello.Clips = {eng::AudioClip::Create("Hello", 1, 1000, std::vector<int16_t>(300, 100))};
    voice->Phrases = {hello};
    auto* links = root->AddComponent<Game::Enemy::SpecificNPCLinks>();
    auto* npc = root->AddComponent<Game::Enemy::HumanoidNPC>();
    auto* status = root->AddComponent<Game::Enemy::HumanoidStatusNPC>();
    status->Faction_ = CC::Faction::Civilian;
    npc->NPCRigidbody = body;
    npc->NPCAnimator = animator;
    npc->NPCPhrases = voice;
    npc->SpecificNpcLinks = links;
    npc->StatusNpc = status;
    npc->Controllers = {{Type::Simple, simple}, {Type::Smart, smart}, {Type::Pedestrian, pedestrian}};
    return root;
  }

  // Plain pointers that own nothing: they are good only while the harness and its objects live.
  struct People {
    BaseNPC* npc;
    Game::Enemy::BaseControllerNPC* controller;
    Game::Enemy::DummyNPCSensor* bumper;
  };

  // Declared first, so it is ready before the constructor body uses it and is destroyed after the
  // other members.
  eng::test::Harness h;
  Game::GlobalComponent::PoolManager* pool = nullptr;
  Game::Traffic::TrafficManager* traffic = nullptr;
  Game::Enemy::SimpleHumanoidController* simple = nullptr;
  Game::Enemy::PedestrianHumanoidController* pedestrian = nullptr;
  Game::Enemy::SmartHumanoidController* smart = nullptr;
  std::vector<People> people;
};

// Outside a step the periodic callers count the frame's time: with 1 s frames every 0.5 s and 1 s step is
// due on every call.
void BM_CalmFrameEveryStepDue(benchmark::State& state) {
  Sidewalks city;
  // Without the higher maximum the 1 s frame below could be cut short, and the steps would no
  // longer be due on each call.
  eng::Time::SetMaximumDeltaTime(1.0f);
  // No frame runs inside the timed loop, so the frame time left by this one holds for every pass.
  city.h.Frame(1.0f);
  for (auto _ : state) {
    for (const auto& p : city.people) {
      p.npc->FixedUpdate();
      p.controller->FixedUpdate();
      p.controller->Update();
      if (p.bumper) p.bumper->Update();
      p.npc->TryTalk(Game::Enemy::TalkingObject::PhraseType::Greeting);
    }
    // Makes the compiler treat memory as read here, so it can't drop the stores of the calls
    // above.
    benchmark::ClobberMemory();
  }
  int walking = 0;
  // Each comparison adds 1 or 0. Ten pedestrians among 25 people show that the intended crowd was
  // measured.
  for (const auto& p : city.people) walking += p.npc->CurrentControllerType() == Type::Pedestrian;
  state.counters["people"] = static_cast<double>(city.people.size());
  state.counters["pedestrians"] = walking;
}
BENCHMARK(BM_CalmFrameEveryStepDue)->Unit(benchmark::kMicrosecond);

void BM_SpawnStepAllSlotsTaken(benchmark::State& state) {
  Sidewalks city;
  // No frame runs between calls, so the traffic gets no engine step in which to change the
  // population. The counter below should read 10; a lower value means free slots were part of the
  // timing.
  for (auto _ : state) city.traffic->SlowUpdate();
  state.counters["pedestrians"] = city.traffic->currentPedestrianCount;
}
BENCHMARK(BM_SpawnStepAllSlotsTaken)->Unit(benchmark::kMicrosecond);

}  // namespace
