/*
 * Builds a model tree and a subject tree in the harness scene, copies the model's local transforms
 * onto the subject, and reads the subject back. The subject's starting x values are negative, so
 * an untouched child can't be mistaken for a copied one. Children are created in the order of
 * their index, and the trees differ from index 1 on.
 */
#include "Game/GlobalComponent/Utils.h"

#include <gtest/gtest.h>

#include "eng/core/Engine.h"
#include "eng/test/Harness.h"

using Game::GlobalComponent::Utils;

namespace {

eng::Transform* Child(eng::test::Harness& h, eng::GameObject& parent, const std::string& name, float x) {
  eng::GameObject& go = h.Create(name, &parent);
  go.transform()->SetLocalPosition({x, 0, 0});
  return go.transform();
}

TEST(UtilsTest, CopyTransformsMatchesChildrenByIndexThenByName) {
  eng::test::Harness h;
  eng::GameObject& model = h.Create("Doors");
  model.transform()->SetLocalPosition({1, 2, 3});
  model.transform()->SetLocalRotation(eng::Quaternion::Euler(0, 30, 0));
  model.transform()->SetLocalScale({2, 2, 2});
  eng::Transform* left = Child(h, model, "Left", 10);
  Child(h, model, "Right", 20);
  Child(h, model, "Boot", 30);
  // A grandchild on both sides shows that the copy goes down the tree; its x of 11 must arrive at
  // the subject's Handle.
  Child(h, *left->gameObject(), "Handle", 11);

  eng::GameObject& subject = h.Create("Doors");
  eng::Transform* sLeft = Child(h, subject, "Left", -1);   // same index, same name
  eng::Transform* sHood = Child(h, subject, "Hood", -2);   // index 1 differs: "Right" is looked up by name
  eng::Transform* sRight = Child(h, subject, "Right", -3);
  eng::Transform* sHandle = Child(h, *sLeft->gameObject(), "Handle", -4);
  // No "Boot" on the subject: skipped.

  Utils::CopyTransforms(model.transform(), subject.transform());

  EXPECT_EQ(subject.transform()->localPosition(), eng::Vector3(1, 2, 3));
  EXPECT_EQ(subject.transform()->localRotation(), eng::Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(subject.transform()->localScale(), eng::Vector3(2, 2, 2));
  EXPECT_EQ(sLeft->localPosition().x, 10);
  EXPECT_EQ(sRight->localPosition().x, 20);
  EXPECT_EQ(sHood->localPosition().x, -2);
  EXPECT_EQ(sHandle->localPosition().x, 11);
}

}  // namespace
