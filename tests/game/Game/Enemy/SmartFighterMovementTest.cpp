// The smart fighter's frame step: the movement input it hands its animation, and its swerves.
#include "FighterArena.h"

namespace fightertest {
namespace {

// Checks what the fighter does in each frame with a decision already taken: the movement vector
// and look point in LastInput, the smoothed speed and the time left in a swerve. A test first
// brings the fighter into a state through SlowUpdate, then lets frames turn that state into input.
// Contacts are not built from walls: the tests set the three contact flags directly and read the
// reaction one frame later.
class SmartFighterMovementTest : public FighterArena {
 protected:
  // Chasing the player straight ahead along +z on the mesh, too far to shoot.
  SmartHumanoidController& Chaser(const eng::Vector3& at = {0, 0, 0}) {
    SmartHumanoidController& f = Fighter("Gangster", at);
    Place(*player, at + eng::Vector3(0, 0, 25));
    f.AddPersonalTarget(player);
    f.SlowUpdate();
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value and so does not
    // compile in a function that returns a reference.
    EXPECT_TRUE(f.MoveToDestination());
    EXPECT_FALSE(f.AttackEnemy());
    return f;
  }
  static eng::Vector3 Dir(const SmartHumanoidController& f) { return f.LastInput().CamMove.normalized(); }
  static eng::Vector3 Right(SmartHumanoidController& f) { return Npc(f).transform()->right(); }
  // Hides the arena's Block of the same name, so an unqualified call in these tests sets contact
  // flags and builds no wall.
  static void Block(SmartHumanoidController& f, bool front, bool right, bool left) {
    f.frontBlocked = front;
    f.rightBlocked = right;
    f.leftBlocked = left;
  }
};

TEST_F(SmartFighterMovementTest, WithoutAPathAChaserStandsFacingAheadAndAFleerRunsAway) {
  // Off the mesh: no path can be planned.
  SmartHumanoidController& chaser = Fighter("Gangster", {45, 0, 45});
  Place(*player, {45, 0, 52});
  chaser.AddPersonalTarget(player);
  chaser.SlowUpdate();
  player->gameObject()->SetActive(false);  // lost: it runs to the last ground point, on no path
  chaser.SlowUpdate();
  player->gameObject()->SetActive(true);
  // About 49 m from the fighter, far beyond its range, so it wants to move while still having no
  // path.
  Place(*player, {0, 0, 25});
  chaser.SlowUpdate();
  ASSERT_EQ(chaser.CurrentActionState(), State::Enemy);
  ASSERT_TRUE(chaser.MoveToDestination());
  h.Frame();
  eng::Transform* root = Npc(chaser).transform();
  // The flag says move, yet without a path the movement is zero. The look point lies one metre
  // ahead at a height of 1.4 m, so the fighter keeps its heading.
  EXPECT_EQ(chaser.LastInput().CamMove, eng::Vector3::zero());
  EXPECT_LT((chaser.LastInput().LookPos - (root->position() + root->forward() + eng::Vector3(0, 1.4f, 0))).magnitude(), 0.05f);

  SmartHumanoidController& coward = Fighter("Gangster", {-45, 0, -45}, ActionType::Coward);
  Place(*player, {-45, 0, -40});
  coward.AddPersonalTarget(player);
  coward.SlowUpdate();
  h.Frames(5);
  ASSERT_EQ(coward.CurrentActionState(), State::RunOut);
  EXPECT_LT(Dir(coward).z, -0.9f);  // straight away from the player to its north
  const eng::Vector3 start = Npc(coward).transform()->position();
  h.Frames(100);
  // In 100 frames, or 2 s, the body must really get more than 2 m further south, so the input is
  // shown to move it.
  EXPECT_LT(Npc(coward).transform()->position().z, start.z - 2);
}

TEST_F(SmartFighterMovementTest, AChaserFollowsThePathAndEndsUpShootingFromItsRange) {
  SmartHumanoidController& f = Chaser();
  h.Frames(20);
  EXPECT_GT(Dir(f).z, 0.9f);
  EXPECT_GT(f.SmoothedSpeed(), 0.2f);
  RunUntil([&] { return f.AttackEnemy(); }, 15);
  // RunUntil also returns when its 15 s are over, so the condition is checked again here.
  EXPECT_TRUE(f.AttackEnemy());
  const float range = (Flat(player->transform()->position()) - Flat(Npc(f).transform()->position())).magnitude();
  EXPECT_LT(range, f.RangeAttackDistance + 1);
  EXPECT_GT(range, 3);
}

TEST_F(SmartFighterMovementTest, AFrontContactSwervesByTheSidesThatAreFree) {
  struct Case {
    const char* name;
    bool right, left;
    float side;  // +1 right, -1 left
  };
  // The right side is preferred: the swerve goes left only when the right is blocked and the left
  // is free. With everything blocked it still goes right.
  const Case cases[] = {{"front only", false, false, 1}, {"front and right", true, false, -1},
                        {"front and left", false, true, 1}, {"all three", true, true, 1}};
  float x = -24;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmartHumanoidController& f = Chaser({x += 12, 0, -20});
    h.Frames(5);
    Block(f, true, c.right, c.left);
    h.Frame();
    // The factor turns a left swerve into a positive number: a dot product of -0.7 times -1 gives
    // 0.7, which passes the same limit as a right swerve.
    EXPECT_GT(eng::Vector3::Dot(Dir(f), Right(f)) * c.side, 0.5f);
    // One frame takes 0.02 s off the full time, which the tolerance covers.
    EXPECT_NEAR(f.EvadeTimeLeft(), SmartHumanoidController::EvadeTime, 0.05f);
  }
}

TEST_F(SmartFighterMovementTest, TheSwerveHoldsOneSecondChasingAndFiveFleeing) {
  SmartHumanoidController& chaser = Chaser({-10, 0, -20});
  h.Frames(5);
  Block(chaser, true, false, false);
  h.Frame();
  const eng::Vector3 swerve = Dir(chaser);
  h.Frames(40);  // 0.8 s: still held
  // A dot product above 0.99 allows about 8 degrees of drift from the first swerve direction.
  EXPECT_GT(eng::Vector3::Dot(Dir(chaser), swerve), 0.99f);
  // With the first frame this makes 56 frames, or 1.12 s, just past the one second of a chasing
  // swerve.
  h.Frames(15);
  EXPECT_LE(chaser.EvadeTimeLeft(), 0);

  SmartHumanoidController& coward = Fighter("Gangster", {10, 0, -20}, ActionType::Coward);
  Place(*player, {10, 0, -15});
  coward.AddPersonalTarget(player);
  coward.SlowUpdate();
  h.Frames(3);
  Block(coward, true, false, false);
  h.Frame();
  EXPECT_NEAR(coward.EvadeTimeLeft(), SmartHumanoidController::RunOutEvadeTime, 0.05f);
  h.Frames(200);  // 4 s
  EXPECT_GT(coward.EvadeTimeLeft(), 0);
  // 260 frames since the swerve began are 5.2 s, just past its five seconds.
  h.Frames(60);
  EXPECT_LE(coward.EvadeTimeLeft(), 0);
}

TEST_F(SmartFighterMovementTest, NoSwerveWhileAttackingOnThePath) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, -20});
  // 14 m: within the pistol's 15 m but beyond 13 m, so it shoots while walking the path.
  Place(*player, {0, 0, -6});
  f.AddPersonalTarget(player);
  f.SlowUpdate();
  ASSERT_TRUE(f.AttackEnemy());
  ASSERT_TRUE(f.MoveToDestination());
  // The same contact makes a plain chaser swerve. Here the fighter is shooting while it walks, and
  // no swerve time is started.
  Block(f, true, false, false);
  h.Frame();
  EXPECT_LE(f.EvadeTimeLeft(), 0);
}

TEST_F(SmartFighterMovementTest, StandingAtTheTargetItEasesToAStopAndKeepsFacingIt) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  Place(*player, {6, 0, 6});  // 8.5 m: stand and shoot
  f.AddPersonalTarget(player);
  f.SlowUpdate();
  ASSERT_FALSE(f.MoveToDestination());
  // Three seconds give the smoothed speed time to run down and the body time to turn to the player
  // on the diagonal. The limit of 0.95 below allows about 18 degrees.
  h.Frames(150);
  EXPECT_LT(f.SmoothedSpeed(), 0.05f);
  EXPECT_FLOAT_EQ(f.MoveSpeed(), SmartHumanoidController::StandingTurnSpeed);
  const eng::Vector3 to = Flat(player->transform()->position() - Npc(f).transform()->position()).normalized();
  EXPECT_GT(eng::Vector3::Dot(Npc(f).transform()->forward(), to), 0.95f);
}

}  // namespace
}  // namespace fightertest
