#include "eng/nav/NavMeshModifier.h"

#include "eng/core/Transform.h"

ENG_REGISTER_TYPE(eng::NavMeshModifier);
ENG_REGISTER_TYPE(eng::NavMeshLink);

namespace eng {

void NavMeshLink::OnEnable() {
  NavMeshLinkData l;
  l.start = transform()->TransformPoint(StartPoint);
  l.end = transform()->TransformPoint(EndPoint);
  l.width = Width;
  l.bidirectional = Bidirectional;
  l.area = Area;
  l.agentTypeID = AgentTypeID;
  id_ = NavWorld::Of(Engine::Current()).AddOffMeshLink(l);
}

void NavMeshLink::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* w = e->GetSubsystem<NavWorld>()) w->RemoveOffMeshLink(id_);
  id_ = 0;
}

}  // namespace eng
