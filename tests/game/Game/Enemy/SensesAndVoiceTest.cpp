// The NPCs' senses and voice: the voice's chance and silences and its faults, the greeting through the
// player's sensor only under the simple walker, the fighter's sight with vehicles and the player leaving it,
// and the walker's bumper.
#include <gtest/gtest.h>

#include "Game/Character/CharacterSensor.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/NPCSensor.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "NpcBehaviourScene.h"
#include "eng/core/Time.h"

using namespace npctest;
using Game::Enemy::DummyNPCSensor;
using Game::Enemy::NPCSensor;
using Phrase = TalkingObject::Phrase;
using PhraseType = TalkingObject::PhraseType;

namespace {

// Gives the voice tests a walker whose phrases are replaced by the test's own. Silence is measured
// through NextAvaibleTalkTime, which shows an attempt to talk without listening for sound: clip
// lengths are chosen so that the time alone tells what happened.
class SensesAndVoiceTest : public NpcBehaviourScene {
 protected:
  // Spawns a fresh walker on each call, so a new case does not inherit the silence of the one
  // before. The voice belongs to that walker.
  TalkingObject& Voice(std::vector<Phrase> phrases) {
    BaseNPC& npc = SpawnWalker({0, 0, 0});
    npc.NPCPhrases->Phrases = std::move(phrases);
    return *npc.NPCPhrases;
  }
  static Phrase Of(PhraseType type, std::vector<eng::AudioClipPtr> clips, float chance) {
    Phrase p;
    p.Type = type;
    p.Clips = std::move(clips);
    p.ChanceToProc = chance;
    return p;
  }
};

// An attempt costs time even when chance lets it fail. With a clip of 0.4 s, chance 0 gives 0.4 s
// of silence and chance 1 gives 2 * 0.4 = 0.8 s.
TEST_F(SensesAndVoiceTest, AnAttemptSilencesOneClipLengthWhenUnheardAndTwoWhenHeard) {
  struct Case {
    float chance, silence;
  };
  for (Case c : {Case{0, 0.4f}, Case{1, 0.8f}}) {
    TalkingObject& voice = Voice({Of(PhraseType::Alarm, {Clip(0.4f)}, c.chance)});
    const float now = eng::Time::time();
    voice.TalkPhraseOfType(PhraseType::Alarm);
    EXPECT_NEAR(voice.NextAvaibleTalkTime() - now, c.silence, 1e-4f) << "chance " << c.chance;
    // Still silent: the next attempt changes nothing.
    h.Frames(10);
    // Ten frames come to 0.2 s, half the shorter silence, so both cases are still silent here. An
    // attempt that counted would move the time on from now, which the exact comparison would
    // catch.
    const float until = voice.NextAvaibleTalkTime();
    voice.TalkPhraseOfType(PhraseType::Alarm);
    EXPECT_EQ(voice.NextAvaibleTalkTime(), until);
  }
}

// Three ways to have nothing to say: a phrase without clips, a phrase whose one clip is null, and
// a kind with no phrase. None may start a silence, so the time stays at its initial 0, and none
// may log an error.
TEST_F(SensesAndVoiceTest, AMissingPhraseNoClipsOrAnEmptySlotStaySilent) {
  TalkingObject& voice = Voice({Of(PhraseType::Greeting, {}, 1), Of(PhraseType::Attack, {nullptr}, 1)});
  for (PhraseType t : {PhraseType::Greeting, PhraseType::Attack, PhraseType::RunOut}) voice.TalkPhraseOfType(t);
  EXPECT_EQ(voice.NextAvaibleTalkTime(), 0);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SensesAndVoiceTest, TheRootTalksThroughItsVoiceAndTheFirstPhraseOfTheKindSpeaks) {
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  // The lengths differ so that the time tells which phrase was picked: the first gives 2 * 0.3 =
  // 0.6 s, the second would give 4 s.
  npc.NPCPhrases->Phrases = {Of(PhraseType::RunOut, {Clip(0.3f)}, 1), Of(PhraseType::RunOut, {Clip(2)}, 1)};
  const float now = eng::Time::time();
  npc.TryTalk(PhraseType::RunOut);
  EXPECT_NEAR(npc.NPCPhrases->NextAvaibleTalkTime() - now, 0.6f, 1e-4f);
}

// The player's sensor: a trigger on its own kinematic body beside the player.
TEST_F(SensesAndVoiceTest, ThePlayersSensorMakesOnlyASimpleWalkerGreet) {
  eng::GameObject& sensor = h.Create("CharacterSensor");
  // Kept inactive while it is put together, so that body, trigger and sensor come to life as one.
  // It also starts 30 m away, so that reaching a walker counts as entering.
  sensor.SetActive(false);
  sensor.SetLayer(Layer("Ignore Raycast"));
  sensor.transform()->SetPosition({0, 1, -30});
  auto* body = sensor.AddComponent<eng::Rigidbody>();
  body->SetIsKinematic(true);
  auto* sphere = sensor.AddComponent<eng::SphereCollider>();
  sphere->SetRadius(2.5f);
  sphere->SetIsTrigger(true);
  sensor.AddComponent<Game::Character::CharacterSensor>();
  sensor.SetActive(true);
  BaseNPC& simple = SpawnWalker({0, 0, 0});
  BaseNPC& pedestrian = SpawnWalker({10, 0, 0});
  pedestrian.ChangeController(Type::Pedestrian);
  // Both get the same phrase with chance 1, so neither luck nor a missing clip can explain the
  // pedestrian's silence.
  for (BaseNPC* npc : {&simple, &pedestrian}) npc->NPCPhrases->Phrases = {Of(PhraseType::Greeting, {Clip(0.5f)}, 1)};
  EXPECT_TRUE(simple.NPCPhrases->IsGreetingAvaible());
  EXPECT_FALSE(pedestrian.NPCPhrases->IsGreetingAvaible());
  for (float x : {0.0f, 10.0f}) {
    // 1.5 m from the walker and with a radius of 2.5 the sphere reaches it, while the other
    // walker, 10 m to the side, stays outside. The steps after the move let physics report the
    // contact.
    sensor.transform()->SetPosition({x, 1, 1.5f});
    h.FixedSteps(3);
  }
  EXPECT_GT(simple.NPCPhrases->NextAvaibleTalkTime(), 0);
  EXPECT_EQ(pedestrian.NPCPhrases->NextAvaibleTalkTime(), 0);
}

// Puts a fighter in charge of a spawned NPC and hangs a sight below it. The tests hand colliders
// straight to the sight's trigger methods, so the outcome does not depend on a trigger shape or on
// physics steps.
class SightTest : public SensesAndVoiceTest {
 protected:
  SightTest() {
    // The cars, drivers and bystanders shown to the sight belong to the gang, and this entry is
    // what makes them hostile to civilians.
    CC::FactionsManager::Instance().NpcRelationsList.push_back({Faction::Civilian, Faction::Gang, CC::Relations::Hostile});
    npc = &SpawnWalker({0, 0, 0});
    BaseControllerNPC* c = nullptr;
    // ChangeController fills c with the controller it has started; the cast then gives access to
    // the fighter's target lists.
    npc->ChangeController(Type::Smart, c);
    fighter = dynamic_cast<SmartHumanoidController*>(c);
    eng::GameObject& eyes = h.Create("Sight", fighter->gameObject());
    sight = eyes.AddComponent<NPCSensor>();
    sight->SmartNpcController = fighter;
  }

  // A car with its health entity and a seat of that faction; its body collider is what the sight meets.
  eng::Collider* Car(bool armoured, bool driven = true) {
    // Overwrites status and driver, so after a second call those members mean the second car. A
    // test must check the first car before it builds another.
    eng::GameObject& car = h.Create("Car");
    car.transform()->SetPosition({0, 0, 10});
    auto* vehicle = car.AddComponent<Game::Vehicle::DrivableVehicle>();
    eng::GameObject& statusObject = h.Create("Status", &car);
    status = statusObject.AddComponent<Game::Vehicle::VehicleStatus>();
    status->IsArmored = armoured;
    status->Faction_ = Faction::Gang;
    eng::GameObject& seat = h.Create("Seat", &car);
    driver = seat.AddComponent<Game::Enemy::DriverStatus>();
    driver->Faction_ = Faction::Gang;
    // Without this the seat and its DriverStatus still exist but the vehicle has no driver, which
    // tells an empty car from a driven one.
    if (driven) vehicle->CurrentDriver = driver;
    eng::GameObject& shell = h.Create("Body", &car);
    // The collider sits on a child beside the status and the seat, so the sight has to find the
    // vehicle from there and cannot read the status off the object it met.
    return shell.AddComponent<eng::BoxCollider>();
  }
  // Compares by identity, so it asks about this very entity and not one of the same kind or
  // faction.
  static bool Holds(const std::vector<eng::Ref<CC::HitEntity>>& list, const CC::HitEntity* e) {
    for (auto& r : list)
      if (r.get() == e) return true;
    return false;
  }

  BaseNPC* npc = nullptr;
  SmartHumanoidController* fighter = nullptr;
  NPCSensor* sight = nullptr;
  Game::Vehicle::VehicleStatus* status = nullptr;
  Game::Enemy::DriverStatus* driver = nullptr;
};

// For a driven car the armour decides what is listed. Unarmoured, the driver goes among the
// secondary targets and the car's status stays out of sight; armoured, it is the other way round.
TEST_F(SightTest, AVulnerableDriversSeatIsASecondaryTargetAnArmouredCarItselfIsInSight) {
  sight->OnTriggerEnter(Car(false));
  EXPECT_TRUE(Holds(fighter->SecondaryTargets(), driver));
  EXPECT_FALSE(Holds(fighter->TargetsInSight(), status));
  sight->OnTriggerEnter(Car(true));
  EXPECT_TRUE(Holds(fighter->TargetsInSight(), status));
  EXPECT_FALSE(Holds(fighter->SecondaryTargets(), driver));
}

TEST_F(SightTest, WithVehiclesAsTargetsEveryCarSeenIsASecondaryTargetDrivenOrNot) {
  // With the flag set the car's own status is listed, though it is unarmoured and nobody drives
  // it.
  fighter->VehiclesAsTargets = true;
  sight->OnTriggerEnter(Car(false, false));
  EXPECT_TRUE(Holds(fighter->SecondaryTargets(), status));
}

TEST_F(SightTest, ThePlayerLeavingTheSightStaysATargetOthersAreForgotten) {
  CC::Player& player = StandByPlayer();
  player.Faction_ = Faction::Player;
  auto& gangster = MakeBystander("Gangster", {4, 0, 0}, Faction::Gang);
  auto* playerCollider = player.GetComponent<eng::Collider>();
  auto* gangCollider = gangster.gameObject()->AddComponent<eng::SphereCollider>();
  sight->OnTriggerEnter(playerCollider);
  sight->OnTriggerEnter(gangCollider);
  ASSERT_TRUE(Holds(fighter->TargetsInSight(), &player));
  // Both must be in the list before they leave, or the gangster's absence at the end would prove
  // nothing.
  ASSERT_TRUE(Holds(fighter->TargetsInSight(), &gangster));
  sight->OnTriggerExit(playerCollider);
  sight->OnTriggerExit(gangCollider);
  EXPECT_TRUE(Holds(fighter->TargetsInSight(), &player));
  EXPECT_FALSE(Holds(fighter->TargetsInSight(), &gangster));
}

TEST_F(SightTest, SightEventsBeforeTheFighterRunsOrAfterItStoppedAreIgnored) {
  auto& gangster = MakeBystander("Gangster", {4, 0, 0}, Faction::Gang);
  auto* collider = gangster.gameObject()->AddComponent<eng::SphereCollider>();
  // The fighter pointer can still be read afterwards because a pooled object is kept and not
  // destroyed. The sight still points at that fighter, so the event does reach it and has to be
  // dropped.
  npc->ChangeController(Type::Simple);  // the fighter is back in its pool
  sight->OnTriggerEnter(collider);
  EXPECT_TRUE(fighter->TargetsInSight().empty());
}

TEST_F(SensesAndVoiceTest, AWalkerInContactNeverMovesAndWalksAgainOneSecondAfterTheContactEnds) {
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  auto* simple = Running<SimpleHumanoidController>(npc);
  simple->SetMovePoint({0, 0, 20});
  eng::GameObject& crate = h.Create("Crate");
  // With a depth of 0.4 the near face is at 1.1 - 0.2 = 0.9 m, right in front of the walker and on
  // its way to the move point.
  crate.transform()->SetPosition({0, 1, 1.1f});
  crate.AddComponent<eng::BoxCollider>()->SetSize({1, 1, 0.4f});
  // A trigger volume in the way is no obstacle.
  eng::GameObject& zone = h.Create("Zone");
  zone.transform()->SetPosition({0, 1, 0.8f});
  zone.AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
  // Checked frame by frame for 2 s, twice the pause of one second, so a walker that pauses and
  // then tries again while still touching the crate would be caught.
  for (int i = 0; i < 100; ++i) {
    h.Frame();
    ASSERT_FALSE(simple->IsMoving()) << "frame " << i;
  }
  // The trigger zone stays where it is, so the walker setting off again also shows that the zone
  // does not hold it.
  crate.SetActive(false);
  h.Frames(45);  // 0.9 s
  EXPECT_FALSE(simple->IsMoving());
  EXPECT_FALSE(simple->ObstacleSensor->CanMove());
  // 45 + 10 frames make 1.1 s. Together with the check at 0.9 s this places the end of the pause
  // at about one second after the contact.
  h.Frames(10);
  EXPECT_TRUE(simple->ObstacleSensor->CanMove());
  EXPECT_TRUE(simple->IsMoving());
}

}  // namespace
