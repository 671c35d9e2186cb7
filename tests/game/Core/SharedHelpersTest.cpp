/*
 * Small shared helpers are checked against fixed values: child removal, layer masks, component
 * lookup, screen ratios, list indexing and the tag lists. The tests that need live objects build
 * their own harness and step it one frame, since destruction takes effect only at the end of a
 * frame. The rest call the helpers directly. Screen size and density are global, so the test that
 * changes them resets them before and after.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Core/BaseListScriptable.h"
#include "Core/ExtensionMethods.h"
#include "Core/ScreenUtils.h"
#include "Core/SelectiveStringTagsContainer.h"
#include "eng/core/Screen.h"
#include "eng/test/Harness.h"

namespace {

// An empty component, there only to be looked up by type.
class Gadget : public eng::Behaviour {
  ENG_TYPE(Gadget, eng::Behaviour)
};

TEST(ExtensionMethodsTest, DestroyChildrensDetachesAtOnceAndDestroysAtFrameEnd) {
  eng::test::Harness h;
  eng::GameObject& parent = h.Create("List");
  eng::Ref<eng::GameObject> a(&h.Create("A", &parent));
  eng::Ref<eng::GameObject> b(&h.Create("B", &parent));
  // The children leave the parent at once, so a list can be refilled in the same frame, yet the
  // objects live until the frame ends.
  ExtensionMethods::DestroyChildrens(parent.transform());
  EXPECT_EQ(parent.transform()->childCount(), 0);
  EXPECT_TRUE(a);
  h.Frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST(ExtensionMethodsTest, LayerInMaskTakesTheLayerModulo32) {
  struct Case {
    uint32_t mask;
    int layer;
    bool in;
  };
  // Layer 33 wraps to bit 1 and -1 to bit 31, so no layer number shifts out of range.
  const Case cases[] = {{1u << 8, 8, true}, {1u << 8, 9, false}, {1u << 1, 33, true},
                        {1u << 31, -1, true}, {0xFFFFFFFFu, 31, true}, {0, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ExtensionMethods::LayerInMask(eng::LayerMask(c.mask), c.layer), c.in) << c.mask << " " << c.layer;
}

TEST(ExtensionMethodsTest, MyGetComponentIsNullForMissingOrDestroyed) {
  eng::test::Harness h;
  eng::GameObject& with = h.Create("With");
  Gadget* g = with.AddComponent<Gadget>();
  eng::GameObject& without = h.Create("Without");
  EXPECT_EQ(ExtensionMethods::MyGetComponent<Gadget>(&with), g);
  EXPECT_EQ(ExtensionMethods::MyGetComponent<Gadget>(&without), nullptr);
  EXPECT_EQ(ExtensionMethods::MyGetComponent<Gadget>(static_cast<eng::GameObject*>(nullptr)), nullptr);
  // The Ref notices the destruction; the raw pointer g must not be used after this frame.
  eng::Ref<eng::GameObject> ref(&with);
  eng::Destroy(&with);
  h.Frame();
  EXPECT_EQ(ExtensionMethods::MyGetComponent<Gadget>(ref), nullptr);
}

TEST(ScreenUtilsTest, RatiosAgainstTheReferenceScreen) {
  eng::Screen::Reset();
  // The ratio compares sums of width and height: 1280 + 720 against 1920 + 1080.
  EXPECT_NEAR(ScreenUtils::ScaleRatio(), 2000.0f / 3000.0f, 1e-6f);  // headless 1280 x 720
  EXPECT_EQ(ScreenUtils::DpxRatio(), 1.0f);                          // density unknown
  eng::Screen::SetSize(1920, 1080);
  eng::Screen::SetDpi(320);
  EXPECT_EQ(ScreenUtils::ScaleRatio(), 1.0f);
  // 320 dpi against a base of 160 gives 2.
  EXPECT_EQ(ScreenUtils::DpxRatio(), 2.0f);
  eng::Screen::Reset();
}

TEST(BaseListScriptableTest, IndexesItsDetails) {
  struct Icons : BaseListScriptable<int> {};
  Icons list;
  list.m_Details = {4, 5, 6};
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], 5);
  EXPECT_EQ(list.Item(2), 6);
  EXPECT_THROW(list[3], std::out_of_range);
}

TEST(SelectiveStringTest, MarkTypesAndTheAttributeCheck) {
  EXPECT_EQ(SelectiveStringTagsContainer::MarkType,
            (std::vector<std::string>{"None", "Pickup", "Kill", "Enter", "Exit", "Use"}));
  // The address is compared, so Find must return the shared list itself and not a copy.
  EXPECT_EQ(SelectiveStringTagsContainer::Find("MarkType"), &SelectiveStringTagsContainer::MarkType);
  EXPECT_EQ(SelectiveStringTagsContainer::Find("Colors"), nullptr);
  SelectiveStringAttribute markType{"MarkType"};
  EXPECT_TRUE(markType.IsValid("Kill"));
  EXPECT_FALSE(markType.IsValid("kill"));
  EXPECT_FALSE(SelectiveStringAttribute{"Colors"}.IsValid("None"));
}

}  // namespace
