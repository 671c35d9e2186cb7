/*
 * Gives the test enumerations their names in the text form and makes the test types known to tags.
 */
#include "GraphTypes.h"

namespace gjtest {

void DescribeGraph(gj::EnumDescriber<Mood>& d) {
  d.Name("Tests.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Value("Sleepy", Mood::Sleepy);
}

void DescribeGraph(gj::EnumDescriber<Access>& d) {
  // Flags allows several names in one text: "Read, Exec" is 1 | 4 = 5.
  d.Name("Tests.Access")
      .Flags()
      .Value("None", Access::None)
      .Value("Read", Access::Read)
      .Value("Write", Access::Write)
      .Value("Exec", Access::Exec);
}

void RegisterTypes() {
  gj::TypeOf<Mood>();
  gj::TypeOf<Access>();
  gj::TypeOf<Point>();
  gj::TypeOf<Shape>();
  gj::TypeOf<Square>();
  gj::TypeOf<Link>();
  gj::TypeOf<Holder>();
  gj::TypeOf<Outer::Inner>();
}

}  // namespace gjtest
