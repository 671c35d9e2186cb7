// Gliding and super flight on a physics scene with the shipped hero and a camera the test points: when a
// fall becomes a glide and how it steers, the flight's start and stop, its cruise near the ground, coasting,
// sliding along a static wall, the protections and the flight buttons.
#include "ControllerScene.h"

#include <cmath>

#include "eng/render/Camera.h"

using namespace animtest;

namespace {

// The tests enter flight in two ways. Fly(true) writes the controller's flag together with the
// player's wish; setting defMoveState alone leaves the start to the controller's next step. Tests
// that look at what the start itself does (events, drag, protections, buttons) take the second
// way.
class Flight : public ControllerScene {
 protected:
  Flight() { camera = MainCamera(); }
  // MakeHero settles for 10 frames and 45 more follow: 55 frames of 0.02 s make 1.1 s, just past
  // the one-second cooldown. With a shorter wait the first start could find the buttons still
  // locked.
  void Hero() {
    MakeHero();
    driver->request.lookPos = {0, 1, 100};
    h.Frames(45);  // the flight buttons' cooldown runs from the start of the game
  }
  // The hero put in the air at `height`, falling at `fall`.
  void Drop(float height, float fall) {
    // The fall is a signed vertical speed, negative for downward. Setting the whole velocity also
    // clears sideways motion left by an earlier case, while the hero's rotation stays as it was.
    hero->transform()->SetPosition({0, height, 0});
    body->SetVelocity({0, fall, 0});
  }
  // The camera is placed once, 5 m behind where the hero is now, and does not follow; so place the
  // hero first and call this again after moving him.
  void Look(const eng::Vector3& forward) {
    camera->transform()->SetPositionAndRotation(hero->transform()->position() - forward * 5,
                                                eng::Quaternion::LookRotation(forward));
  }
  eng::Vector3 Flat(const eng::Vector3& v) const { return {v.x, 0, v.z}; }

  eng::Camera* camera = nullptr;
};

TEST_F(Flight, OnlyAFallFasterThanTenWithFiveMetresOfAirBelowStartsAGlide) {
  Hero();
  // Each refused case misses one condition only: 9.5 is too slow with plenty of air, and 4 m is
  // too low at a sufficient speed.
  struct Case {
    const char* name;
    float height, fall;
    bool glides;
  } cases[] = {{"slow fall", 30, -9.5f, false}, {"fast fall", 30, -12, true}, {"fast fall near the ground", 4, -12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A running glide survives near the ground, so without this reset the glide of the second case
    // would carry over into the third and hide that none may start there.
    controller->SetIsGliding(false);
    Drop(c.height, c.fall);
    h.FixedSteps(1);
    EXPECT_EQ(controller->IsGliding(), c.glides);
  }
  // A glide that is running goes on down near the ground, and ends when the fall slows.
  Drop(30, -12);
  h.FixedSteps(1);
  ASSERT_TRUE(controller->IsGliding());
  Drop(3, -12);
  h.FixedSteps(1);
  EXPECT_TRUE(controller->IsGliding());
  Drop(3, -8);
  h.FixedSteps(1);
  EXPECT_FALSE(controller->IsGliding());
}

TEST_F(Flight, AGlideGoesForwardAtFiveAndTheStickAddsUpToTenAcross) {
  Hero();
  // Turned to face +x, the hero's own 5 forward shows up in x and the stick's 10 in z, so the two
  // shares can be checked apart. Transform and body are turned together to keep them in agreement.
  hero->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
  body->SetRotation(hero->transform()->rotation());
  struct Case {
    const char* name;
    eng::Vector3 camMove;
    eng::Vector3 expected;
  } cases[] = {{"no stick", {0, 0, 0}, {5, 0, 0}}, {"full stick ahead", {0, 0, 1}, {5, 0, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->request.camMove = c.camMove;
    driver->request.sprint = true;  // the stick at full: no 80 % of a run
    Drop(60, -15);
    h.FixedSteps(1);
    ASSERT_TRUE(controller->IsGliding());
    EXPECT_LT((Flat(body->velocity()) - c.expected).magnitude(), 0.05f);
    EXPECT_LT(body->velocity().y, -14) << "the fall goes on";
  }
}

TEST_F(Flight, FlightStartsAndStopsWithThePlayersWishAndItsNotifications) {
  Hero();
  int starts = 0, stops = 0;
  controller->StartSuperFlyEvent.Add([&] { ++starts; });
  controller->StopSuperFlyEvent.Add([&] { ++stops; });
  // Read before the flight starts, because the flight sets the drag to 1 and the stop has to bring
  // this value back.
  const float drag = body->drag();
  controller->UseSuperFly = false;
  player->defMoveState = CC::Player::MoveState::Fly;
  h.FixedSteps(2);
  EXPECT_FALSE(controller->IsSuperFlying) << "not without the ability";
  controller->UseSuperFly = true;
  // This fall would qualify for a glide, 20 m up and faster than ten, so the step also shows that
  // flight takes precedence over gliding.
  Drop(20, -12);
  h.FixedSteps(1);
  EXPECT_TRUE(controller->IsSuperFlying);
  EXPECT_FALSE(controller->IsGliding());
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(body->drag(), 1);
  h.FixedSteps(3);
  EXPECT_EQ(controller->animState, AnimState::Fly);
  EXPECT_FALSE(body->useGravity());
  // Tilted on all axes while flying, so that the stop has something to undo: the pitch must go and
  // the heading of 30 degrees must stay.
  hero->transform()->SetRotation(eng::Quaternion::Euler(20, 30, 10));
  player->defMoveState = CC::Player::MoveState::Default;
  h.FixedSteps(1);
  EXPECT_FALSE(controller->IsSuperFlying);
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(body->drag(), drag);
  EXPECT_NEAR(hero->transform()->eulerAngles().x, 0, 1e-3f) << "upright again";
  EXPECT_NEAR(hero->transform()->eulerAngles().y, 30, 1);
  EXPECT_EQ(controller->capsule->direction(), 1);
  EXPECT_EQ(starts, 1);
}

TEST_F(Flight, CruisingNearTheGroundNeverDescendsWhileHighUpItFollowsTheCamera) {
  Hero();
  Fly(true);
  driver->request.inputMove = {0, 1, 0};
  for (float height : {0.0f, 30.0f}) {
    SCOPED_TRACE(height);
    hero->transform()->SetPosition({0, height, 0});
    body->SetVelocity(eng::Vector3::zero());
    Look(eng::Quaternion::Euler(30, 0, 0) * eng::Vector3::forward());  // 30 degrees down
    bool descended = false;
    // Sampled in each physics step, so a brief dip counts too. The callback refers to a local of
    // this loop pass and must be cleared before the pass ends.
    driver->after = [&] { descended = descended || body->velocity().y < -0.01f; };
    h.Frames(30);
    driver->after = nullptr;
    EXPECT_EQ(descended, height > 0);
    EXPECT_GT(body->velocity().z, 5);
    // The same 8 * cos 30 = 6.93 is expected at both heights: near the ground the downward part is
    // dropped, not turned into extra forward speed.
    EXPECT_NEAR(Flat(body->velocity()).magnitude(), 8 * std::cos(eng::Mathf::Deg2Rad * 30), 0.2f)
        << "cruise speed times the walking stick's 80 %, along the camera";
  }
}

TEST_F(Flight, WithoutStickTheBodyCoastsAndSlowsByItsDrag) {
  Hero();
  player->defMoveState = CC::Player::MoveState::Fly;
  Drop(20, 0);
  h.FixedSteps(2);
  body->SetVelocity({6, 0, 0});
  h.Frames(10);
  EXPECT_FLOAT_EQ(body->drag(), 1);
  // With a drag of 1, 10 frames or 0.2 s leave about 6 * 0.98^10 = 4.9, so the bounds tell
  // coasting from both a dead stop and no drag.
  EXPECT_GT(body->velocity().x, 4.5f);
  EXPECT_LT(body->velocity().x, 6);
}

TEST_F(Flight, AStaticWallMakesTheFlightSlideFreezesTheTurnAndMirrorsTheTurnAnimation) {
  Hero();
  Fly(true);
  Drop(20, 0);
  eng::GameObject& wall = Block("Wall", "SimpleStaticObject", {0, 20, 3}, {20, 20, 1});
  h.FixedSteps(2);
  // The wall's face is at z = 2.5, out of the hero's reach, so the contact is reported by hand.
  // The impulse points along -z, out of the wall, and gives the slide its normal.
  eng::Collision col;
  col.gameObject = &wall;
  col.impulse = {0, 0, -30};
  controller->OnCollisionEnter(col);
  driver->request.inputMove = {0, 1, 0};
  const eng::Vector3 intoTheWall = eng::Vector3(0.6f, 0, 0.8f);
  Look(intoTheWall);
  h.Frames(3);
  EXPECT_TRUE(controller->FlyNearWalls());
  EXPECT_EQ(controller->turnAnimMult, -1);
  EXPECT_NEAR(body->velocity().z, 0, 1e-3f) << "nothing into the wall";
  // Unobstructed, the flight would be 8 * (0.6, 0, 0.8) = (4.8, 0, 6.4). Expecting 8 and not 4.8
  // along x means the slide keeps the full speed and changes only the direction.
  EXPECT_NEAR(body->velocity().x, 8, 0.05f) << "along it";
  // Sprinting, the body keeps its turn while it is near the wall.
  driver->request.sprint = true;
  const eng::Quaternion before = hero->transform()->rotation();
  h.Frames(5);
  EXPECT_LT(eng::Quaternion::Angle(before, hero->transform()->rotation()), 0.01f);
  controller->OnCollisionExit(col);
  h.Frames(2);
  EXPECT_FALSE(controller->FlyNearWalls());
  EXPECT_EQ(controller->turnAnimMult, 1);
  // Another layer is no wall.
  eng::GameObject& crate = Block("Crate", "SmallDynamic", {0, 20, -3}, {1, 1, 1});
  // The impulse is unchanged, so only the object's layer can make the difference.
  col.gameObject = &crate;
  controller->OnCollisionEnter(col);
  EXPECT_EQ(controller->collisionNormal, eng::Vector3::zero());
}

TEST_F(Flight, SprintingTheBodyLiesAlongItsFlightAndCruisingItStandsUp) {
  Hero();
  Fly(true);
  Drop(20, 0);
  driver->request.inputMove = {0, 1, 0};
  driver->request.sprint = true;
  driver->request.camMove = {0, 0, 1};
  Look(eng::Vector3::forward());
  h.Frames(5);
  EXPECT_EQ(controller->capsule->direction(), 2);
  EXPECT_EQ(controller->capsule->center(), eng::Vector3(0, 0.55f, 0));
  EXPECT_GT(body->velocity().z, 20) << "the sprint speed";
  driver->request.sprint = false;
  h.Frames(2);
  EXPECT_EQ(controller->capsule->direction(), 1);
}

TEST_F(Flight, ProtectionSwitchedOffInFlightGoesAtOnceAndOnlyItsOwnShare) {
  Hero();
  controller->SetCollisionInvulStatus(true);
  // The player's protection holds while at least one source asks for it. Two sources are set so
  // that taking away the flight's share can be told from clearing the whole protection.
  player->SetRDCollInvul(true);  // another source
  Fly(false);
  player->defMoveState = CC::Player::MoveState::Fly;
  h.FixedSteps(1);
  ASSERT_TRUE(controller->IsSuperFlying);
  EXPECT_FALSE(controller->NeedCollisionCheckInCurrentState());
  controller->SetCollisionInvulStatus(false);
  EXPECT_TRUE(player->RDCollInvul()) << "the other source stays";
  player->SetRDCollInvul(false);
  EXPECT_FALSE(player->RDCollInvul()) << "the flight's share went at once";
  controller->SetExplosionInvulStatus(true);
  EXPECT_FALSE(player->RDExpInvul()) << "switched on in flight: from the next start";
  player->defMoveState = CC::Player::MoveState::Default;
  h.FixedSteps(1);
  // Stopping after the share was already withdrawn must not disturb the protection.
  EXPECT_FALSE(player->RDCollInvul());
  player->defMoveState = CC::Player::MoveState::Fly;
  h.FixedSteps(1);
  EXPECT_TRUE(player->RDExpInvul());
  player->defMoveState = CC::Player::MoveState::Default;
  h.FixedSteps(1);
  EXPECT_FALSE(player->RDExpInvul());
}

TEST_F(Flight, StartAndStopWithinASecondToggleTheButtonsOnceAndTheyComeBack) {
  Hero();
  eng::GameObject& a = h.Create("FlyButton");
  eng::GameObject& b = h.Create("FlySprintButton");
  // Set before the start, since the toggle at the start is what hides them.
  controller->FlyInputs = {&a, &b};
  player->defMoveState = CC::Player::MoveState::Fly;
  h.FixedSteps(1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  h.FixedSteps(10);
  player->defMoveState = CC::Player::MoveState::Default;
  h.FixedSteps(1);
  ASSERT_FALSE(controller->IsSuperFlying);
  EXPECT_FALSE(a.activeSelf()) << "the stop came within a second: no second toggle";
  // Steps since the toggle: 11 at the stop (0.22 s), 41 after this wait (0.82 s, still hidden) and
  // 56 after the next (1.12 s, shown), so the two checks enclose the one-second mark.
  h.FixedSteps(30);
  EXPECT_FALSE(a.activeSelf());
  h.FixedSteps(15);
  EXPECT_TRUE(a.activeSelf()) << "shown again a second after the toggle";
  EXPECT_TRUE(b.activeSelf());
}

}  // namespace
