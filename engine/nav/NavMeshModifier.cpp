/*
 * Exposes the modifier's and the link's settings for reflection, and keeps a link in the NavWorld
 * while its component is enabled. The id received on enabling is what removes it again.
 */
#include "eng/nav/NavMeshModifier.h"

#include "eng/core/Transform.h"
#include "eng/core/Fields.h"

namespace eng {

void NavMeshModifier::Reflect(TypeBuilder<NavMeshModifier>& t) {
  t.Field("Area", &NavMeshModifier::Area).Field("IgnoreFromBuild", &NavMeshModifier::IgnoreFromBuild);
}

void NavMeshLink::Reflect(TypeBuilder<NavMeshLink>& t) {
  t.Field("StartPoint", &NavMeshLink::StartPoint)
      .Field("EndPoint", &NavMeshLink::EndPoint)
      .Field("Width", &NavMeshLink::Width)
      .Field("Bidirectional", &NavMeshLink::Bidirectional)
      .Field("Area", &NavMeshLink::Area)
      .Field("AgentTypeID", &NavMeshLink::AgentTypeID);
}

void NavMeshLink::OnEnable() {
  NavMeshLinkData l;
  // The end points are turned into world space once, here, so moving the transform later doesn't
  // move the link until it is enabled again.
  l.start = transform()->TransformPoint(StartPoint);
  l.end = transform()->TransformPoint(EndPoint);
  l.width = Width;
  l.bidirectional = Bidirectional;
  l.area = Area;
  l.agentTypeID = AgentTypeID;
  id_ = nav::NavWorld::Of(Engine::Current()).AddOffMeshLink(l);
}

void NavMeshLink::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* w = e->GetSubsystem<nav::NavWorld>()) w->RemoveOffMeshLink(id_);
  id_ = 0;
}

}  // namespace eng
