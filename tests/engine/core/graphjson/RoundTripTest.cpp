// A short run of the reader's fuzz property in every build (the libFuzzer target runs it for longer).
#include <gtest/gtest.h>

#include "RoundTrip.h"

namespace {

using namespace gjtest;

TEST(GraphRoundTrip, GeneratedValuesReadBackAsWritten) {
  ValueMaker maker(20240611);
  for (int i = 0; i < 1500; ++i) {
    gj::Value v = maker.Make(gj::ObjectType());
    std::string text = gj::Write(v, gj::ObjectType());
    gj::ReadResult r = gj::Read(text, gj::ObjectType());
    ASSERT_TRUE(r.ok()) << r.error << "\n" << text;
    ASSERT_TRUE(gj::Equivalent(v, r.value, true)) << text;
  }
}

TEST(GraphRoundTrip, MutatedTextsThatReadRoundTrip) {
  ValueMaker maker(7);
  std::mt19937 rng(99);
  std::vector<std::string> seeds = {
      R"({"Main":{"Side":3,"$type":"Tests.Square","$id":"1"},"Other":{"$ref":"1"},"$type":"Tests.Holder"})",
      R"({"a":[1,2.5,"x",{"b":null}],"c":{"$content":[{"Key":1,"Value":2}],"$type":"System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[System.Int32, mscorlib]]"}})",
      R"({"Next":{"Next":{"$ref":"0"},"$type":"Tests.Link"},"$type":"Tests.Link","$id":"0"})",
  };
  for (int i = 0; i < 40; ++i) seeds.push_back(gj::Write(maker.Make(gj::ObjectType()), gj::ObjectType()));
  int read = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = Mutate(seeds[static_cast<size_t>(i) % seeds.size()], rng);
    std::string why;
    ASSERT_TRUE(CheckRoundTrip(text, &why)) << why << "\nfrom: " << text;
    read += gj::Read(text, gj::ObjectType()).ok();
  }
  // The edits are small enough that a good share still reads, so the property is really exercised.
  EXPECT_GT(read, 400);
}

}  // namespace
