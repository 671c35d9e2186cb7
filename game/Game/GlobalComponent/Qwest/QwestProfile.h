#pragma once
// Stored quest state: the member names of QwestProfileList are its keys.
namespace eng::graphjson {
template <class E>
class EnumDescriber;
}

namespace Game::GlobalComponent::Qwest {

enum class QwestProfileList : int { QwestStatus = 0, QwestArrow = 1 };

void DescribeGraph(eng::graphjson::EnumDescriber<QwestProfileList>& d);

}  // namespace Game::GlobalComponent::Qwest
