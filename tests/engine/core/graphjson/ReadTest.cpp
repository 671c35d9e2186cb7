// The reader: tolerance the data assets rely on, typed reading rules, and bad input of every kind.
#include <gtest/gtest.h>

#include <cmath>

#include "GraphTypes.h"

namespace {

using namespace gjtest;

// Feeds texts to the graph reader and checks the value, type or failure that comes back. Two
// helpers serve most tests: ReadAs returns the raw result for tests that look at kinds, nodes or
// status, while ReadInto goes on to turn the value into a C++ object and reports any failure on
// the way. Tests that use tags of the sample types call RegisterTypes first, since a tag is looked
// up by name. Failures come in two sorts, text that is not JSON and JSON that does not fit the
// wanted type.
gj::ReadResult ReadAs(std::string_view text, const gj::Type& type) { return gj::Read(text, type); }

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a failed read
// the test is marked as failed and goes on with whatever out holds, at first a default T.
template <class T>
T ReadInto(std::string_view text) {
  gj::ReadResult r = gj::Read(text, gj::TypeOf<T>());
  EXPECT_TRUE(r.ok()) << text << ": " << r.error;
  T out{};
  EXPECT_TRUE(gj::FromValue(r.value, out)) << text;
  return out;
}

TEST(GraphRead, TaggedScalarsComeBackWithTheirTypes) {
  struct Case {
    const char* text;
    gj::Kind kind;
  };
  // Each text is read under the universal type, so the tag alone decides the kind.
  const Case cases[] = {
      {R"({"$content":1500,"$type":"System.Int32"})", gj::Kind::Int32},
      {R"({"$content":42,"$type":"System.Int64"})", gj::Kind::Int64},
      {R"({"$content":1.0,"$type":"System.Single"})", gj::Kind::Single},
      {R"({"$content":0.5,"$type":"System.Double"})", gj::Kind::Double},
      {R"({"$content":true,"$type":"System.Boolean"})", gj::Kind::Boolean},
      {R"({"$content":"abc","$type":"System.String"})", gj::Kind::String},
      {R"({"$content":"x","$type":"System.Char"})", gj::Kind::Char},
  };
  for (const Case& c : cases) {
    gj::ReadResult r = ReadAs(c.text, gj::ObjectType());
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_EQ(r.value.type()->kind, c.kind) << c.text;
    // Writing gives back the very same text, which also pins the order of the entries and the form
    // of numbers such as 1.0.
    EXPECT_EQ(gj::Write(r.value, gj::ObjectType()), c.text);
  }
}

TEST(GraphRead, TolerantOfCommentsTrailingTextAndWhiteSpace) {
  // Reading stops after the first complete value, so "[1,2]garbage{" gives 1 and 2 and the rest is
  // not looked at.
  const char* texts[] = {
      " [1, 2] ",
      "// first\n[1,/* inline */2]",
      "/* a */ [ 1 , 2 ] // tail",
      "[1,2] [3]",
      "[1,2]garbage{",
      "\t\r\n[1,\n2]\n",
  };
  for (const char* text : texts) EXPECT_EQ(ReadInto<std::vector<int>>(text), (std::vector<int>{1, 2})) << text;
}

TEST(GraphRead, NumbersCrossBetweenIntegralAndFloating) {
  EXPECT_EQ(ReadInto<float>("3"), 3.0f);
  EXPECT_EQ(ReadInto<double>("-7"), -7.0);
  // Floating to integral rounds half to even.
  EXPECT_EQ(ReadInto<int>("2.5"), 2);
  // 2.5 and 3.5 lie halfway between integers and go to the even one: 2 and 4. Plain rounding up
  // would give 3 for the first.
  EXPECT_EQ(ReadInto<int>("3.5"), 4);
  EXPECT_EQ(ReadInto<int>("-2.5"), -2);
  // An exponent makes the number floating, and 1000.0 then converts to the integer.
  EXPECT_EQ(ReadInto<int>("1E+3"), 1000);
  EXPECT_TRUE(std::isnan(ReadInto<double>("NaN")));
  EXPECT_EQ(ReadInto<double>("-Infinity"), -HUGE_VAL);
  // The digits without the sign are one more than INT64_MAX, so the sign has to be taken into
  // account before the range is checked.
  EXPECT_EQ(ReadInto<int64_t>("-9223372036854775808"), INT64_MIN);
  // Above INT64_MAX but still within 64 bits: unsigned targets get the full range.
  EXPECT_EQ(ReadInto<uint64_t>("18446744073709551615"), UINT64_MAX);
  // Untyped, a number with ".", "e" or "E" is a double; any other a 64-bit integer.
  EXPECT_EQ(ReadAs("5", gj::ObjectType()).value.type()->kind, gj::Kind::Int64);
  EXPECT_EQ(ReadAs("5.0", gj::ObjectType()).value.type()->kind, gj::Kind::Double);
  EXPECT_EQ(ReadAs("5e0", gj::ObjectType()).value.type()->kind, gj::Kind::Double);
  // Out of the declared width: the value cannot be read.
  EXPECT_EQ(ReadAs("300", gj::Builtin(gj::Kind::Byte)).status, gj::ReadStatus::Unreadable);
  // One more than the largest Int32. The text is a proper number, so the status is Unreadable and
  // not NotJson.
  EXPECT_EQ(ReadAs("2147483648", gj::Builtin(gj::Kind::Int32)).status, gj::ReadStatus::Unreadable);
  EXPECT_EQ(ReadAs("NaN", gj::Builtin(gj::Kind::Int32)).status, gj::ReadStatus::Unreadable);
}

TEST(GraphRead, StringsTakeTheWritersEscapesAndTheSlashAndAnyHexCase) {
  // The text has the same character with upper and lower case hex digits. The expected value adds
  // the zero character separately, as a zero inside a literal would end the string built from it.
  EXPECT_EQ(ReadInto<std::string>(R"("a\/b\u4E2D\u4e2d\0\a\b\t\n\f\r\"\\")"),
            std::string("a/b中中") + '\0' + "\a\b\t\n\f\r\"\\");
  // A lone surrogate survives a round of writing and reading.
  std::string lone = ReadInto<std::string>(R"("\ud800x")");
  // 0xD800 is half of a surrogate pair and has no valid UTF-8 form, yet it must come out again as
  // the same escape.
  EXPECT_EQ(gj::Write(gj::Value::String(lone), gj::Builtin(gj::Kind::String)), R"("\ud800x")");
  // Bytes that are not UTF-8 read as U+FFFD.
  EXPECT_EQ(ReadInto<std::string>("\"a\xff" "b\""), "a\xEF\xBF\xBD" "b");
  // Raw control characters inside a string are taken as they are.
  EXPECT_EQ(ReadInto<std::string>("\"\x0b\t\""), "\x0b\t");
}

TEST(GraphRead, EnumerationsByNameOrNumber) {
  EXPECT_EQ(ReadInto<Mood>(R"("Angry")"), Mood::Angry);
  // The number is the enumerator's value, not its position: Sleepy is the third name but has the
  // value 5.
  EXPECT_EQ(ReadInto<Mood>("5"), Mood::Sleepy);
  // Access is described with Flags, so names separated by commas are combined: 1 | 4 = 5.
  EXPECT_EQ(ReadInto<Access>(R"("Read, Exec")"), static_cast<Access>(5));
  EXPECT_EQ(ReadAs(R"("Furious")", gj::TypeOf<Mood>()).status, gj::ReadStatus::Unreadable);
  // One unknown name spoils the whole list, even next to a known one.
  EXPECT_EQ(ReadAs(R"("Calm,Furious")", gj::TypeOf<Mood>()).status, gj::ReadStatus::Unreadable);
  EXPECT_EQ(ReadAs(R"({"$content":"Falling","$type":"Tests.Mood"})", gj::ObjectType()).status,
            gj::ReadStatus::Unreadable);
}

TEST(GraphRead, RecordsMatchEntriesByName) {
  // A missing member keeps the value a new record has; an entry without a member is ignored; a member
  // whose entry cannot be read keeps its value and reading goes on.
  Square sq = ReadInto<Square>(R"({"Sides":"four","Extra":[1,{"x":2}],"Side":4,"Corner":{"y":2}})");
  // Side follows the unreadable "four" and the unknown Extra in the text, so its value shows that
  // reading went on past both.
  EXPECT_EQ(sq.Side, 4.0f);
  // "four" is not a number, so the member keeps its initial 0.
  EXPECT_EQ(sq.Sides, 0);
  EXPECT_EQ(sq.Name, "shape");
  // The nested record follows the same rule: only y is given, x and z stay as a new Point has
  // them.
  EXPECT_EQ(sq.Corner.y, 2.0f);
  // The last of two entries of one name wins.
  EXPECT_EQ(ReadInto<Shape>(R"({"Sides":1,"Sides":2})").Sides, 2);
}

TEST(GraphRead, TagsBuildTheNamedTypeWhereTheDeclaredTypeCanHoldIt) {
  // Without this the names Tests.Square and Tests.Point might not be known yet when the tags are
  // read.
  gjtest::RegisterTypes();
  Holder h = ReadInto<Holder>(R"({"Main":{"Side":3,"$type":"Tests.Square"},"Other":{"x":1,"$type":"Tests.Point"}})");
  // Main is declared as a pointer to Shape; the cast succeeds only if the tag made a real Square.
  auto* square = dynamic_cast<Square*>(h.Main.get());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->Side, 3.0f);
  // A Point cannot stand where a Shape is declared: the tag is ignored and a Shape is built.
  ASSERT_NE(h.Other, nullptr);
  // Shape has a virtual destructor, so typeid looks at the object itself and would tell a derived
  // type from a plain Shape.
  EXPECT_EQ(typeid(*h.Other), typeid(Shape));

  // Tags of generic and array types name their arguments.
  gj::ReadResult r = ReadAs(R"({"$content":[[1,2]],"$type":"System.Collections.Generic.List`1[[System.Int32[], mscorlib]]"})",
                            gj::ObjectType());
  ASSERT_TRUE(r.ok()) << r.error;
  // Addresses are compared: the same list type is one Type object, whether reached from a tag or
  // from ListOf.
  EXPECT_EQ(r.value.type(), &gj::ListOf(gj::ArrayOf(gj::Builtin(gj::Kind::Int32))));
}

TEST(GraphRead, UntaggedValuesUnderTheUniversalTypeKeepJsonsShape) {
  gj::ReadResult r = ReadAs(R"({"Default":{"FOV":["Range",60,10,90]},"Transitions":{"Default":0.25}})", gj::ObjectType());
  ASSERT_TRUE(r.ok()) << r.error;
  // A JSON object without a tag becomes a dictionary from strings to the universal type, and an
  // untagged array a list of the universal type, at each level.
  EXPECT_EQ(r.value.type(), &gj::DictionaryOf(gj::Builtin(gj::Kind::String), gj::ObjectType()));
  gj::Value fov = r.value.Find(gj::Value::String("Default")).Find(gj::Value::String("FOV"));
  ASSERT_EQ(fov.type(), &gj::ListOf(gj::ObjectType()));
  EXPECT_EQ(fov.Item(0).AsString(), "Range");
  EXPECT_EQ(fov.Item(1).AsInt(), 60);
}

TEST(GraphRead, DictionariesFromObjectsAndFromPairs) {
  using Table = gj::Dictionary<int, std::string>;
  EXPECT_EQ(ReadInto<Table>(R"([{"Key":12,"Value":"a"},{"Key":3,"Value":"b"}])"), (Table{{12, "a"}, {3, "b"}}));
  // The entry names are strings and are converted to the key type, "12" to 12, while "$id" is
  // passed over and not tried as a number.
  EXPECT_EQ(ReadInto<Table>(R"({"12":"a","$id":"0","3":"b"})"), (Table{{12, "a"}, {3, "b"}}));
  using Named = gj::Dictionary<std::string, bool>;
  // Reserved names are not entries; a repeated key keeps its place and takes the last value.
  EXPECT_EQ(ReadInto<Named>(R"({"b":true,"$version":1,"a":false,"b":false})"), (Named{{"b", false}, {"a", false}}));
  // A pair needs a key that is not null and, as the next line shows, both of its entries;
  // otherwise the whole dictionary fails.
  EXPECT_EQ(ReadAs(R"([{"Key":null,"Value":true}])", gj::TypeOf<Named>()).status, gj::ReadStatus::Unreadable);
  EXPECT_EQ(ReadAs(R"([{"Key":"a"}])", gj::TypeOf<Named>()).status, gj::ReadStatus::Unreadable);
}

TEST(GraphRead, ReferencesShareOneObjectAndMayCloseCycles) {
  gjtest::RegisterTypes();
  Holder h = ReadInto<Holder>(
      R"({"Main":{"Sides":3,"$id":"1"},"Other":{"$ref":"1"},"All":[{"$ref":"1"},{"Name":"x","$id":"2"},{"$ref":"2"}]})");
  ASSERT_NE(h.Main, nullptr);
  // The pointers themselves are equal: a reference gives the same object, not a copy with equal
  // members.
  EXPECT_EQ(h.Main.get(), h.Other.get());
  ASSERT_EQ(h.All.size(), 3u);
  EXPECT_EQ(h.All[0].get(), h.Main.get());
  EXPECT_EQ(h.All[1].get(), h.All[2].get());

  // A cycle of values read without C++ types: freed with the last outside value (the leak checker
  // watches this test).
  gj::ReadResult r = ReadAs(R"({"Next":{"Next":{"$ref":"0"},"$type":"Tests.Link"},"$type":"Tests.Link","$id":"0"})",
                            gj::ObjectType());
  ASSERT_TRUE(r.ok()) << r.error;
  gj::Value next = r.value.Member("Next");
  // Follows the cycle: the outer link leads to the inner one, whose Next is the outer link again.
  // The "$id" stands last in the text, so the inner reference is met before the id it names.
  EXPECT_EQ(next.Member("Next").node(), r.value.node());
}

TEST(GraphRead, ReferencesMayComeBeforeTheirIds) {
  gjtest::RegisterTypes();
  // In arrays, record members and dictionary values alike.
  Holder h = ReadInto<Holder>(
      R"({"Main":{"$ref":"2"},"Other":{"$ref":"1"},"All":[{"$ref":"1"},{"Name":"x","$id":"1"},{"Sides":4,"$id":"2"}]})");
  ASSERT_EQ(h.All.size(), 3u);
  ASSERT_NE(h.All[1], nullptr);
  // Element 0 is only a reference to id 1, which element 1 defines later; both must end up as one
  // object.
  EXPECT_EQ(h.All[0].get(), h.All[1].get());
  EXPECT_EQ(h.Other.get(), h.All[1].get());
  EXPECT_EQ(h.Main.get(), h.All[2].get());
  // Main was met first but defined last, as id 2. Its 4 sides show that it points to the finished
  // object.
  EXPECT_EQ(h.Main->Sides, 4);

  // "$content" lets a plain array carry an id, so the entry "a" can share the list that "b"
  // defines.
  gj::ReadResult table = ReadAs(R"({"a":{"$ref":"0"},"b":{"$content":[1],"$id":"0"}})", gj::ObjectType());
  ASSERT_TRUE(table.ok()) << table.error;
  EXPECT_EQ(table.value.Item(0).node(), table.value.Item(1).node());

  // A cycle whose first element is only a reference.
  gj::ReadResult r = ReadAs(R"([{"$ref":"0"},{"Next":{"Next":{"$ref":"0"},"$type":"Tests.Link"},"$type":"Tests.Link","$id":"0"}])",
                            gj::ObjectType());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.Item(0).node(), r.value.Item(1).node());
  // Two references to id 0 wait for the same object, one outside the cycle and one inside it, and
  // both must be filled in.
  EXPECT_EQ(r.value.Item(1).Member("Next").Member("Next").node(), r.value.Item(1).node());

  // A later object of the wrong kind: a record member keeps its value, an array element fails the text.
  Holder kept = ReadInto<Holder>(R"({"Main":{"$ref":"0"},"Anything":{"$content":[],"$id":"0"}})");
  // Id 0 turns out to be a list, which cannot stand where a Shape is declared. The read still
  // succeeds and Main stays null.
  EXPECT_EQ(kept.Main, nullptr);
  // The same mismatch inside an array fails: an element has no earlier value to keep, unlike a
  // record member.
  EXPECT_EQ(ReadAs(R"({"All":[{"$ref":"0"}],"Anything":{"$content":[],"$id":"0"}})", gj::TypeOf<Holder>()).status,
            gj::ReadStatus::Unreadable);
}

// One faulty text with the status it must give. NotJson is for text that breaks the syntax,
// Unreadable for sound JSON that cannot become the wanted value.
struct BadCase {
  const char* name;
  std::string text;
  gj::ReadStatus status;
  const char* error;  // a fragment of the reason
  // Reads the text as a Holder instead of under the universal type, for faults that depend on a
  // declared member or on the expected type.
  bool asHolder = false;
};

// Nested(2) gives "[[]]": arrays within arrays, the innermost empty.
std::string Nested(int levels) { return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']'); }

TEST(GraphRead, BadInputGivesAReasonAndNeverAValue) {
  // Depth is tested twice because it can fail in two ways: 300 arrays stop the parsing of the
  // text, while 65 inside a tagged object parse but are too deep for building values.
  const BadCase cases[] = {
      {"empty", "", gj::ReadStatus::NotJson, "empty text"},
      {"only space and comments", " // nothing\n /* */ ", gj::ReadStatus::NotJson, "empty text"},
      {"unterminated comment", "/* [1]", gj::ReadStatus::NotJson, "unterminated comment"},
      {"truncated object", R"({"$content":15)", gj::ReadStatus::NotJson, "end of text"},
      {"truncated string", R"({"$content":"ab)", gj::ReadStatus::NotJson, "unterminated string"},
      {"truncated escape", R"("\u12)", gj::ReadStatus::NotJson, "invalid escape"},
      {"invalid escape", R"("\x41")", gj::ReadStatus::NotJson, "invalid escape"},
      {"vertical tab escape", R"("\v")", gj::ReadStatus::NotJson, "invalid escape"},
      {"integer beyond 64 bits", "18446744073709551616", gj::ReadStatus::NotJson, "out of range"},
      {"double beyond range", "1e400", gj::ReadStatus::NotJson, "out of range"},
      {"lone minus", "-", gj::ReadStatus::NotJson, "malformed number"},
      {"two points", "[1.2.3]", gj::ReadStatus::NotJson, "malformed number"},
      {"trailing comma", "[1,]", gj::ReadStatus::NotJson, "unexpected character"},
      {"bare word", "[yes]", gj::ReadStatus::NotJson, "unexpected character"},
      {"unquoted name", "{a:1}", gj::ReadStatus::NotJson, "member name"},
      {"nested too deep", Nested(300), gj::ReadStatus::NotJson, "nested deeper"},
      {"values nested too deep", R"({"$content":)" + Nested(65) + R"(,"$type":"System.Object"})",
       gj::ReadStatus::Unreadable, "nested deeper"},
      {"reference to no id", R"({"Main":{"$ref":"9"}})", gj::ReadStatus::Unreadable, "\"$ref\" to id 9", true},
      {"reference to no id later", R"([{"$ref":"0"},{"Sides":1,"$id":"1","$type":"Tests.Shape"}])",
       gj::ReadStatus::Unreadable, "no \"$id\" defines"},
      {"a reference as the whole text", R"({"$ref":"0"})", gj::ReadStatus::Unreadable, "not inside"},
      {"a key referring forward", R"({"$content":[{"Key":{"$ref":"0"},"Value":1}],"$type":"System.Collections.Generic.Dictionary`2[[System.Object, mscorlib],[System.Object, mscorlib]]"})",
       gj::ReadStatus::Unreadable, "key"},
      {"unknown type", R"({"Main":{"$type":"Game.Nothing"}})", gj::ReadStatus::Unreadable, "Game.Nothing", true},
      {"unknown generic argument", R"({"$content":[],"$type":"System.Collections.Generic.List`1[[Nope, x]]"})",
       gj::ReadStatus::Unreadable, "no known type"},
      {"id given twice", R"([{"$id":"0","$type":"Tests.Shape"},{"$id":"0","$type":"Tests.Shape"}])",
       gj::ReadStatus::Unreadable, "given twice"},
      {"wrong kind at the top", R"("text")", gj::ReadStatus::Unreadable, "expected an object for Tests.Holder", true},
  };
  for (const BadCase& c : cases) {
    // A null text cannot be told from a failure by its value, so the status and the reason are
    // checked as well as the empty value.
    gj::ReadResult r = gj::Read(c.text, c.asHolder ? gj::TypeOf<Holder>() : gj::ObjectType());
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.error;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    EXPECT_TRUE(r.value.IsNull()) << c.name;
  }
}

TEST(GraphRead, EveryTruncationOfAGoodTextFailsCleanly) {
  Holder h;
  h.Main = std::make_shared<Square>();
  // The same object under two members, so the written text also holds an id and a reference to cut
  // through.
  h.Other = h.Main;
  // A character outside ASCII and escaped quotes, so that some cuts fall in the middle of a
  // character or an escape.
  h.Numbers.Set(3, "t\u00e9xt \"q\"");
  h.Anything = gj::ToValue(std::vector<double>{1.5, -2e20});
  std::string text = gj::Write(gj::ToValue(h), gj::ObjectType());
  // Takes each proper prefix, the empty one included. The text is a single object closed by its
  // last brace, so no prefix is complete; a bare number would not do, since 12 cut to 1 still
  // reads.
  for (size_t n = 0; n < text.size(); ++n) {
    gj::ReadResult r = gj::Read(text.substr(0, n), gj::ObjectType());
    EXPECT_FALSE(r.ok()) << n << ": " << text.substr(0, n);
  }
  // The full text must read, or the failures above would prove nothing about the cuts.
  EXPECT_TRUE(gj::Read(text, gj::ObjectType()).ok());
}

TEST(GraphRead, DeepDataAssetsReadWithARaisedLimit) {
  std::string deep = Nested(200);
  // The same text is tried first with the default limit, so the success below is due to the raised
  // limit alone.
  EXPECT_FALSE(gj::Read(deep, gj::ObjectType()).ok());
  gj::ReadOptions options;
  // Above the 200 levels of the text. The limit belongs to this one call, so other reads keep the
  // default.
  options.maxDepth = 256;
  EXPECT_TRUE(gj::Read(deep, gj::ObjectType(), options).ok());
}

}  // namespace
