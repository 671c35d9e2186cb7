// The player's animator asset against the names and kinds the character controller relies on, and a primitive
// humanoid walking, running and jumping with it.
#include <gtest/gtest.h>

#include <set>

#include "eng/anim/Animator.h"
#include "eng/anim/Rig.h"
#include "eng/core/GameObject.h"
#include "eng/test/Harness.h"

using namespace eng;
using anim::ParameterType;

namespace {

// Path without an extension. The contract test loads it directly and Hero hands it to its
// animator, so both look at the same asset.
const char* kPlayer = "Animation/Controllers/Player";

// One row of the contract: the exact parameter name, looked up as a string, and the kind the asset
// must declare for it.
struct Param {
  const char* name;
  ParameterType type;
};

// Every parameter the locomotion controller writes, plus the super kick's and the shooting behaviour's.
const Param kContract[] = {
    {"Forward", ParameterType::Float},
    {"Turn", ParameterType::Float},
    {"Crouch", ParameterType::Bool},
    {"OnGround", ParameterType::Bool},
    {"Jump", ParameterType::Float},
    {"JumpLeg", ParameterType::Float},
    {"Strafe", ParameterType::Bool},
    {"StrafeDir", ParameterType::Float},
    {"Sprint", ParameterType::Bool},
    {"Reset", ParameterType::Trigger},
    {"Die", ParameterType::Trigger},
    {"ClimbLow", ParameterType::Trigger},
    {"ClimbMedium", ParameterType::Trigger},
    {"DoMelee", ParameterType::Bool},
    {"Melee", ParameterType::Int},
    {"RangedWeaponType", ParameterType::Int},
    {"RangedWeaponShoot", ParameterType::Bool},
    {"RangedWeaponRecharge", ParameterType::Bool},
    {"GetIn", ParameterType::Trigger},
    {"GetOut", ParameterType::Trigger},
    {"JumpOut", ParameterType::Bool},
    {"ForceGet", ParameterType::Bool},
    {"MeleeWeaponType", ParameterType::Int},
    {"IsMoving", ParameterType::Bool},
    {"MeleeWeaponAttackSpeed", ParameterType::Float},
    {"StartInCar", ParameterType::Trigger},
    {"DeadInCar", ParameterType::Bool},
    {"VehicleType", ParameterType::Int},
    {"CharacterLeftFromVehicle", ParameterType::Bool},
    {"NearWall", ParameterType::Bool},
    {"IsOnWater", ParameterType::Bool},
    {"ShootRopeFly", ParameterType::Trigger},
    {"ShootRopeDrag", ParameterType::Trigger},
    {"UseSuperheroLandings", ParameterType::Bool},
    {"Flying", ParameterType::Bool},
    {"RopeFail", ParameterType::Trigger},
    {"Gliding", ParameterType::Bool},
    {"IsFlying", ParameterType::Bool},
    {"GroundedSpeedMultiplier", ParameterType::Float},
    {"DoSmash", ParameterType::Bool},
    {"DoAbility", ParameterType::Trigger},
    {"ShootSpeed", ParameterType::Float},
};

// Gathers the function names of the events in a motion. A blend tree is walked recursively down to
// its clips, and children without a motion are skipped. Names are added to `out` without clearing
// it, so one set can collect over many states and layers.
void CollectEvents(const anim::Motion& m, std::set<std::string>& out) {
  if (m.clip)
    for (auto& e : m.clip->events) out.insert(e.function);
  if (m.tree)
    for (auto& c : m.tree->children)
      if (c.motion) CollectEvents(*c.motion, out);
}

// Records the controller operations the clips call.
class ClipCalls : public Behaviour {
  ENG_TYPE(ClipCalls, Behaviour)
 public:
  // Keeps order and repeats, so comparing it with an expected list also catches a call made twice
  // or in the wrong order.
  std::vector<std::string> calls;
  // The strings registered here must equal the function names in the clips' events. RopeFlyReshoot
  // is registered although no case expects it: an unwanted call then lands in `calls` and fails
  // the rope flight case.
  static void Reflect(TypeBuilder<ClipCalls>& t) {
    t.Method("ClimbStart", &ClipCalls::ClimbStart)
        .Method("ClimbEnd", &ClipCalls::ClimbEnd)
        .Method("Smash", &ClipCalls::Smash)
        .Method("StartTweak", &ClipCalls::StartTweak)
        .Method("RopeFlyReshoot", &ClipCalls::RopeFlyReshoot);
  }
  void ClimbStart() { calls.push_back("ClimbStart"); }
  void ClimbEnd() { calls.push_back("ClimbEnd"); }
  void Smash() { calls.push_back("Smash"); }
  void StartTweak() { calls.push_back("StartTweak"); }
  void RopeFlyReshoot() { calls.push_back("RopeFlyReshoot"); }
};

// A primitive humanoid with the player's animator, root motion on.
struct Hero {
  test::Harness h;
  GameObject* go = nullptr;
  // Stays null when the rig does not load, which is why the tests assert it before anything else.
  Animator* a = nullptr;
  ClipCalls* calls = nullptr;
  Hero() {
    go = &h.Create("Player");
    auto rig = anim::RigAsset::Load("Animation/Rigs/Humanoid");
    // gtest's ASSERT macros cannot be used in a constructor, so the failure is recorded here and
    // the next line returns by hand.
    EXPECT_TRUE(rig);
    if (!rig) return;
    // The bones are built first, so they already hang below the object when the animator gets its
    // avatar and controller.
    anim::BuildRig(*go, *rig);
    a = go->AddComponent<Animator>();
    a->SetAvatar(rig->avatar);
    EXPECT_TRUE(a->SetControllerPath(kPlayer));
    // Speed() measures how far the object itself travels, so the walking tests depend on the clips
    // being allowed to move it.
    a->SetApplyRootMotion(true);
    calls = go->AddComponent<ClipCalls>();
  }
  // Horizontal speed over the given frames.
  float Speed(int frames) {
    Vector3 p0 = go->transform()->position();
    h.Frames(frames);
    Vector3 d = go->transform()->position() - p0;
    // Height is dropped so that rising, falling or bobbing does not count as speed.
    d.y = 0;
    return d.magnitude() / (frames * h.frameDt());
  }
};

}  // namespace

TEST(PlayerAnimator, OffersEveryParameterOfTheContractWithItsKind) {
  test::Harness h;
  auto c = anim::ControllerAsset::Load(kPlayer);
  ASSERT_TRUE(c);
  for (auto& p : kContract) {
    int i = c->FindParameter(p.name);
    // A missing name gives a negative index. The assert stops the test before that index is used
    // on the next line.
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c->parameters[i].type, p.type) << p.name;
  }
  // Every contract name was found above and the names are distinct, so equal counts mean that the
  // asset holds these parameters and no others.
  EXPECT_EQ(c->parameters.size(), std::size(kContract)) << "no stray parameters";
  // Defaults the controller relies on before its first write.
  EXPECT_TRUE(c->parameters[c->FindParameter("OnGround")].defaultBool);
  // 1 is exact in a float, so these defaults are compared without a tolerance.
  EXPECT_EQ(c->parameters[c->FindParameter("GroundedSpeedMultiplier")].defaultFloat, 1);
  EXPECT_EQ(c->parameters[c->FindParameter("MeleeWeaponAttackSpeed")].defaultFloat, 1);
  EXPECT_EQ(c->parameters[c->FindParameter("ShootSpeed")].defaultFloat, 1);

  ASSERT_FALSE(c->layers.empty());
  const anim::LayerDef& base = c->layers[0];
  EXPECT_EQ(base.name, "BaseLayer");
  // `defaultState` is an index into the layer's states, not a name.
  EXPECT_EQ(base.states[base.defaultState].name, "Grounded");
  // States are looked up by the hash of their name, and a negative result means there is no such
  // state.
  for (const char* s : {"Grounded", "RopeDrag", "Fail"}) EXPECT_GE(base.FindState(anim::StringToHash(s)), 0) << s;
  EXPECT_TRUE(base.ikPass) << "the look IK runs on the base layer";

  // Filled from every layer, so an event counts wherever its clip is used.
  std::set<std::string> events;
  for (auto& l : c->layers)
    for (auto& s : l.states) CollectEvents(s.motion, events);
  for (const char* e : {"ClimbStart", "ClimbEnd", "Smash", "StartTweak"}) EXPECT_TRUE(events.count(e)) << e;
  // The end of a rope flight re-shoots nothing: a player who let go with a jump would be pulled off again.
  EXPECT_FALSE(events.count("RopeFlyReshoot"));

  // Every state has a motion that loaded; the only tolerated fault is a game behaviour not linked here.
  for (auto& l : c->layers)
    for (auto& s : l.states)
      if (s.name != "Empty") {
        // A single clip or a blend tree will do. Only states named "Empty" may go without a
        // motion.
        EXPECT_TRUE(s.motion.clip || s.motion.tree) << s.name;
      }
  // Each error logged while the asset loaded becomes a failure of its own that carries the logged
  // text.
  for (auto& line : h.log().Texts(LogLevel::Error)) ADD_FAILURE() << line;
}

TEST(PlayerAnimator, HumanoidWalksRunsAndSprintsByRootMotion) {
  Hero hero;
  ASSERT_TRUE(hero.a);
  Animator& a = *hero.a;
  EXPECT_TRUE(a.isHuman());
  ASSERT_NE(a.GetBoneTransform(HumanBodyBones::Hips), nullptr);
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Hips)->name(), "hips");
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LeftHand)->name(), "hand.L");
  EXPECT_NE(a.GetBoneTransform(HumanBodyBones::Head)->GetComponent<RigBone>(), nullptr);

  hero.h.Frames(5);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
  // The limit allows for tiny drift only: over 20 frames of 0.02 s, 0.01 units per second is 0.004
  // units.
  EXPECT_LT(hero.Speed(20), 0.01f) << "idle stands";

  struct Case {
    const char* name;
    float forward;
    bool sprint;
    // The three speed bands do not overlap, so a hero stuck in the previous gait fails the next
    // case.
    float lo, hi;
  } cases[] = {{"walk", 0.5f, false, 1.3f, 1.9f}, {"run", 0.8f, false, 4.0f, 5.0f}, {"sprint", 1.0f, true, 6.5f, 8.0f}};
  Transform* thigh = a.GetBoneTransform(HumanBodyBones::LeftUpperLeg);
  for (auto& c : cases) {
    // All cases run on one hero and parameters keep their values, so each case writes both.
    a.SetFloat("Forward", c.forward);
    a.SetBool("Sprint", c.sprint);
    hero.h.Frames(30);  // let blends settle
    Quaternion before = thigh->localRotation();
    hero.h.Frames(7);
    // Two poses seven frames apart are compared; a body that slides along in a frozen pose would
    // give an angle of 0.
    EXPECT_GT(Quaternion::Angle(before, thigh->localRotation()), 1.0f) << c.name << ": the legs swing";
    float v = hero.Speed(50);
    EXPECT_GT(v, c.lo) << c.name;
    EXPECT_LT(v, c.hi) << c.name;
  }
  EXPECT_EQ(a.GetCurrentStateName(0), "Grounded") << "a sprint stays where a jump may start";
  // The run cycle's phase feeds "JumpLeg" in the controller: it must keep advancing.
  float t0 = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
  hero.h.Frames(5);
  // This relies on a time that counts on past 1 with each cycle. A value wrapped to 0..1 could
  // come out smaller five frames later.
  EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, t0);
}

TEST(PlayerAnimator, JumpFallAndLand) {
  Hero hero;
  ASSERT_TRUE(hero.a);
  Animator& a = *hero.a;
  a.SetFloat("Forward", 1);
  hero.h.Frames(20);
  // The test plays the controller's part and writes "OnGround" and "Jump" by hand: 12 on the way
  // up, -8 on the way down.
  a.SetBool("OnGround", false);
  a.SetFloat("Jump", 12);
  hero.h.Frames(15);
  EXPECT_EQ(a.GetCurrentStateName(0), "Airborne");
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Air"));
  // "Forward" is still 1 here, so the airborne state itself must be what holds back the root
  // motion.
  EXPECT_LT(hero.Speed(10), 0.01f) << "the body flies by physics, not by the clips";
  a.SetFloat("Jump", -8);
  hero.h.Frames(10);
  a.SetBool("OnGround", true);
  hero.h.Frames(5);
  EXPECT_EQ(a.GetCurrentStateName(0), "Land");
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("Grounded")) << "no jump allowed while landing";
  hero.h.Frames(30);
  EXPECT_EQ(a.GetCurrentStateName(0), "Grounded");

  // Superhero landings take their own state.
  a.SetBool("UseSuperheroLandings", true);
  a.SetBool("OnGround", false);
  // The steps match the first landing, so it is the superhero flag that picks the other landing
  // state.
  hero.h.Frames(15);
  a.SetBool("OnGround", true);
  hero.h.Frames(5);
  EXPECT_EQ(a.GetCurrentStateName(0), "SuperheroLanding");
}

TEST(PlayerAnimator, ClipsCallTheControllerOperations) {
  // `start` sets the parameters, `frames` pass, then the recorded calls and the base layer's state
  // are compared with `calls` and `endState`.
  struct Case {
    const char* name;
    std::function<void(Animator&)> start;
    int frames;
    std::vector<std::string> calls;
    const char* endState;
  } cases[] = {
      {"low climb", [](Animator& a) { a.SetTrigger("ClimbLow"); }, 90, {"ClimbStart", "ClimbEnd"}, "Grounded"},
      {"medium climb", [](Animator& a) { a.SetTrigger("ClimbMedium"); }, 110, {"ClimbStart", "ClimbEnd"}, "Grounded"},
      {"ground smash", [](Animator& a) { a.SetBool("DoSmash", true); }, 8, {}, "GroundSmash"},
      {"enter a car", [](Animator& a) {
         // No frame runs between these writes, so the animator meets the trigger with the vehicle
         // parameters already in place.
         a.SetInteger("VehicleType", 0);
         a.SetBool("CharacterLeftFromVehicle", true);
         a.SetTrigger("GetIn");
       }, 100, {"StartTweak"}, "Driving"},
      {"rope flight ends in the air", [](Animator& a) {
         a.SetBool("OnGround", false);
         a.SetBool("Flying", true);
         a.SetTrigger("ShootRopeFly");
       }, 60, {}, "RopeFly"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new hero for each case starts with an empty call list and in the default state.
    Hero hero;
    ASSERT_TRUE(hero.a);
    hero.h.Frames(2);
    c.start(*hero.a);
    hero.h.Frames(c.frames);
    EXPECT_EQ(hero.calls->calls, c.calls);
    EXPECT_EQ(hero.a->GetCurrentStateName(0), c.endState);
    // The smash is checked in two stages. After 8 frames the state is entered but nothing has been
    // called; once the flag is released, 60 more frames must bring exactly one Smash and the
    // return to the ground. The row is found by its name, so renaming it there alone would skip
    // this stage.
    if (std::string(c.name) == "ground smash") {
      hero.a->SetBool("DoSmash", false);
      hero.h.Frames(60);
      EXPECT_EQ(hero.calls->calls, (std::vector<std::string>{"Smash"}));
      EXPECT_EQ(hero.a->GetCurrentStateName(0), "Grounded");
    }
    if (std::string(c.name) == "rope flight ends in the air") {
      // "OnGround" is still false, so the end of the flight must lead to Airborne and not to
      // Grounded.
      hero.a->SetBool("Flying", false);
      hero.h.Frames(40);
      EXPECT_TRUE(hero.calls->calls.empty());
      EXPECT_EQ(hero.a->GetCurrentStateName(0), "Airborne");
    }
  }
}

TEST(PlayerAnimator, DeathAndReset) {
  Hero hero;
  ASSERT_TRUE(hero.a);
  Animator& a = *hero.a;
  a.SetFloat("Forward", 1);
  hero.h.Frames(10);
  a.SetTrigger("Die");
  hero.h.Frames(10);
  EXPECT_EQ(a.GetCurrentStateName(0), "Death");
  // "Forward" is still 1, so this also shows that movement input does not pull the player out of
  // death.
  hero.h.Frames(100);
  EXPECT_EQ(a.GetCurrentStateName(0), "Death") << "stays dead";
  a.SetTrigger("Reset");
  hero.h.Frames(20);
  EXPECT_EQ(a.GetCurrentStateName(0), "Grounded");
}
