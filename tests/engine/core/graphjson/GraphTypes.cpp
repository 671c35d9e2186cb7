#include "GraphTypes.h"

namespace gjtest {

void DescribeGraph(gj::EnumDescriber<Mood>& d) {
  d.Name("Tests.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Value("Sleepy", Mood::Sleepy);
}

void DescribeGraph(gj::EnumDescriber<Access>& d) {
  d.Name("Tests.Access")
      .Flags()
      .Value("None", Access::None)
      .Value("Read", Access::Read)
      .Value("Write", Access::Write)
      .Value("Exec", Access::Exec);
}

}  // namespace gjtest

ENG_GRAPH_TYPE(gjtest::Mood);
ENG_GRAPH_TYPE(gjtest::Access);
ENG_GRAPH_TYPE(gjtest::Point);
ENG_GRAPH_TYPE(gjtest::Shape);
ENG_GRAPH_TYPE(gjtest::Square);
ENG_GRAPH_TYPE(gjtest::Link);
ENG_GRAPH_TYPE(gjtest::Holder);
ENG_GRAPH_TYPE(gjtest::Outer::Inner);
