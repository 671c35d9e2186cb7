// The writer's text: numbers, escapes, tags and wrappers, member order, dictionaries, shared objects.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "GraphTypes.h"

namespace {

using namespace gjtest;

template <class T>
std::string Universal(const T& v) {
  return gj::Write(gj::ToValue(v), gj::ObjectType());
}

struct NumberCase {
  const char* name;
  double value;
  const char* text;
};

TEST(GraphWrite, DoubleNumberText) {
  const NumberCase cases[] = {
      {"integral gets .0", 2.0, "2.0"},
      {"negative integral", -3.0, "-3.0"},
      {"half", 0.5, "0.5"},
      {"smallest plain", 0.0001, "0.0001"},
      {"first scientific below", 1.5e-5, "1.5E-05"},
      {"one scientific digit", 1e-5, "1E-05"},
      {"largest plain integer", 123456789012345.0, "123456789012345.0"},
      {"first scientific above", 1e15, "1E+15"},
      {"rounded to 15 digits", 1234567890123456.0, "1.23456789012346E+15"},
      {"third", 1.0 / 3.0, "0.333333333333333"},
      {"widened float", static_cast<double>(0.7f), "0.699999988079071"},
      {"three digit exponent", 1e100, "1E+100"},
      {"largest", DBL_MAX, "1.79769313486232E+308"},
      {"smallest subnormal", 4.9406564584124654e-324, "4.94065645841247E-324"},
      {"zero", 0.0, "0.0"},
      {"negative zero", -0.0, "0.0"},
      {"not a number", std::nan(""), "NaN"},
      {"infinity", HUGE_VAL, "Infinity"},
      {"negative infinity", -HUGE_VAL, "-Infinity"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(gj::FormatDouble(c.value), c.text) << c.name;
}

TEST(GraphWrite, SingleNumberTextRoundsToSevenDigits) {
  struct Case {
    const char* name;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {"one", 1.0f, "1.0"},
      {"tenth", 0.1f, "0.1"},
      {"seven tenths", 0.7f, "0.7"},
      {"eight digits", 16777216.0f, "16777220.0"},
      {"tiny", 1e-10f, "1E-10"},
      {"largest keeps its double", FLT_MAX, "3.40282346638529E+38"},
      {"lowest keeps its double", -FLT_MAX, "-3.40282346638529E+38"},
      {"infinity", std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(gj::FormatSingle(c.value), c.text) << c.name;
}

TEST(GraphWrite, StringEscapeTable) {
  // Each unit alone: the table's escapes, the slash and U+000B as they are, everything above U+007F as
  // \u with lowercase digits (a surrogate pair as two).
  std::string text = "q\" b\\ 0";
  text += '\0';
  text += " a\a b\b t\t n\n v\v f\f r\r / \x7f 中 \xF0\x9F\x98\x80";
  EXPECT_EQ(gj::Write(gj::Value::String(text), gj::Builtin(gj::Kind::String)),
            "\"q\\\" b\\\\ 0\\0 a\\a b\\b t\\t n\\n v\v f\\f r\\r / \x7f \\u4e2d \\ud83d\\ude00\"");
}

TEST(GraphWrite, ScalarsUnderTheUniversalTypeAreWrappedAndTagged) {
  EXPECT_EQ(Universal(1500), R"({"$content":1500,"$type":"System.Int32"})");
  EXPECT_EQ(Universal(int64_t{42}), R"({"$content":42,"$type":"System.Int64"})");
  EXPECT_EQ(Universal(1.0f), R"({"$content":1.0,"$type":"System.Single"})");
  EXPECT_EQ(Universal(1.0), R"({"$content":1.0,"$type":"System.Double"})");
  EXPECT_EQ(Universal(1e15), R"({"$content":1E+15,"$type":"System.Double"})");
  EXPECT_EQ(Universal(char16_t{'x'}), R"({"$content":"x","$type":"System.Char"})");
  EXPECT_EQ(Universal(Mood::Sleepy), R"({"$content":"Sleepy","$type":"Tests.Mood"})");
  EXPECT_EQ(Universal(gj::Value()), "null");
  // Declared with their own type, scalars carry nothing.
  EXPECT_EQ(gj::Write(gj::Value::Int32(7), gj::Builtin(gj::Kind::Int32)), "7");
}

TEST(GraphWrite, EnumerationsByName) {
  // A value without a member has no name and is written as its number; a flag set as the names of
  // every member sharing a bit, in value order.
  EXPECT_EQ(gj::Write(gj::ToValue(static_cast<Mood>(3)), gj::TypeOf<Mood>()), "3");
  EXPECT_EQ(gj::Write(gj::ToValue(static_cast<Access>(5)), gj::TypeOf<Access>()), "\"Read,Exec\"");
  EXPECT_EQ(gj::Write(gj::ToValue(Access::None), gj::TypeOf<Access>()), "\"None\"");
}

TEST(GraphWrite, RecordsListOwnMembersThenTheBasesAndTagWhereTheDeclaredTypeIsOpen) {
  Square sq;
  sq.Name = "sq";
  sq.Sides = 4;
  sq.Side = 2.5f;
  // The struct member is closed, so its record carries no tag; the top value under the universal type does.
  EXPECT_EQ(Universal(sq),
            R"({"Side":2.5,"Corner":{"x":0.0,"y":0.0,"z":0.0},"Name":"sq","Sides":4,"$type":"Tests.Square"})");

  auto link = std::make_shared<Link>();
  link->Body = std::make_shared<Square>();
  auto plain = std::make_shared<Link>();
  plain->Body = std::make_shared<Shape>();
  // Declared Shape holding a Square: tagged; holding a Shape: not; declared type itself at the top: not.
  EXPECT_EQ(gj::Write(gj::ToValue(link), gj::TypeOf<Link>()),
            R"({"Next":null,"Body":{"Side":1.0,"Corner":{"x":0.0,"y":0.0,"z":0.0},"Name":"shape","Sides":0,)"
            R"("$type":"Tests.Square"},"Weight":7})");
  EXPECT_EQ(gj::Write(gj::ToValue(plain), gj::TypeOf<Link>()), R"({"Next":null,"Body":{"Name":"shape","Sides":0},"Weight":7})");
  EXPECT_EQ(Universal(Outer::Inner{}), R"({"Depth":3,"$type":"Tests.Outer+Inner"})");
}

TEST(GraphWrite, DictionariesAsObjectsOrPairs) {
  const std::string mscorlib = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  gj::Dictionary<std::string, bool> named{{"abc", true}};
  EXPECT_EQ(Universal(named), "{\"abc\":true,\"$type\":\"System.Collections.Generic.Dictionary`2[[System.String, " +
                                  mscorlib + "],[System.Boolean, " + mscorlib + "]]\"}");
  EXPECT_EQ(Universal(gj::Dictionary<std::string, bool>{}),
            "{\"$type\":\"System.Collections.Generic.Dictionary`2[[System.String, " + mscorlib +
                "],[System.Boolean, " + mscorlib + "]]\"}");
  gj::Dictionary<int, int> numbered{{12, 30}};
  EXPECT_EQ(Universal(numbered), "{\"$content\":[{\"Key\":12,\"Value\":30}],\"$type\":\"System.Collections.Generic."
                                 "Dictionary`2[[System.Int32, " +
                                     mscorlib + "],[System.Int32, " + mscorlib + "]]\"}");
  EXPECT_EQ(Universal(gj::List<std::string>{}),
            "{\"$content\":[],\"$type\":\"System.Collections.Generic.List`1[[System.String, " + mscorlib + "]]\"}");
  EXPECT_EQ(Universal(std::vector<int>{1, 2}), R"({"$content":[1,2],"$type":"System.Int32[]"})");

  // Enumeration keys are names; the order is the order of insertion.
  Holder h;
  h.Moods.Set(Mood::Sleepy, 1);
  h.Moods.Set(Mood::Calm, 2);
  std::string text = gj::Write(gj::ToValue(h), gj::TypeOf<Holder>());
  EXPECT_NE(text.find(R"("Moods":{"Sleepy":1,"Calm":2})"), std::string::npos) << text;
}

TEST(GraphWrite, EntryNamesAreWrittenAsTheyAreExceptWhatWouldBreakTheText) {
  gj::Dictionary<std::string, int> keys{{"中/\t", 1}, {"a\"b\\c", 2}};
  EXPECT_EQ(gj::Write(gj::ToValue(keys), gj::TypeOf<gj::Dictionary<std::string, int>>()),
            "{\"中/\t\":1,\"a\\\"b\\\\c\":2}");
  // A key that is a reserved name would vanish on reading, so that table is written as pairs.
  gj::Dictionary<std::string, int> reserved{{"$type", 1}};
  EXPECT_EQ(gj::Write(gj::ToValue(reserved), gj::TypeOf<gj::Dictionary<std::string, int>>()),
            R"([{"Key":"$type","Value":1}])");
}

TEST(GraphWrite, SharedObjectsAreNumberedInMeetingOrderAndWrittenOnce) {
  gjtest::RegisterTypes();
  Holder h;
  auto first = std::make_shared<Shape>();
  auto shared = std::make_shared<Square>();
  h.Main = first;
  h.Other = shared;
  h.All = {shared, first};
  // Holder is 0, Main 1, Other 2; both are met again in All, so both carry "$id".
  EXPECT_EQ(gj::Write(gj::ToValue(h), gj::TypeOf<Holder>()),
            R"({"Main":{"Name":"shape","Sides":0,"$id":"1"},)"
            R"("Other":{"Side":1.0,"Corner":{"x":0.0,"y":0.0,"z":0.0},"Name":"shape","Sides":0,"$type":"Tests.Square","$id":"2"},)"
            R"("All":[{"$ref":"2"},{"$ref":"1"}],"Moods":{},"Numbers":[],"Anything":null,"Points":[]})");

  // Numbers are given to every shared object met, referred to or not.
  Holder g;
  g.Main = std::make_shared<Shape>();
  g.Other = std::make_shared<Shape>();
  g.All = {g.Other};
  std::string text = gj::Write(gj::ToValue(g), gj::TypeOf<Holder>());
  EXPECT_NE(text.find(R"("Other":{"Name":"shape","Sides":0,"$id":"2"})"), std::string::npos) << text;
  EXPECT_EQ(text.find(R"("$id":"1")"), std::string::npos) << text;

  // A list met twice under the universal type: wrapped, then tagged, then numbered.
  auto arena = gj::Arena::Create();
  gj::Value list = arena->NewNode(gj::ListOf(gj::Builtin(gj::Kind::Int32)));
  list.Append(gj::Value::Int32(5));
  gj::Value outer = arena->NewNode(gj::ListOf(gj::ObjectType()));
  outer.Append(list);
  outer.Append(list);
  EXPECT_EQ(gj::Write(outer, gj::ListOf(gj::ObjectType())),
            R"([{"$content":[5],"$type":"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=2.0.0.0, )"
            R"(Culture=neutral, PublicKeyToken=b77a5c561934e089]]","$id":"1"},{"$ref":"1"}])");

  // Arrays are never shared: the same array node twice is written twice.
  gj::Value array = arena->NewNode(gj::ArrayOf(gj::Builtin(gj::Kind::Int32)));
  array.Append(gj::Value::Int32(1));
  gj::Value pair = arena->NewNode(gj::ArrayOf(gj::ArrayOf(gj::Builtin(gj::Kind::Int32))));
  pair.Append(array);
  pair.Append(array);
  EXPECT_EQ(gj::Write(pair, gj::ArrayOf(gj::ArrayOf(gj::Builtin(gj::Kind::Int32)))), "[[1],[1]]");
}

TEST(GraphWrite, CyclesEndInReferences) {
  auto a = std::make_shared<Link>();
  a->Next = std::make_shared<Link>();
  a->Next->Next = a;
  EXPECT_EQ(gj::Write(gj::ToValue(a), gj::TypeOf<Link>()),
            R"({"Next":{"Next":{"$ref":"0"},"Body":null,"Weight":7},"Body":null,"Weight":7,"$id":"0"})");
  a->Next->Next.reset();  // the C++ cycle would keep both alive
}

}  // namespace
