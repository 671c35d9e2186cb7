// Explosions, projectiles and damage areas at the city's largest population: a 10 m blast in a crowd of 25
// NPC statuses with body parts, 10 vehicles and 30 props (without knock-downs, and with 10 of the NPCs
// swapped for ragdolls); 100 rockets and 100 homing missiles in flight, a physics step each, beside 100 bare
// bodies in the same step; a damage area ticking 20 entities.
#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Effects/EffectArea.h"
#include "Game/Effects/Explosion.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Enemy/SimpleHumanoidController.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/HomingProjectile.h"
#include "Game/Weapons/Projectile.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Joints.h"
#include "eng/physics/Rigidbody.h"
#include "eng/test/Harness.h"

namespace CC = Game::Character::CharacterController;
using Game::Effects::Explosion;
using Game::Enemy::HumanoidStatusNPC;
using Game::GlobalComponent::PoolManager;

namespace {

// Turns a layer's name into its index, so the scene code below can name layers as the blast masks
// do.
int Layer(const char* name) { return eng::LayerMask::NameToLayer(name); }

// Builds the whole blast scene: the constructor makes the managers, the ground and the templates,
// Populate() fills the crowd from them, and Detonate() sets off one blast. Populate() has to run
// once before Detonate(), or there is nobody to hit.
class Crowd {
 public:
  Crowd() {
    eng::GameObject& hub = h.Create("Hub");
    hub.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    hub.AddComponent<CC::FactionsManager>();
    hub.AddComponent<Game::Character::Stats::LevelManager>();
    pool = &h.CreateWith<PoolManager>("PoolManager");
    eng::GameObject& ground = h.Create("Ground");
    ground.SetLayer(Layer("Terrain"));
    ground.transform()->SetPosition({0, -0.5f, 0});
    // One metre thick and centred at y = -0.5, so its top face lies at y = 0, where the NPCs are
    // placed.
    ground.AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
    // The ragdoll and the wake-up template have to exist before Npc(), which stores both pointers
    // in the NPC's status.
    ragdoll = Ragdoll();
    waker = Template("WakeUp");
    waker->AddComponent<Game::Enemy::RagdollWakeUper>();
    waker->AddComponent<Game::Enemy::RagdollStatus>();
    npc = Npc();
    boom = Template("Boom");
    auto* e = boom->AddComponent<Explosion>();
    e->AffectedLayerMask = eng::LayerMask::GetMask({"Character", "SmallDynamic", "Vehicle"});
    // Nothing built in this class is put on this layer, the ground being on Terrain, so the scene
    // adds no cover between the blast and the crowd.
    e->ExplosionBlockerLayerMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
    e->ExplosionRange = 10;
    e->MaxDamage = 1;
    e->MaxForce = 10;
  }

  // Makes an object in the engine's template scene, apart from the live one; the pool later makes
  // instances from it. Without a parent it stays a root.
  eng::GameObject* Template(const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::CreateIn(h.engine().templateScene(), name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Two jointed bodies under root/metarig: hips of 12 kg one metre up and a spine of 8 kg 0.2 m
  // above them. The bone names and offsets match those Npc() gives its model.
  eng::GameObject* Ragdoll() {
    eng::GameObject* root = Template("Ragdoll");
    eng::GameObject* hips = Template("hips", Template("metarig", root));
    hips->transform()->SetLocalPosition({0, 1, 0});
    hips->AddComponent<eng::BoxCollider>()->SetSize({0.32f, 0.2f, 0.2f});
    // Kept in a variable because the spine's joint is connected to it below.
    auto* body = hips->AddComponent<eng::Rigidbody>();
    body->SetMass(12);
    eng::GameObject* spine = Template("spine", hips);
    spine->transform()->SetLocalPosition({0, 0.2f, 0});
    spine->AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.4f, 0.2f});
    spine->AddComponent<eng::Rigidbody>()->SetMass(8);
    spine->AddComponent<eng::CharacterJoint>()->SetConnectedBody(body);
    return root;
  }
  // An NPC whose hips, spine and head are body parts of its status.
  eng::GameObject* Npc() {
    eng::GameObject* root = Template("Npc");
    root->SetLayer(Layer("Character"));
    eng::test::AddPersonBody(*root, 70);
    auto* links = root->AddComponent<Game::Enemy::SpecificNPCLinks>();
    auto* base = root->AddComponent<Game::Enemy::BaseNPC>();
    auto* status = root->AddComponent<HumanoidStatusNPC>();
    status->Faction_ = CC::Faction::Civilian;
    status->Ragdoll = ragdoll;
    status->RagdollWakeUper = waker;
    // The same crowd has to stand through the blast of each iteration, so neither the NPCs nor the
    // cars may be used up by damage.
    status->Immortal = true;
    base->SpecificNpcLinks = links;
    base->StatusNpc = status;
    // The controller template is made on the first call and shared by later ones, so calling Npc()
    // again adds no second one.
    if (!simple) simple = Template("SimpleController")->AddComponent<Game::Enemy::SimpleHumanoidController>();
    base->Controllers = {{Game::Enemy::BaseNPC::NPCControllerType::Simple, simple}};
    eng::GameObject* model = Template("Model", root);
    eng::GameObject* hips = Template("hips", Template("metarig", model));
    hips->transform()->SetLocalPosition({0, 1, 0});
    eng::GameObject* spine = Template("spine", hips);
    spine->transform()->SetLocalPosition({0, 0.2f, 0});
    eng::GameObject* head = Template("head", spine);
    head->transform()->SetLocalPosition({0, 0.5f, 0});
    // Each part is on a layer the blast looks for and passes its damage to the one status. With 25
    // NPCs that makes 75 spheres leading to 25 statuses, which is the many-colliders-per-target
    // case being measured.
    for (eng::GameObject* part : {hips, spine, head}) {
      part->SetLayer(Layer("Character"));
      part->AddComponent<eng::SphereCollider>()->SetRadius(0.12f);
      part->AddComponent<Game::Enemy::BodyPartDamageReciever>()->RerouteEntity = status;
    }
    base->RootModel = model;
    return root;
  }

  // 25 NPCs (the first `ragdollable` of them can be knocked down), 10 cars and 30 props within 9 m.
  void Populate(int ragdollable) {
    // Spawned in order, so statuses[i] is the NPC of grid cell i and the ragdollable ones fill the
    // first slots. The knock-down benchmark relies on both.
    for (int i = 0; i < 25; ++i) Spawn(i, i < ragdollable);
    for (int i = 0; i < 10; ++i) {
      eng::GameObject& car = h.Create("Car");
      car.SetLayer(Layer("Vehicle"));
      // The cars stand 1.8 m apart and are 1.6 m wide. The last one's centre, at x = 8.2 and z =
      // 6, is about 10.2 m from the origin, but its nearest corner (7.4, 4) is about 8.4 m away,
      // so its collider still reaches into the 10 m range.
      car.transform()->SetPosition({-8.0f + 1.8f * static_cast<float>(i), 0.8f, 6});
      car.AddComponent<eng::BoxCollider>()->SetSize({1.6f, 1.4f, 4});
      car.AddComponent<eng::Rigidbody>()->SetMass(1200);
      car.AddComponent<Game::Vehicle::DrivableVehicle>();
      auto* status = car.AddComponent<Game::Vehicle::VehicleStatus>();
      status->Immortal = true;
      status->Initialization(true);
    }
    for (int i = 0; i < 30; ++i) {
      eng::GameObject& prop = h.Create("Prop");
      prop.SetLayer(Layer("SmallDynamic"));
      // Thirty boxes in a row from x = -7 to 7.5, 0.1 m between neighbours. At y = 0.3 a box 0.6 m
      // high stands exactly on the ground.
      prop.transform()->SetPosition({-7.0f + 0.5f * static_cast<float>(i), 0.3f, -5});
      prop.AddComponent<eng::BoxCollider>()->SetSize({0.4f, 0.6f, 0.4f});
      prop.AddComponent<Game::Traffic::PseudoDynamicObject>()->BodyMass = 20;
    }
    h.FixedSteps(3);
  }
  // Takes an NPC from the pool for cell i of a 5 x 5 grid and appends its status. Cell 7 is column
  // 2, row 1, so it stands at (0, 0, -1.5); cell 12 is right under the blast.
  void Spawn(int i, bool ragdollable) {
    const eng::Vector3 at(-6.0f + 3.0f * static_cast<float>(i % 5), 0, -3.0f + 1.5f * static_cast<float>(i / 5));
    auto* status = pool->GetFromPool(npc, at, eng::Quaternion::identity())->GetComponent<HumanoidStatusNPC>();
    // Written for both values, since an instance from the pool may have served before with the
    // other one.
    status->Ragdollable = ragdollable;
    statuses.push_back(status);
  }
  // Sets off one blast a metre above the centre of the crowd and returns what it did. The
  // reference points into the explosion component, which the pool may hand out again, so callers
  // copy the outcome before the next blast.
  const Explosion::Outcome& Detonate(bool knockDowns) {
    auto* e = pool->GetFromPool<Explosion>(boom->GetComponent<Explosion>(), {0, 1, 0}, eng::Quaternion::identity());
    // Has to be set before Init(), because the outcome is read as soon as Init() returns.
    e->ChangeHumanOnRagdoll = knockDowns;
    e->Init(nullptr, {});
    return e->LastOutcome();
  }

  // Declared first, so it is ready when the constructor body runs and is destroyed last. The
  // pointers below refer to objects living in its engine and own nothing.
  eng::test::Harness h;
  PoolManager* pool = nullptr;
  eng::GameObject* ragdoll = nullptr;
  eng::GameObject* waker = nullptr;
  eng::GameObject* npc = nullptr;
  eng::GameObject* boom = nullptr;
  // Null until Npc() has made the shared controller template.
  Game::Enemy::SimpleHumanoidController* simple = nullptr;
  // One entry per grid cell, in cell order.
  std::vector<HumanoidStatusNPC*> statuses;
};

void BM_Explosion10mCrowd(benchmark::State& state) {
  Crowd crowd;
  crowd.Populate(0);
  Explosion::Outcome last;
  for (auto _ : state) last = crowd.Detonate(false);
  // Figures of the last blast alone, neither a sum nor a mean over the iterations.
  state.counters["hits"] = last.hits;
  state.counters["pushes"] = last.pushes;
}
BENCHMARK(BM_Explosion10mCrowd)->Unit(benchmark::kMicrosecond);

// With knock-downs: 10 of the 25 are swapped for ragdolls each time; they are put back untimed.
void BM_Explosion10mCrowd10RagdollSwaps(benchmark::State& state) {
  Crowd crowd;
  crowd.Populate(10);
  Explosion::Outcome last;
  for (auto _ : state) {
    last = crowd.Detonate(true);
    state.PauseTiming();
    // The search finds the component, but the object goes back to the pool from its root, with
    // everything beneath it.
    for (auto* m : eng::FindObjectsOfType<Game::Enemy::RagdollWakeUper>()) crowd.pool->ReturnToPool(m->transform()->root()->gameObject());
    for (auto* r : eng::FindObjectsOfType<Game::Enemy::RagdollStatus>()) crowd.pool->ReturnToPool(r->transform()->root()->gameObject());
    // Only the first ten were spawned as ragdollable, so only they can have been swapped out; an
    // inactive one has been.
    for (int i = 0; i < 10; ++i)
      if (!crowd.statuses[static_cast<size_t>(i)]->gameObject()->activeInHierarchy()) {
        // Returned before the new spawn, so the pool can reuse it instead of growing with each
        // iteration.
        crowd.pool->ReturnToPool(crowd.statuses[static_cast<size_t>(i)]->gameObject());
        crowd.Spawn(i, true);
        // Spawn() appends, so the new status is moved into slot i and the extra entry dropped. For
        // i = 3 the list grows to 26, slot 3 takes the last entry, and the list is 25 long again
        // with its order intact.
        crowd.statuses[static_cast<size_t>(i)] = crowd.statuses.back();
        crowd.statuses.pop_back();
      }
    crowd.h.FixedSteps(1);
    state.ResumeTiming();
  }
  state.counters["hits"] = last.hits;
  state.counters["knocked"] = last.knockDowns;
}
BENCHMARK(BM_Explosion10mCrowd10RagdollSwaps)->Unit(benchmark::kMicrosecond);

// 100 bodies flying up through empty air, one physics step timed: as rockets, as homing missiles on their
// scripted path, and as bare bodies.
enum class Flyer { Bare, Rocket, Missile };
void BM_HundredInFlightStep(benchmark::State& state) {
  // The benchmark's arguments 0, 1 and 2 are the enumerators in order, so reordering Flyer changes
  // which case each figure belongs to.
  const auto kind = static_cast<Flyer>(state.range(0));
  eng::test::Harness h;
  auto& pool = h.CreateWith<PoolManager>("PoolManager");
  eng::GameObject* tpl = eng::GameObject::CreateIn(h.engine().templateScene(), "Flyer");
  auto* body = tpl->AddComponent<eng::Rigidbody>();
  // Off for all three kinds, so the bare bodies differ from the others only in having no
  // projectile script.
  body->SetUseGravity(false);
  tpl->AddComponent<eng::SphereCollider>()->SetRadius(0.12f);
  // A lifetime this long keeps the rockets from expiring during the run, which would leave fewer
  // than 100 in the timed step.
  if (kind == Flyer::Rocket) tpl->AddComponent<Game::Weapons::BallisticProjectile>()->MaxLifeTime = 1e9f;
  if (kind == Flyer::Missile) {
    auto* m = tpl->AddComponent<Game::Weapons::HomingProjectile>();
    m->MaxLifeTime = 1e9f;
    // The first point of the path is a thousand kilometres up, so the missiles are still on their
    // way to it when timing ends.
    m->FirstPoint = {0, 1e6f, 0};
  }
  // The template has to be complete by now, since the pool makes its instances from it.
  pool.InitPoolingPrefab(tpl, 100);
  // A 10 x 10 grid with 3 m spacing, 10 m up; number 37 starts at x = 21, z = 9. With a radius of
  // 0.12 m the neighbours are far from touching.
  for (int i = 0; i < 100; ++i) {
    eng::GameObject* go = pool.GetFromPool(tpl, {static_cast<float>(i % 10) * 3, 10, static_cast<float>(i / 10) * 3},
                                           eng::Quaternion::identity());
    if (kind == Flyer::Rocket) go->GetComponent<Game::Weapons::BallisticProjectile>()->Init(nullptr, -1, -1, CC::DamageType::Explosion, 0);
    if (kind == Flyer::Missile) go->GetComponent<Game::Weapons::HomingProjectile>()->Init(eng::Vector3(0, 1e6f, 0), nullptr, -1, -1, CC::DamageType::Explosion, 0);
    h.FixedSteps(1);
    // Set after the step that follows Init(), so it has the last word over anything a rocket does
    // to its speed at launch. The missiles are left to steer themselves.
    if (kind != Flyer::Missile) go->GetComponent<eng::Rigidbody>()->SetVelocity({0, 30, 0});
  }
  // The last flyer has had its speed for no step yet, so two more run before timing starts.
  h.FixedSteps(2);
  for (auto _ : state) h.FixedSteps(1);
}
BENCHMARK(BM_HundredInFlightStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One physics step of a damage area over 20 entities, each step a tick.
void BM_DamageAreaTick20(benchmark::State& state) {
  eng::test::Harness h;
  h.CreateWith<PoolManager>("PoolManager");
  h.Create("Hub").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
  eng::GameObject& go = h.Create("Acid");
  // Set up while inactive, so its radius, layers and period are already in place when it is
  // switched on below.
  go.SetActive(false);
  go.AddComponent<eng::SphereCollider>()->SetRadius(5);
  auto* area = go.AddComponent<DamageOverTimeArea>();
  area->AffectedLayers = eng::LayerMask::GetMask({"Character"});
  // Long enough not to run out while the benchmark repeats.
  area->EffectDuration = 1e9f;
  area->TicPeriod = 0;
  // Equal bounds hold the radius at 5 m, whatever the area does between them.
  area->MinRadius = area->MaxRadius = 5;
  go.SetActive(true);
  for (int i = 0; i < 20; ++i) {
    eng::GameObject& e = h.Create("Entity");
    e.SetLayer(Layer("Character"));
    // Four rows of five, 1 m apart. The farthest corner, (-2, 0, -2), is about 2.8 m from the
    // centre, well inside the 5 m radius.
    e.transform()->SetPosition({-2.0f + 1.0f * static_cast<float>(i % 5), 0, -2.0f + 1.0f * static_cast<float>(i / 5)});
    e.AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* entity = e.AddComponent<CC::HitEntity>();
    entity->Immortal = true;
    entity->Initialization(true);
  }
  // The entities' colliders get one physics step before the area is activated and its catch is
  // counted.
  h.FixedSteps(1);
  area->Activate();
  // A different count would time another load under this name. After SkipWithError the loop below
  // runs no iterations.
  if (area->AffectedHitEntities().size() != 20) state.SkipWithError("the area does not hold the 20 entities");
  // Calls the area's own update directly, so the cost of the physics step itself stays out of the
  // figure.
  for (auto _ : state) area->FixedUpdate();
}
BENCHMARK(BM_DamageAreaTick20)->Unit(benchmark::kMicrosecond);

}  // namespace
