// The simple clip player of props and clip-driven creatures, and the clip information the animator gives.
#include <gtest/gtest.h>

#include "AnimTestUtil.h"
#include "eng/anim/Animation.h"
#include "eng/core/Time.h"

using namespace eng;

namespace {

// A clip moving "bone" along x from 0 to `to` over `length` seconds.
std::shared_ptr<const anim::ClipAsset> Slide(const std::string& name, float length, float to, bool loop,
                                            const std::string& events = "[]") {
  // Each key is time, x, y, z, so x runs in a straight line from 0 at the start to `to` at
  // `length`: at time t it is to * t / length. Callers can thus work out the expected pose from
  // the frames stepped.
  std::string text = R"({"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
                     R"(, "events": )" + events + R"(, "curves": [{"path": "bone", "property": "localPosition",
                     "keys": [[0, 0, 0, 0], [)" + std::to_string(length) + ", " + std::to_string(to) + ", 0, 0]]}]}";
  std::string error;
  auto c = anim::ClipAsset::FromJson(Json::parse(text), name, error);
  // EXPECT does not stop the test, so a clip that fails to parse is reported with the parser's
  // text and a null pointer still goes back to the caller.
  EXPECT_TRUE(c) << error;
  return c;
}

// Plain pointers to objects made through the harness. They hold only while the harness and those
// objects live; destroying the bone leaves `bone` dangling.
struct Prop {
  GameObject* go;
  Transform* bone;
  Animation* anim;
};

// The clips move x at different speeds, 1, 10 and -4 units a second, so the value of x shows which
// clip posed the bone.
Prop MakeProp(test::Harness& h) {
  auto& go = h.Create("Worm");
  auto& bone = h.Create("bone", &go);
  auto* a = go.AddComponent<Animation>();
  // Off, so nothing plays until a test calls Play.
  a->playAutomatically = false;
  a->AddClip(Slide("Idle", 1, 1, true));
  a->AddClip(Slide("Move", 1, 10, true));
  a->AddClip(Slide("Dead", 0.5f, -2, false, R"([{"time": 0.5, "function": "Hit"}])"));
  return {&go, bone.transform(), a};
}

float X(const Prop& p) { return p.bone->localPosition().x; }

}  // namespace

TEST(ClipPlayer, PlaysLoopsAndStopsByName) {
  test::Harness h;
  Prop p = MakeProp(h);
  ASSERT_TRUE(p.anim->Play("Idle"));
  h.Frames(25);  // 0.5 s
  EXPECT_NEAR(X(p), 0.5f, 1e-3f);
  EXPECT_TRUE(p.anim->IsPlaying("Idle"));
  // 60 frames of 0.02 s make 1.2 s, which wraps to 0.2 s in the one-second clip.
  h.Frames(35);  // 1.2 s: looped
  EXPECT_NEAR(X(p), 0.2f, 1e-3f);
  // Playing what plays already does not rewind it; another clip stops it.
  p.anim->Play("Idle");
  // 1.22 s in total wraps to 0.22; a rewind would have given 0.02.
  h.Frames(1);
  EXPECT_NEAR(X(p), 0.22f, 1e-3f);
  p.anim->Play("Move");
  EXPECT_FALSE(p.anim->IsPlaying("Idle"));
  // Move starts from its own beginning: 0.1 s at 10 units a second is 1.0.
  h.Frames(5);
  EXPECT_NEAR(X(p), 1.0f, 1e-3f);
  p.anim->Stop();
  EXPECT_FALSE(p.anim->isPlaying());
  h.Frames(5);
  EXPECT_NEAR(X(p), 1.0f, 1e-3f) << "a stopped player leaves the pose alone";
}

TEST(ClipPlayer, OnceEndsAtTheLastPoseAndFiresItsEvent) {
  test::Harness h;
  Prop p = MakeProp(h);
  auto* sink = p.go->AddComponent<animtest::EventSink>();
  p.anim->Play("Dead");
  // 0.48 s, just before the event at 0.5 s. The next two frames step past the end to 0.52 s, and
  // an event lying exactly on the end must still fire.
  h.Frames(24);
  EXPECT_TRUE(sink->calls.empty());
  h.Frames(2);
  EXPECT_EQ(sink->calls, std::vector<std::string>{"Hit"});
  EXPECT_FALSE(p.anim->isPlaying());
  EXPECT_NEAR(X(p), -2.0f, 1e-4f);
  h.Frames(50);
  EXPECT_EQ(sink->calls.size(), 1u);
  EXPECT_NEAR(X(p), -2.0f, 1e-4f);
  // Held for good when asked to.
  p.anim->GetState("Dead")->wrapMode = WrapMode::ClampForever;
  p.anim->Play("Dead");
  // 2 s, four times the clip's length: with ClampForever the state still counts as playing, where
  // Once had ended.
  h.Frames(100);
  EXPECT_TRUE(p.anim->IsPlaying("Dead"));
  EXPECT_NEAR(X(p), -2.0f, 1e-4f);
}

TEST(ClipPlayer, CrossFadeShiftsTheWeightOverItsLength) {
  test::Harness h;
  Prop p = MakeProp(h);
  p.anim->Play("Idle");
  // Gives Idle a lead of one frame, so the two clips stand at different times during the fade.
  h.Frames(1);
  p.anim->CrossFade("Move", 0.2f);
  h.Frames(5);  // halfway through the fade
  AnimationState* idle = p.anim->GetState("Idle");
  AnimationState* move = p.anim->GetState("Move");
  EXPECT_NEAR(idle->weight, 0.5f, 1e-3f);
  EXPECT_NEAR(move->weight, 0.5f, 1e-3f);
  // Idle at 0.12 s holds x 0.12, Move at 0.1 s holds 1.0: an even mix.
  EXPECT_NEAR(X(p), 0.5f * 0.12f + 0.5f * 1.0f, 1e-3f);
  // Ten frames complete the 0.2 s fade, and the clip faded out stops by itself.
  h.Frames(5);
  EXPECT_FALSE(p.anim->IsPlaying("Idle"));
  EXPECT_NEAR(move->weight, 1.0f, 1e-6f);
}

TEST(ClipPlayer, UnknownClipsLogAndADestroyedBoneIsSkipped) {
  test::Harness h;
  Prop p = MakeProp(h);
  EXPECT_FALSE(p.anim->Play("Fly"));
  EXPECT_TRUE(h.log().Contains("Play of 'Fly', a clip it does not have", LogLevel::Warning));
  EXPECT_EQ(p.anim->GetState("Fly"), nullptr);
  p.anim->Play("Move");
  h.Frames(2);
  // From here p.bone dangles, so X(p) must not be called again.
  DestroyImmediate(p.bone->gameObject());
  h.Frames(5);  // nothing to pose, nothing read
  EXPECT_TRUE(p.anim->IsPlaying("Move"));
}

TEST(ClipPlayer, SceneDataNamesTheDefaultClipWhichPlaysAtStart) {
  test::Harness h;
  // Registered before the load, because the scene data refers to the clip by this name.
  anim::ClipAsset::Register("Tests/Spin", Slide("Tests/Spin", 2, 2, true));
  Json file = Json::parse(R"({"objects": [
    {"id": 1, "name": "Fan", "components": [{"type": "Animation", "fields": {"clip": "Tests/Spin"}}]},
    {"id": 2, "name": "bone", "parent": 1},
    {"id": 3, "name": "Broken", "components": [{"type": "Animation", "fields": {"clip": "Tests/NoSuchClip"}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  // Three objects but two roots, as the bone is a child of the fan. ASSERT guards the indexing
  // below.
  ASSERT_EQ(roots.size(), 2u);
  auto* a = roots[0]->GetComponent<Animation>();
  h.Frames(10);  // started before its first frame: 0.2 s in
  EXPECT_TRUE(a->IsPlaying("Tests/Spin"));
  EXPECT_NEAR(roots[0]->transform()->Find("bone")->localPosition().x, 0.2f, 1e-3f);
  // A missing clip logs an error, yet its object and component still load and simply play nothing.
  EXPECT_TRUE(h.log().Contains("Tests/NoSuchClip", LogLevel::Error));
  EXPECT_FALSE(roots[1]->GetComponent<Animation>()->isPlaying());
}

// ---------------------------------------------------------------- clip information

namespace {
// With thresholds 0 and 1, x is directly the weight of P1: 0.75 gives P1 0.75 and P0 0.25.
const char* kClips = R"({
  "parameters": [{"name":"x","type":"float"}, {"name":"go","type":"trigger"}],
  "clips": {"P0": {"length": 0.5}, "P1": {"length": 2}, "Out": {"length": 1.5}},
  "layers": [{"name": "Base", "states": [
    {"name": "Line", "blendTree": {"type": "1D", "parameter": "x", "children": [
      {"clip": "P0", "threshold": 0}, {"clip": "P1", "threshold": 1}]},
     "transitions": [{"to": "Exit", "duration": 0.5, "conditions": [{"parameter": "go"}]}]},
    {"name": "Exit", "clip": "Out"},
    {"name": "Empty"}]}]
})";
}  // namespace

TEST(ClipInformation, ClipsOfTheStatesWithTheirWeightsAndTheControllersList) {
  test::Harness h;
  Animator& a = animtest::MakeAnimator(h, kClips);
  a.SetFloat("x", 0.75f);
  h.Frames(1);
  auto info = a.GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[0].clip->name, "P1");  // heaviest first
  EXPECT_NEAR(info[0].weight, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(info[0].clip->length, 2.0f);
  EXPECT_EQ(info[1].clip->name, "P0");
  EXPECT_TRUE(a.GetNextAnimatorClipInfo(0).empty());

  a.SetTrigger("go");
  // 0.04 s is well inside the transition, so both states are still live.
  h.Frames(2);
  ASSERT_TRUE(a.IsInTransition(0));
  auto next = a.GetNextAnimatorClipInfo(0);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].clip->name, "Out");
  // The weight is the clip's share within its own state, not scaled by how far the transition has
  // come.
  EXPECT_FLOAT_EQ(next[0].weight, 1.0f);

  a.Play("Empty");
  h.Frames(1);
  EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(0), 0) << "a state without a clip lists none";
  EXPECT_TRUE(a.GetCurrentAnimatorClipInfo(3).empty()) << "no such layer";

  std::vector<std::string> names;
  // The current state is Empty by now, so this list comes from the controller and not from what
  // plays.
  for (auto& c : a.runtimeAnimatorController()->animationClips()) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "Out"}));
}

TEST(ClipInformation, InfoKeepsItsClipAfterTheControllerIsSwapped) {
  test::Harness h;
  Animator& a = animtest::MakeAnimator(h, kClips);
  h.Frames(1);
  // x is left unset here, which puts P0 at the front.
  auto info = a.GetCurrentAnimatorClipInfo(0);
  ASSERT_FALSE(info.empty());
  // The entry taken earlier must keep its clip alive by itself, since the animator no longer has a
  // controller.
  a.SetController(nullptr);
  EXPECT_EQ(info[0].clip->name, "P0");
  EXPECT_TRUE(a.GetCurrentAnimatorClipInfo(0).empty());
}
