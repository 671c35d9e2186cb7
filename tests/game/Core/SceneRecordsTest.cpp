// The game's scene-data records (radio stations, ambient points, configured sounds, stats, defences,
// ragdoll changers) reach a copy whole: every member the record describes, references retargeted.
#include <gtest/gtest.h>

#include "eng/test/Harness.h"

namespace {

using eng::Json;

struct RecordCase {
  const char* name;
  const char* type;
  const char* field;
  const char* value;  // sets every member; {"ref": 2} is the template's child "Inner"
};

// Equal, where a number that is the original's "Inner" on one side may be the copy's on the other.
void ExpectSameWritten(const Json& copy, const Json& original, int copyInner, int originalInner, const std::string& at) {
  if (original.is_number_integer() && original.get<int>() == originalInner) {
    EXPECT_EQ(copy, Json(copyInner)) << at << ": the reference is not retargeted to the copy's object";
    return;
  }
  ASSERT_EQ(copy.type(), original.type()) << at;
  if (original.is_object()) {
    EXPECT_EQ(copy.size(), original.size()) << at;
    for (auto& [key, value] : original.items()) {
      ASSERT_TRUE(copy.contains(key)) << at << "." << key;
      ExpectSameWritten(copy[key], value, copyInner, originalInner, at + "." + key);
    }
  } else if (original.is_array()) {
    ASSERT_EQ(copy.size(), original.size()) << at;
    for (size_t i = 0; i < original.size(); ++i)
      ExpectSameWritten(copy[i], original[i], copyInner, originalInner, at + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(copy, original) << at;
  }
}

// The written record names exactly what the scene text set (nested records too; a member written in another
// form, as a reference or an asset, is not a record).
void ExpectSameNames(const Json& written, const Json& given, const std::string& at) {
  if (given.is_array() && written.is_array() && given.size() == written.size()) {
    for (size_t i = 0; i < given.size(); ++i) ExpectSameNames(written[i], given[i], at + "[" + std::to_string(i) + "]");
    return;
  }
  if (!given.is_object() || !written.is_object()) return;
  for (auto& [key, value] : written.items()) EXPECT_TRUE(given.contains(key)) << at << ": the sample leaves out " << key;
  for (auto& [key, value] : given.items()) {
    ASSERT_TRUE(written.contains(key)) << at << ": " << key << " is not described";
    ExpectSameNames(written[key], value, at + "." + key);
  }
}

class SceneRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SceneRecords, ACopyKeepsEveryDescribedMember) {
  const RecordCase& c = GetParam();
  eng::test::Harness h;
  const std::string text = std::string(R"({"objects": [{"id": 1, "name": "Holder", "components": [{"type": ")") +
                           c.type + R"(", "fields": {")" + c.field + R"(": )" + c.value +
                           R"(}}]}, {"id": 2, "name": "Inner", "parent": 1}]})";
  auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), Json::parse(text), "test");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(h.log().ErrorCount(), 0);
  const eng::TypeInfo* type = eng::TypeRegistry::Find(c.type);
  ASSERT_NE(type, nullptr);
  const eng::FieldInfo* field = type->FindField(c.field);
  ASSERT_NE(field, nullptr);

  // Copied under an inactive parent, so nothing wakes and changes the records.
  eng::GameObject& shelf = h.Create("Shelf");
  shelf.SetActive(false);
  eng::GameObject* copy = eng::Instantiate(roots[0], shelf.transform());
  const Json original = field->write(roots[0]->GetComponent(*type));
  const Json copied = field->write(copy->GetComponent(*type));
  ExpectSameNames(original, Json::parse(c.value), c.field);
  ExpectSameWritten(copied, original, copy->transform()->Find("Inner")->gameObject()->GetInstanceID(),
                    roots[0]->transform()->Find("Inner")->gameObject()->GetInstanceID(), c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneRecords,
    ::testing::Values(
        RecordCase{"RadioStation", "RadioManager", "Stations",
                   R"([{"Name": "Pop", "AudioClips": ["Audio/Click", "Audio/Hit"],
                        "LogoSprite": {"texture": "Textures/UI/Loading.png", "rect": [0, 0, 8, 8], "name": "Logo"}}])"},
        RecordCase{"AmbientPoint", "AmbientSoundPoint", "AmbientPoints",
                   R"([{"Name": "Birds", "AmbientSound": "Audio/AmbientPark", "MaxVolume": 0.8, "MinVolume": 0.1}])"},
        RecordCase{"AudioClipConfig", "PointSoundManager", "AudioClips",
                   R"([{"name": "Hit", "specificPointSound": {"ref": 2}, "clip": "Audio/Hit", "volume": 0.5, "type": 3}])"},
        RecordCase{"CharacterStat", "Human", "Health", R"({"Name": "Health", "Max": 150, "Current": 90, "RegenPerSecond": 2})"},
        RecordCase{"Defence", "Human", "Defence",
                   R"({"MinLimit": 0.1, "MaxLimit": 0.9, "defencePrimitives": [{"DamageType": 2, "DefenceMultiplier": 0.3}]})"},
        RecordCase{"RagdolChanger", "PlayerDieManager", "RagdolChangers",
                   R"([{"LastHitDamageType": 3, "ChangedRagdoll": {"ref": 2}}])"}),
    [](const ::testing::TestParamInfo<RecordCase>& i) { return std::string(i.param.name); });

// A defence read from a scene clamps its entries to the limits read beside them.
TEST(SceneRecordsDefence, EntriesAreClampedToTheLimitsReadBesideThem) {
  eng::test::Harness h;
  const Json file = Json::parse(R"({"objects": [{"id": 1, "name": "D", "components": [{"type": "Human", "fields": {"Defence":
    {"MaxLimit": 0.5, "defencePrimitives": [{"DamageType": 2, "DefenceMultiplier": 0.9}, {"DamageType": 2, "DefenceMultiplier": -1}]}}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  const eng::FieldInfo* field = eng::TypeRegistry::Find("Human")->FindField("Defence");
  const Json written = field->write(roots[0]->GetComponent(*eng::TypeRegistry::Find("Human")));
  ASSERT_EQ(written["defencePrimitives"].size(), 2u);
  EXPECT_FLOAT_EQ(written["defencePrimitives"][0]["DefenceMultiplier"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(written["defencePrimitives"][1]["DefenceMultiplier"].get<float>(), 0.0f);
  EXPECT_FLOAT_EQ(written["MinLimit"].get<float>(), 0.0f);
}

}  // namespace
