// Records described once: reading, writing and copying all follow from one list of members.
#include <gtest/gtest.h>

#include "eng/test/Harness.h"
#include "eng/ui/Layout.h"
#include "eng/ui/Widgets.h"

using namespace eng;

namespace {

// Loads JSON object trees as templates, copies them with Instantiate and checks that loader and
// copy both follow DescribeFields. Sample gathers the kinds of member under test, and Holder
// carries it once directly and once in a vector, so the same record is checked in both positions.
// The fixture registers Holder before a text can name it, and its harness supplies the engine and
// the log in which errors are counted. One test calls FieldTraits Read directly, with a load
// context of its own.
enum class Mode { A, B, C };

struct Inner {
  int n = 0;
  static void DescribeFields(RecordFields<Inner>& d) { d.Member("n", &Inner::n); }
};

struct Sample {
  float f = 0;
  int i = 0;
  bool b = false;
  std::string s;
  Mode mode = Mode::A;
  Vector3 v;
  // Given in the text as an object id. After loading it points at the template's object, after
  // Instantiate at that object's counterpart in the copy.
  Ref<GameObject> target;
  std::vector<int> list;
  Inner inner;
  // Held by pointer, so a plain member copy would share one Inner between template and copy.
  std::shared_ptr<Inner> owned;
  int state = 0;  // play state: not described, so not copied
  static void DescribeFields(RecordFields<Sample>& d) {
    d.Member("f", &Sample::f)
        .Member("i", &Sample::i)
        .Member("b", &Sample::b)
        .Member("s", &Sample::s)
        .Member("mode", &Sample::mode)
        .Member("v", &Sample::v)
        .Member("target", &Sample::target)
        .Member("list", &Sample::list)
        .Member("inner", &Sample::inner)
        .Member("owned", &Sample::owned);
  }
};

class Holder : public Behaviour {
  ENG_TYPE(Holder, Behaviour)

 public:
  Sample one;
  std::vector<Sample> many;
  static void Reflect(TypeBuilder<Holder>& t) { t.Field("one", &Holder::one).Field("many", &Holder::many); }
};

// Every value differs from the member's default, so a member that was skipped shows up. Mode 2 is
// Mode::C, as enumerators count from 0, and ref 2 is the id that LoadTemplate gives to Target.
const char* kSample = R"({"f": 1.5, "i": 7, "b": true, "s": "seven", "mode": 2, "v": [1, 2, 3], "target": {"ref": 2},
                          "list": [4, 5], "inner": {"n": 9}, "owned": {"n": 11}})";

void ExpectSame(const Sample& copy, const Sample& original, GameObject* target) {
  EXPECT_EQ(copy.f, original.f);
  EXPECT_EQ(copy.i, original.i);
  EXPECT_EQ(copy.b, original.b);
  EXPECT_EQ(copy.s, original.s);
  EXPECT_EQ(copy.mode, original.mode);
  EXPECT_EQ(copy.v, original.v);
  EXPECT_EQ(copy.target.get(), target);
  EXPECT_EQ(copy.list, original.list);
  EXPECT_EQ(copy.inner.n, original.inner.n);
  // Leaves this helper before the dereferences below if either pointer is null; the calling test
  // itself goes on.
  ASSERT_TRUE(copy.owned && original.owned);
  EXPECT_EQ(copy.owned->n, original.owned->n);
  // Compares addresses: the contents are equal but must live in two separate objects.
  EXPECT_NE(copy.owned, original.owned);
}

class RecordFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { TypeRegistry::Register<Holder>(); }

  // Wraps the given settings in a two-object scene and returns its root, or null when nothing was
  // loaded. Target is a child of the root, so Instantiate copies it along and the reference has a
  // counterpart to land on.
  GameObject* LoadTemplate(const std::string& fields) {
    const std::string text = R"({"objects": [{"id": 1, "name": "Holder", "components": [{"type": "Holder", "fields": )" +
                             fields + R"(}]}, {"id": 2, "name": "Target", "parent": 1}]})";
    auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), Json::parse(text), "test");
    return roots.empty() ? nullptr : roots[0];
  }

  test::Harness h;
};

// Every described member reaches the copy, a reference into the copied objects lands on the copy's own
// object, a held record is the copy's own, and what the record does not describe stays behind.
TEST_F(RecordFieldsTest, ACopyKeepsEveryDescribedMemberAndRetargetsItsReferences) {
  GameObject* original = LoadTemplate(std::string(R"({"one": )") + kSample + R"(, "many": [)" + kSample + "," +
                                      kSample + "]}");
  ASSERT_NE(original, nullptr);
  auto* held = original->GetComponent<Holder>();
  ASSERT_EQ(held->one.target.get(), original->transform()->Find("Target")->gameObject());
  // Set after loading, so the 0 expected of the copy further down shows that state was left behind
  // and not merely never set.
  held->one.state = 5;
  GameObject* copy = Instantiate(original);
  auto* copied = copy->GetComponent<Holder>();
  GameObject* copyTarget = copy->transform()->Find("Target")->gameObject();
  {
    SCOPED_TRACE("one");
    ExpectSame(copied->one, held->one, copyTarget);
  }
  ASSERT_EQ(copied->many.size(), 2u);
  for (const Sample& s : copied->many) {
    SCOPED_TRACE("many");
    // Both entries were read from the same text, so the first one serves as the original for
    // either copy.
    ExpectSame(s, held->many[0], copyTarget);
  }
  EXPECT_EQ(copied->one.state, 0);
  // Written out, the record names every described member.
  const Json written = FieldTraits<Sample>::Write(copied->one);
  // Equal counts, with each name found below, also rule out extra keys.
  EXPECT_EQ(written.size(), FieldsOf<Sample>().Names().size());
  for (const std::string& name : FieldsOf<Sample>().Names()) EXPECT_TRUE(written.contains(name)) << name;
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(RecordFieldsTest, UnknownNamesAndWrongKindsAreReportedAndTheRestIsRead) {
  GameObject* original = LoadTemplate(R"({"one": {"f": "fast", "b": 1, "i": 3, "colour": 2, "mode": "B", "inner": [1]}})");
  ASSERT_NE(original, nullptr);
  const Sample& one = original->GetComponent<Holder>()->one;
  EXPECT_EQ(one.i, 3);
  EXPECT_EQ(one.f, 0);
  EXPECT_FALSE(one.b);
  // A is the default: the name "B" is reported and not converted to Mode::B.
  EXPECT_EQ(one.mode, Mode::A);
  EXPECT_EQ(h.log().Count("setting 'f' must be a number"), 1);
  EXPECT_EQ(h.log().Count("setting 'b' must be true or false"), 1);
  EXPECT_EQ(h.log().Count("no setting named 'colour'"), 1);
  EXPECT_EQ(h.log().Count("setting 'mode' enumeration fields are written as numbers"), 1);
  EXPECT_EQ(h.log().Count("setting 'inner' expected an object of named settings"), 1);
}

// Members left out keep their value: a prefab entry given in part keeps the template's other members.
TEST_F(RecordFieldsTest, AnEntryGivenInPartKeepsTheOtherMembers) {
  // Collects errors for the check at the end and drops deferred references, which is enough
  // because the text read here holds none.
  struct Quiet : LoadContext {
    void DeferReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override {}
    void Error(const std::string& message) override { errors.push_back(message); }
    std::vector<std::string> errors;
  } ctx;
  Sample one;
  one.s = "seven";
  one.inner.n = 9;
  // The empty inner object is read into the existing Inner and changes nothing, so n stays 9
  // instead of falling back to 0.
  FieldTraits<Sample>::Read(one, Json::parse(R"({"i": 70, "inner": {}})"), ctx);
  EXPECT_EQ(one.i, 70);
  EXPECT_EQ(one.s, "seven");
  EXPECT_EQ(one.inner.n, 9);
  EXPECT_TRUE(ctx.errors.empty());
}

// The interface's records take the same rules: a layout's padding and a button's colours.
TEST_F(RecordFieldsTest, InterfaceRecordsAreCopiedWhole) {
  const Json file = Json::parse(R"({"objects": [{"id": 1, "name": "Row", "components": [
    {"type": "RectTransform"},
    {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 3, "right": 4, "top": 5, "bottom": 6}}},
    {"type": "Button", "fields": {"colors": {"normalColor": [1, 0, 0, 1], "highlightedColor": [0, 1, 0, 1],
      "pressedColor": [0, 0, 1, 1], "disabledColor": [0.5, 0.5, 0.5, 0.5], "colorMultiplier": 2}}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* copy = Instantiate(roots[0]);
  const RectOffset& pad = copy->GetComponent<HorizontalLayoutGroup>()->padding;
  // Packs the four sides into one number, 3 + 40 + 500 + 6000 = 6543, so a lost or swapped side
  // changes the result.
  EXPECT_EQ(pad.left + pad.right * 10 + pad.top * 100 + pad.bottom * 1000, 6543);
  const ColorBlock& colors = copy->GetComponent<Button>()->colors;
  EXPECT_EQ(colors.pressedColor, Color(0, 0, 1, 1));
  EXPECT_EQ(colors.disabledColor, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(colors.colorMultiplier, 2);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace
