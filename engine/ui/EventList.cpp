/*
 * Stores, copies and runs the event calls set up in scene data, each a target, a method name and
 * an argument. ReadCalls fills the list from JSON, but object references arrive later through the
 * load context. CopyCalls re-points them when objects are cloned, and InvokePersistent looks the
 * method up by name at the moment of the call. Bad data and failed lookups are logged or reported
 * to the context, not thrown from here.
 */
#include "eng/ui/EventList.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng::detail {

namespace {
// Goes through the engine's Guard when there is an engine, with the target and "event" as context;
// otherwise it calls directly.
void Call(Object* target, const MethodInfo& m, const MessageArg& arg) {
  if (Engine* e = Engine::CurrentOrNull()) e->Guard(target, "event", [&] { m.call(target, arg); });
  else m.call(target, arg);
}
}  // namespace

// A dynamic call passes on the value the event was raised with, any other its stored argument. The
// method is sought on the target's type, or, for a GameObject, on its components.
void InvokePersistent(const PersistentCall& c, const MessageArg& eventValue) {
  const MessageArg& arg = c.dynamic ? eventValue : c.argument;
  Object* t = c.target.get();
  if (!t) {
    Log::Warning("event call '" + c.method + "' skipped: its target is missing or destroyed");
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(t)) {
    if (c.method == "SetActive") {
      go->SetActive(eng::detail::ArgAs<bool>(arg));
      return;
    }
    // The first component with the method takes the call and the others are not tried. Returning
    // at once also means the loop does not continue over a list the handler may have changed.
    for (auto& comp : go->components())
      if (const MethodInfo* m = comp->GetType().FindMethod(c.method)) {
        Call(comp.get(), *m, arg);
        return;
      }
    Log::Error("event call: no component of '" + go->name() + "' has a method '" + c.method + "'");
    return;
  }
  if (const MethodInfo* m = t->GetType().FindMethod(c.method)) {
    Call(t, *m, arg);
    return;
  }
  // Reached only if the type has no method of that name, so a component's own SetEnabled entry
  // takes precedence.
  if (auto* comp = dynamic_cast<Component*>(t); comp && c.method == "SetEnabled") {
    comp->SetEnabled(eng::detail::ArgAs<bool>(arg));
    return;
  }
  Log::Error("event call: " + t->GetType().name + " has no method '" + c.method + "'");
}

// Replaces the list. Null gives an empty one without an error; a malformed entry is reported but
// keeps its slot, so the indices still match the JSON.
void ReadCalls(std::vector<PersistentCall>& calls, const Json& j, LoadContext& ctx) {
  calls.clear();
  if (j.is_null()) return;
  if (!j.is_array()) {
    ctx.Error("an event list is an array of calls");
    return;
  }
  // Sized once: the deferred references below keep pointers into it.
  calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    PersistentCall& c = calls[i];
    if (!e.is_object()) {
      ctx.Error("an event call is an object");
      continue;
    }
    c.method = e.value("method", std::string());
    c.dynamic = e.value("dynamic", false);
    if (e.contains("target") && !e["target"].is_null()) {
      const Json& tj = e["target"];
      // A reference that names a component must resolve to a Component; otherwise any object type
      // is accepted.
      const TypeInfo* wanted = (tj.is_object() && tj.contains("component")) ? &Component::StaticType() : nullptr;
      // Runs once the reference is resolved, so calls must stay in place and keep its size until
      // then.
      ctx.DeferReference(tj, wanted, [&c](Object* o) { c.target.Reset(o); });
    }
    if (e.contains("argument")) {
      const Json& a = e["argument"];
      // Integers are tested before numbers in general, because is_number is true for them too and
      // would turn 3 into a float.
      if (a.is_boolean()) c.argument = a.get<bool>();
      else if (a.is_number_integer()) c.argument = a.get<int>();
      else if (a.is_number()) c.argument = a.get<float>();
      else if (a.is_string()) c.argument = a.get<std::string>();
      else if (a.is_object() && a.contains("ref")) {
        const TypeInfo* wanted = a.contains("component") ? &Component::StaticType() : nullptr;
        ctx.DeferReference(a, wanted, [&c](Object* o) { c.argument = o; });
      }
    }
    if (c.method.empty()) ctx.Error("an event call has no method");
  }
}

// Writes the form ReadCalls takes: a lost target becomes null, which is read as no target, and
// "dynamic" is left out when false because that is the default there.
Json WriteCalls(const std::vector<PersistentCall>& calls) {
  Json a = Json::array();
  for (const PersistentCall& c : calls) {
    Json e;
    e["target"] = c.target ? Json(c.target.get()->GetInstanceID()) : Json();
    e["method"] = c.method;
    if (c.dynamic) e["dynamic"] = true;
    std::visit(
        [&](auto&& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                        std::is_same_v<V, std::string>)
            e["argument"] = v;
        },
        c.argument);
    a.push_back(e);
  }
  return a;
}

// References to objects inside the cloned set move to their copies, while those to objects outside
// it, absent from the map, stay shared with the source.
void CopyCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst, const CloneMap& map) {
  dst = src;
  for (PersistentCall& c : dst) {
    if (Object* t = c.target.get()) {
      auto it = map.find(t);
      if (it != map.end()) c.target.Reset(it->second);
    }
    if (auto* o = std::get_if<Object*>(&c.argument)) {
      auto it = map.find(*o);
      if (it != map.end()) c.argument = it->second;
    }
  }
}

}  // namespace eng::detail
