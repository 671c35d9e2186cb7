#pragma once
// Event lists in scene and template files: the scene calls, retargeted into copies.
#include "eng/core/Fields.h"
#include "eng/ui/EventList.h"

namespace eng {
// [{"target": {"ref": 3, "component": "UIGame"}, "method": "Pause"},
//  {"target": {"ref": 5}, "method": "SetActive", "argument": false},
//  {"target": {"ref": 7, "component": "Slider"}, "method": "SetValue", "dynamic": true}]
template <class... A>
struct FieldTraits<EventListOf<A...>> {
  static void Read(EventListOf<A...>& v, const Json& j, LoadContext& ctx) { detail::ReadCalls(v.calls, j, ctx); }
  static Json Write(const EventListOf<A...>& v) { return detail::WriteCalls(v.calls); }
  // Copies take the scene calls (retargeted into the copy); listeners added from code stay with the original.
  static void Copy(const EventListOf<A...>& s, EventListOf<A...>& d, const CloneMap& map) {
    detail::CopyCalls(s.calls, d.calls, map);
  }
};
}  // namespace eng
