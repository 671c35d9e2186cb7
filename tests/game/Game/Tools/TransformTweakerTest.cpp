// Copying placement between hierarchies: what is copied, how deep the run goes, and the two refusals.
#include "Game/Tools/TransformTweaker.h"

#include <gtest/gtest.h>

#include "eng/test/Harness.h"

namespace {

using Game::Tools::TransformTweaker;

class TransformTweakerTest : public ::testing::Test {
 protected:
  // root / arm / hand / finger, each child 1 m up from its parent, at x.
  eng::Transform* Chain(const char* root, float x) {
    eng::GameObject* r = &h.Create(root);
    r->transform()->SetPosition({x, 0, 0});
    eng::GameObject* parent = r;
    for (const char* name : {"arm", "hand", "finger"}) {
      parent = &h.Create(name, parent);
      parent->transform()->SetLocalPosition({0, 1, 0});
    }
    return r->transform();
  }
  eng::test::Harness h;
};

TEST_F(TransformTweakerTest, DepthZeroCopiesTheRootAndItsMatchingChildrenOnly) {
  eng::Transform* model = Chain("Model", 0);
  model->Find("arm")->SetLocalPosition({0, 2, 0});
  model->Find("arm/hand")->SetLocalPosition({0, 3, 0});
  eng::Transform* changed = Chain("Changed", 10);
  eng::Transform* extra = h.Create("tail", changed->gameObject()).transform();  // no counterpart in the model
  extra->SetLocalPosition({5, 5, 5});
  TransformTweaker t;
  t.TargetTransform = model;
  t.ChangeableTransform = changed;
  t.recursive = true;
  t.copyLocalValue = true;
  t.copyPosition = true;
  t.Tweak();
  EXPECT_EQ(changed->localPosition(), eng::Vector3(0, 0, 0));
  EXPECT_EQ(changed->Find("arm")->localPosition(), eng::Vector3(0, 2, 0));
  EXPECT_EQ(changed->Find("arm/hand")->localPosition(), eng::Vector3(0, 1, 0));  // too deep
  EXPECT_EQ(extra->localPosition(), eng::Vector3(5, 5, 5));

  // One level more reaches the hand; world values copy world positions.
  t.howDeep = 1;
  t.copyLocalValue = false;
  t.Tweak();
  EXPECT_EQ(changed->Find("arm/hand")->position(), model->Find("arm/hand")->position());
  EXPECT_EQ(t.counterDepth, 2);
}

TEST_F(TransformTweakerTest, WithoutBothTransformsOrAnythingToCopyItWarnsAndDoesNothing) {
  eng::Transform* model = Chain("Model", 0);
  eng::Transform* changed = Chain("Changed", 10);
  TransformTweaker t;
  t.TargetTransform = model;
  t.copyPosition = true;
  t.Tweak();
  EXPECT_TRUE(h.log().Contains("Not set target transform or changable transform"));
  t.ChangeableTransform = changed;
  t.copyPosition = false;
  t.Tweak();
  EXPECT_TRUE(h.log().Contains("At least one option should be selected in 'what to copy'"));
  EXPECT_EQ(changed->position(), eng::Vector3(10, 0, 0));
}

}  // namespace
