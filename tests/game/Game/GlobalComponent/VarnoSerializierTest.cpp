// The stored texts of the game's own values, byte for byte, and the facade's outcomes.
#include "Game/GlobalComponent/VarnoSerializier.h"

#include <gtest/gtest.h>

#include <functional>

#include "Game/GameAchievements/Achievement.h"
#include "Game/GameAchievements/SuicideAchievment.h"
#include "Game/Shop/Loadout.h"
#include "Game/Vehicle/VehicleList.h"

namespace {

using Game::GlobalComponent::VarnoSerializier;
namespace gj = eng::graphjson;

// Follows the element type names inside the generic type names below; plain types such as
// System.Int32 are stored without it.
const std::string kMscorlib = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Builds the text of a loadout that is new but for its weapons. The weapons argument goes in
// verbatim, so it must already be JSON members. Skin keys follow the order of SkinKeys(), with a
// comma before all but the first: keys a and b give "a":0,"b":0.
std::string FullLoadout(const std::string& weapons) {
  std::string skin;
  for (const std::string& key : Game::Shop::Loadout::SkinKeys()) skin += (skin.empty() ? "\"" : ",\"") + key + "\":0";
  return "{\"Weapons\":{" + weapons + "},\"Skin\":{" + skin +
         "},\"ActiveSuperpowers\":[0,0,0],\"PasiveSuperpowers\":[0,0,0,0,0],\"$type\":\"Game.Shop.Loadout\"}";
}

// One value and its stored text. The value is written by a function, so serializing happens inside
// the test that checks it, and the name tells which entry failed.
struct Golden {
  const char* name;
  std::function<std::string()> write;
  std::string text;
};

// Shared by both tests below: one compares what is written, the other what survives reading. An
// entry added here must therefore also read back without a declared type.
std::vector<Golden> GoldenTexts() {
  using Game::GameAchievements::Achievement;
  using Game::GameAchievements::SuicideAchievment;
  return {
      {"counter", [] { return VarnoSerializier::JSONSerialize(1500); }, R"({"$content":1500,"$type":"System.Int32"})"},
      {"64-bit integer", [] { return VarnoSerializier::JSONSerialize(int64_t{42}); },
       R"({"$content":42,"$type":"System.Int64"})"},
      {"music volume 1", [] { return VarnoSerializier::JSONSerialize(1.0f); }, R"({"$content":1.0,"$type":"System.Single"})"},
      {"double 1", [] { return VarnoSerializier::JSONSerialize(1.0); }, R"({"$content":1.0,"$type":"System.Double"})"},
      {"sound volume 0.5", [] { return VarnoSerializier::JSONSerialize(0.5); }, R"({"$content":0.5,"$type":"System.Double"})"},
      {"integral double", [] { return VarnoSerializier::JSONSerialize(2.0); }, R"({"$content":2.0,"$type":"System.Double"})"},
      {"1E+15", [] { return VarnoSerializier::JSONSerialize(1e15); }, R"({"$content":1E+15,"$type":"System.Double"})"},
      {"1.5E-05", [] { return VarnoSerializier::JSONSerialize(1.5e-5); }, R"({"$content":1.5E-05,"$type":"System.Double"})"},
      {"float 0.1", [] { return VarnoSerializier::JSONSerialize(0.1f); }, R"({"$content":0.1,"$type":"System.Single"})"},
      {"float 0.7", [] { return VarnoSerializier::JSONSerialize(0.7f); }, R"({"$content":0.7,"$type":"System.Single"})"},
      {"float 0.7 widened", [] { return VarnoSerializier::JSONSerialize(static_cast<double>(0.7f)); },
       R"({"$content":0.699999988079071,"$type":"System.Double"})"},
      {"true", [] { return VarnoSerializier::JSONSerialize(true); }, R"({"$content":true,"$type":"System.Boolean"})"},
      {"string", [] { return VarnoSerializier::JSONSerialize(std::string("abc")); },
       R"({"$content":"abc","$type":"System.String"})"},
      {"string escapes", [] { return VarnoSerializier::JSONSerialize(std::string("/\x0b中")); },
       "{\"$content\":\"/\x0b\\u4e2d\",\"$type\":\"System.String\"}"},
      {"absent", [] { return VarnoSerializier::JSONSerialize(gj::Value()); }, "null"},
      {"vehicle model", [] { return VarnoSerializier::JSONSerialize(Game::Vehicle::VehicleList::Taxi); },
       R"({"$content":"Taxi","$type":"Game.Vehicle.VehicleList"})"},
      {"death cause", [] { return VarnoSerializier::JSONSerialize(SuicideAchievment::DethType::Falling); },
       R"({"$content":"Falling","$type":"SuicideAchievment+DethType"})"},
      {"achievement state",
       [] { return VarnoSerializier::JSONSerialize(Achievement::SaveLoadAchievmentStruct(false, 3, 10)); },
       R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})"},
      {"new loadout", [] { return VarnoSerializier::JSONSerialize(Game::Shop::Loadout()); }, FullLoadout("")},
      {"loadout with weapons",
       [] {
         Game::Shop::Loadout l;
         // Slot 1 is set before slot 0, so the expected text proves that entries keep the order of
         // insertion and aren't sorted by key. A value of 0 is written too.
         l.Weapons.Set("WeaponSlot1", 12);
         l.Weapons.Set("WeaponSlot0", 0);
         return VarnoSerializier::JSONSerialize(l);
       },
       FullLoadout(R"("WeaponSlot1":12,"WeaponSlot0":0)")},
      {"text to bool table", [] { return VarnoSerializier::JSONSerialize(gj::Dictionary<std::string, bool>{{"abc", true}}); },
       "{\"abc\":true,\"$type\":\"System.Collections.Generic.Dictionary`2[[System.String, " + kMscorlib +
           "],[System.Boolean, " + kMscorlib + "]]\"}"},
      {"empty text to bool table", [] { return VarnoSerializier::JSONSerialize(gj::Dictionary<std::string, bool>{}); },
       "{\"$type\":\"System.Collections.Generic.Dictionary`2[[System.String, " + kMscorlib + "],[System.Boolean, " +
           kMscorlib + "]]\"}"},
      {"int to int table", [] { return VarnoSerializier::JSONSerialize(gj::Dictionary<int, int>{{12, 30}}); },
       "{\"$content\":[{\"Key\":12,\"Value\":30}],\"$type\":\"System.Collections.Generic.Dictionary`2[[System.Int32, " +
           kMscorlib + "],[System.Int32, " + kMscorlib + "]]\"}"},
      {"empty list", [] { return VarnoSerializier::JSONSerialize(gj::List<std::string>{}); },
       "{\"$content\":[],\"$type\":\"System.Collections.Generic.List`1[[System.String, " + kMscorlib + "]]\"}"},
  };
}

// The comparison doesn't stop at the first mismatch, so one run lists the names of the changed
// texts together.
TEST(VarnoSerializier, StoredTextsAreExact) {
  for (const Golden& g : GoldenTexts()) EXPECT_EQ(g.write(), g.text) << g.name;
}

// Reading and writing again must give the same bytes, which also covers the order of table entries
// and the difference between float and double. The declared-type reads after the loop check the
// members themselves, which a matching pair of mistakes in reader and writer could hide.
TEST(VarnoSerializier, StoredTextsReadBackAsTheSameValues) {
  // Read without a declared type, each text names its own type and writes out unchanged.
  for (const Golden& g : GoldenTexts())
    EXPECT_EQ(VarnoSerializier::JSONSerialize(VarnoSerializier::JSONDeserialize(g.text)), g.text) << g.name;

  using Game::GameAchievements::Achievement;
  // The three values differ from each other and from zero and false, so a member that was skipped
  // would show.
  auto state = VarnoSerializier::JSONDeserialize<Achievement::SaveLoadAchievmentStruct>(
      R"({"isDone":true,"achiveCounter":7,"achiveTarget":20,"$type":"Achievement+SaveLoadAchievmentStruct"})");
  EXPECT_TRUE(state.isDone);
  EXPECT_EQ(state.achiveCounter, 7);
  EXPECT_EQ(state.achiveTarget, 20);
  EXPECT_EQ(VarnoSerializier::JSONDeserialize<Game::Vehicle::VehicleList>(R"({"$content":"Taxi","$type":"Game.Vehicle.VehicleList"})"),
            Game::Vehicle::VehicleList::Taxi);
}

// A declared type makes "$type" unnecessary in the text. Members found there replace the defaults,
// missing ones keep what the new loadout had, and a name the type doesn't know is passed over.
TEST(VarnoSerializier, ALoadoutMissingMembersKeepsANewLoadoutsValues) {
  auto l = VarnoSerializier::JSONDeserialize<Game::Shop::Loadout>(R"({"Weapons":{"WeaponSlot2":5},"Unknown":1})");
  EXPECT_EQ(l.Weapons, (gj::Dictionary<std::string, int>{{"WeaponSlot2", 5}}));
  // The skin table isn't in the text, so its 23 entries come from the new loadout. FullLoadout
  // follows SkinKeys() by itself, but this count must be changed by hand when a key is added or
  // removed.
  EXPECT_EQ(l.Skin.size(), 23u);
  EXPECT_EQ(l.PasiveSuperpowers, std::vector<int>(5, 0));
}

// Callers see two kinds of failure: text that can't be parsed throws ParseError, while well-formed
// text of another type, or of a type nobody knows, quietly gives the empty value of what was asked
// for.
TEST(VarnoSerializier, TextThatIsNotJsonRaisesAndTheWrongKindGivesTheEmptyValue) {
  EXPECT_THROW(VarnoSerializier::JSONDeserialize(""), VarnoSerializier::ParseError);
  // The text breaks off after the colon. Asking for a declared type doesn't turn the parse failure
  // into a default.
  EXPECT_THROW(VarnoSerializier::JSONDeserialize<int>("{\"$content\":"), VarnoSerializier::ParseError);
  // The text is well formed and names a string, so asking for an int gives 0 without an exception.
  EXPECT_EQ(VarnoSerializier::JSONDeserialize<int>(R"({"$content":"abc","$type":"System.String"})"), 0);
  EXPECT_TRUE(VarnoSerializier::JSONDeserialize(R"({"$type":"Game.NoSuchType"})").IsNull());
  EXPECT_EQ(VarnoSerializier::JSONDeserialize<std::string>("[1]"), "");
}

}  // namespace
