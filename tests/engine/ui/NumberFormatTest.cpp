// Number texts as the interface shows them.
#include <gtest/gtest.h>

#include "eng/ui/NumberFormat.h"

namespace {

using eng::FormatNumber;

TEST(NumberFormat, PatternsAndStandardFormats) {
  struct Case {
    double v;
    const char* fmt;
    const char* out;
  };
  // Halves round away from zero (-2.5 gives -3), and a value that rounds to zero loses its minus
  // sign. A # prints no padding zero, so 0 becomes an empty text and 0.5 becomes .5.
  const Case cases[] = {
      {2.5, "F0", "3"},       {-2.5, "F0", "-3"},     {0.125, "F2", "0.13"},  {-0.001, "F2", "0.00"},
      {5, "00", "05"},        {123, "00", "123"},     {0, "#", ""},           {1000, "#", "1000"},
      {59.5, "0.", "60"},     {1.5, "+0.00", "+1.50"}, {1.25, "0.#", "1.3"},  {2, "0.#", "2"},
      {-7, "D3", "-007"},     {1234567, "", "1234567"}, {12.5, "0", "13"},    {0.5, "#.##", ".5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.v, c.fmt), c.out) << c.v << " " << c.fmt;
}

TEST(NumberFormat, CompositeAndTimes) {
  EXPECT_EQ(eng::FormatWith("{0:0.}", 59.5), "60");
  EXPECT_EQ(eng::FormatWith("+{0} 金币", 120), "+120 金币");
  EXPECT_EQ(eng::FormatTime(125.0, "mm:ss"), "02:05");
  // The tenths are cut, not rounded: 65.37 shows .3, where rounding would give .4. A negative time
  // shows as zero.
  EXPECT_EQ(eng::FormatTime(65.37, "mm:ss.f"), "01:05.3");
  EXPECT_EQ(eng::FormatTime(3725, "hh:mm:ss"), "01:02:05");
  EXPECT_EQ(eng::FormatTime(-3, "mm:ss"), "00:00");
}

}  // namespace
