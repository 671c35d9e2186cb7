/*
 * Pairs each QwestProfileList value with its name for the graph describer; a new enumerator needs
 * its own entry here.
 */
#include "Game/GlobalComponent/Qwest/QwestProfile.h"

#include "eng/graphjson/Binding.h"

namespace Game::GlobalComponent::Qwest {

void DescribeGraph(eng::graphjson::EnumDescriber<QwestProfileList>& d) {
  d.Name("Game.GlobalComponent.Qwest.QwestProfileList")
      .Value("QwestStatus", QwestProfileList::QwestStatus)
      .Value("QwestArrow", QwestProfileList::QwestArrow);
}

}  // namespace Game::GlobalComponent::Qwest

