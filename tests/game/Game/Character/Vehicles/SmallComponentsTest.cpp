// The small components around the player: the tunnelling guard, the cape's cloth restart, and the proximity
// sensor's greetings and vehicles.
#include "Game/Character/CharacterSensor.h"
#include "Game/Character/CloakResetter.h"
#include "Game/Character/DontGoThroughThings.h"
#include "Game/Enemy/TalkingObject.h"
#include "VehicleScene.h"
#include "eng/physics/Cloth.h"

using namespace vehicletest;
using Game::Character::DontGoThroughThings;

namespace {

// Records the body's place and speed in each physics step, after the guard's step (components in order).
class Probe : public eng::Behaviour {
  ENG_TYPE(Probe, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<Probe>&) {}
  std::vector<eng::Vector3> places;
  std::vector<float> speeds;
  void FixedUpdate() override {
    places.push_back(transform()->position());
    speeds.push_back(GetComponent<eng::Rigidbody>()->velocity().magnitude());
  }
};

class TunnellingGuard : public VehicleScene {
 protected:
  // A flying body 0.2 m deep (smallest half-extent 0.1) at z = 8.3, 5 m up, and a 2 cm wall at z = 10.
  void SetUp() override {
    eng::GameObject& wall = h.Create("Wall");
    wall.transform()->SetPosition({0, 6, 10});
    auto* wallBox = wall.AddComponent<eng::BoxCollider>();
    wallBox->SetSize({6, 6, 0.02f});
    flyer = &h.Create("Flyer");
    flyer->transform()->SetPosition({0, 5, 8.3f});
    auto* box = flyer->AddComponent<eng::BoxCollider>();
    box->SetSize({0.6f, 1.8f, 0.2f});
    // The solver never sees the pair, as if the body were too fast for a step: only the guard can stop it.
    eng::Physics::IgnoreCollision(box, wallBox);
    body = flyer->AddComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(eng::kFreezeRotation);
    animation = flyer->AddComponent<CC::AnimationController>();
    guard = flyer->AddComponent<DontGoThroughThings>();
    probe = flyer->AddComponent<Probe>();
    h.FixedSteps(1);
  }
  eng::GameObject* flyer = nullptr;
  eng::Rigidbody* body = nullptr;
  CC::AnimationController* animation = nullptr;
  DontGoThroughThings* guard = nullptr;
  Probe* probe = nullptr;
};

TEST_F(TunnellingGuard, SixtyMetresASecondInTheAirStopShortOfAThinWall) {
  body->SetVelocity({0, 0, 60});
  probe->places.clear();
  probe->speeds.clear();
  h.FixedSteps(3);  // 1.2 m a step: the second one takes the body through the wall
  ASSERT_EQ(probe->places.size(), 3u);
  EXPECT_NEAR(probe->places[2].z, 9.99f - 0.9f * 0.1f, 1e-3f) << "the wall's face less 0.9 of the smallest half-extent";
  EXPECT_LE(probe->speeds[2], 5.0f + 1e-3f);
}

TEST_F(TunnellingGuard, OnTheGroundOrAfterAGapOfASweepStepNothingIsSwept) {
  animation->AnimOnGround = true;
  body->SetVelocity({0, 0, 60});
  h.FixedSteps(4);
  EXPECT_GT(body->position().z, 10.1f) << "a grounded character is not guarded";

  animation->AnimOnGround = false;
  body->SetVelocity(eng::Vector3::zero());
  body->SetPosition({0, 5, 8});
  h.FixedSteps(2);
  guard->SetEnabled(false);
  h.FixedSteps(20);  // 0.4 s without its step
  body->SetPosition({0, 5, 12});
  guard->SetEnabled(true);
  h.FixedSteps(2);
  EXPECT_GT(body->position().z, 11.9f) << "the move across the gap is no pass-through";
}

TEST_F(TunnellingGuard, AMoveByTheGameIsNotTakenForAPassThrough) {
  h.FixedSteps(2);
  body->SetPosition({0, 5, 12});
  guard->SetPrevPostion(eng::Vector3(0, 6, 12));
  h.FixedSteps(2);
  EXPECT_GT(body->position().z, 11.9f);
  // Put back across the wall without telling the guard: farther than the body's speed can carry it.
  body->SetPosition({0, 5, 8});
  h.FixedSteps(2);
  EXPECT_LT(body->position().z, 8.1f);
}

TEST(CloakResetter, TheCapeSimulatesAgainOnTheSecondFrameAfterItIsEnabled) {
  eng::test::Harness h;
  eng::GameObject& cape = h.Create("Cape");
  auto* cloth = cape.AddComponent<eng::Cloth>();
  auto* resetter = cape.AddComponent<Game::Character::CloakResetter>();
  resetter->DebugLog = true;
  h.Frames(2);
  cape.SetActive(false);
  cape.SetActive(true);
  EXPECT_FALSE(cloth->enabled());
  EXPECT_FALSE(resetter->Reseted());
  h.Frame();
  EXPECT_FALSE(cloth->enabled());
  int restarts = cloth->restarts();
  h.Frame();
  EXPECT_TRUE(cloth->enabled());
  EXPECT_EQ(cloth->restarts(), restarts + 1);
  EXPECT_TRUE(resetter->Reseted());
  EXPECT_TRUE(h.log().Contains("Cloak reseted"));
}

class SensorTest : public VehicleScene {
 protected:
  Game::Enemy::TalkingObject& Talker(const eng::Vector3& at) {
    eng::GameObject& npc = h.Create("Npc");
    npc.transform()->SetPosition(at);
    npc.AddComponent<eng::BoxCollider>()->SetSize({0.5f, 1.8f, 0.5f});
    npc.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    npc.AddComponent<eng::AudioSource>();
    auto* talker = npc.AddComponent<Game::Enemy::TalkingObject>();
    Game::Enemy::TalkingObject::Phrase hello;
    hello.Clips.push_back(eng::AudioClip::Create("Hello", 1, 8000, std::vector<int16_t>(8000)));
    talker->Phrases.push_back(hello);
    return *talker;
  }
  // The player's proximity trigger, 4 m around it.
  void Sensor() {
    eng::GameObject& go = h.Create("CharacterSensor", hero);
    auto* sphere = go.AddComponent<eng::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(4);
    go.AddComponent<Game::Character::CharacterSensor>();
  }
};

// A walker's greeting is tested with the NPC roots; a voice with no NPC root above it has no controller to
// ask, so it stays silent.
TEST_F(SensorTest, AVoiceWithoutAnNpcRootIsNotGreeted) {
  MakePlayer();
  Sensor();
  auto& stray = Talker({2, 1, 0});
  h.FixedSteps(3);
  EXPECT_FALSE(stray.IsGreetingAvaible());
  EXPECT_EQ(stray.NextAvaibleTalkTime(), 0);
}

TEST_F(SensorTest, AVehicleInTheSensorIsOfferedOrMadeAnObstacleOnTheWayToIt) {
  MakePlayer();
  Sensor();
  auto& car = Car({3, 0.45f, 0});
  h.FixedSteps(2);
  ASSERT_EQ(interactions->nearestVehicles.size(), 1u);
  EXPECT_EQ(interactions->nearestVehicles[0].get(), &car);
  EXPECT_EQ(interactions->LastDrivableVehicle.get(), &car);
  EXPECT_TRUE(getIn->activeSelf());
  interactions->GetIntoVehicle();
  interactions->RemoveObstacles();
  h.FixedSteps(2);
  EXPECT_EQ(interactions->vehiclesWithObstacles.size(), 1u) << "the walking player's sensor makes it an obstacle";
}

}  // namespace
