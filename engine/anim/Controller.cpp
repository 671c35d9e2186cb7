/*
 * Turns a controller's JSON into the parameters, layers, states and transitions that the animator
 * runs on. Names are resolved to hashes or indices while parsing, so the parse order matters:
 * parameters come before anything that mentions them, and all state names of a layer before its
 * transitions. Faults in the content are logged and parsing goes on with what is usable, whereas a
 * thrown JSON error drops the whole controller. Finished controllers are cached by path and shared
 * as const.
 */
#include "eng/anim/Controller.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"

namespace eng::anim {

// FNV-1a over the bytes of the name, so it is case sensitive. Names in assets and names passed at
// run time must both go through it to match.
int StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // Read as unsigned so that bytes above 127 are not sign-extended before the xor. The
  // multiplication wraps at 32 bits, and the cast may give a negative hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Accepts either the bare state name or "Layer.State", since both hashes are stored. The first
// match wins.
int LayerDef::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// Walks blend trees to any depth and lists each clip object once, in order of first use. Equality
// is by pointer, not by name.
std::vector<std::shared_ptr<const ClipAsset>> ControllerAsset::animationClips() const {
  std::vector<std::shared_ptr<const ClipAsset>> out;
  std::function<void(const Motion&)> walk = [&](const Motion& m) {
    if (m.clip && std::find(out.begin(), out.end(), m.clip) == out.end()) out.push_back(m.clip);
    if (m.tree)
      for (auto& c : m.tree->children)
        if (c.motion) walk(*c.motion);
  };
  for (auto& l : layers)
    for (auto& st : l.states) walk(st.motion);
  return out;
}

int ControllerAsset::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

namespace {

struct Parser {
  ControllerAsset& c;
  const Json& root;
  bool ok = true;

  // Logs and carries on, so that one load can report several mistakes. Callers must leave behind
  // data the animator can still run with.
  void Fault(const std::string& what) {
    Log::Error("Animator controller '" + c.name + "': " + what);
    ok = false;
  }

  // Returns -1 for an unknown name. At run time a condition with that index never holds, a blend
  // reads it as 0, and a speed multiplier stays at 1.
  int Param(const Json& j, const std::string& where) {
    if (!j.is_string()) {
      Fault(where + " names no parameter");
      return -1;
    }
    int i = c.FindParameter(j.get<std::string>());
    if (i < 0) Fault(where + " uses unknown parameter '" + j.get<std::string>() + "'");
    return i;
  }

  std::shared_ptr<const ClipAsset> Clip(const std::string& name, const std::string& where) {
    // A clip defined inside the controller wins over a file of the same name. If the inline one is
    // broken, the file is not tried in its place.
    if (root.contains("clips") && root["clips"].is_object() && root["clips"].contains(name)) {
      std::string err;
      std::shared_ptr<const ClipAsset> clip;
      // Caught here so that one malformed clip costs only the motions that use it and not the
      // whole controller.
      try {
        clip = ClipAsset::FromJson(root["clips"][name], name, err);
      } catch (const std::exception& e) {
        err = e.what();
      }
      if (!clip) Fault(where + ": clip '" + name + "': " + err);
      return clip;
    }
    std::string err;
    auto clip = ClipAsset::Load(name, err);
    if (!clip) Fault(where + " names a missing clip: " + err);
    return clip;
  }

  std::map<std::string, std::shared_ptr<const ClipAsset>> inlineClips;

  // Makes repeated uses of a name share one object. Without it each mention of an inline clip
  // would be parsed into a separate copy, and animationClips would list it several times.
  std::shared_ptr<const ClipAsset> CachedClip(const std::string& name, const std::string& where) {
    auto it = inlineClips.find(name);
    if (it != inlineClips.end()) return it->second;
    auto clip = Clip(name, where);
    if (clip) inlineClips[name] = clip;
    return clip;
  }

  // Reads a clip or a blend tree, calling itself for the tree's children. When both are given, the
  // clip is used. With neither, the motion stays empty, and the animator treats such a state as
  // one second long.
  void ReadMotion(const Json& j, Motion& m, const std::string& where) {
    if (j.contains("clip")) {
      if (!j["clip"].is_string()) return Fault(where + ": clip must be a name");
      m.clip = CachedClip(j["clip"].get<std::string>(), where);
    } else if (j.contains("blendTree")) {
      const Json& t = j["blendTree"];
      if (!t.is_object()) return Fault(where + ": blendTree must be an object");
      auto tree = std::make_unique<BlendTree>();
      std::string type = t.value("type", std::string("1D"));
      if (type == "1D") tree->type = BlendType::Simple1D;
      else if (type == "2D") tree->type = BlendType::Freeform2D;
      else return Fault(where + ": unknown blend type '" + type + "'");
      // A missing entry is passed as null, so that Param reports it in the same way as a wrong
      // one.
      tree->parameter = Param(t.value("parameter", Json()), where + " blend");
      if (tree->type == BlendType::Freeform2D) tree->parameterY = Param(t.value("parameterY", Json()), where + " blend");
      if (!t.contains("children") || !t["children"].is_array() || t["children"].empty())
        return Fault(where + ": a blend tree needs children");
      for (auto& cj : t["children"]) {
        BlendChild ch;
        ch.motion = std::make_shared<Motion>();
        // A child whose motion fails to load is still added, which keeps the thresholds of its
        // neighbours in place.
        ReadMotion(cj, *ch.motion, where);
        ch.threshold = cj.value("threshold", 0.0f);
        if (cj.contains("position") && cj["position"].is_array() && cj["position"].size() == 2)
          ch.position = {cj["position"][0].get<float>(), cj["position"][1].get<float>()};
        ch.timeScale = cj.value("timeScale", 1.0f);
        tree->children.push_back(std::move(ch));
      }
      // The animator searches neighbouring thresholds in order, so a decreasing list is refused.
      // Equal thresholds are allowed.
      if (tree->type == BlendType::Simple1D) {
        for (size_t i = 1; i < tree->children.size(); ++i)
          if (tree->children[i].threshold < tree->children[i - 1].threshold)
            return Fault(where + ": 1D thresholds must not decrease");
      }
      // Assigned only at the end, so a fault above leaves the motion without a tree instead of
      // with half of one.
      m.tree = std::move(tree);
    }
  }

  void ReadBehaviours(const Json& j, std::vector<BehaviourDef>& out) {
    if (!j.contains("behaviours")) return;
    if (!j["behaviours"].is_array()) return Fault("behaviours must be an array");
    for (auto& b : j["behaviours"]) {
      BehaviourDef d;
      // A behaviour is either just a type name or an object with a type and optional fields.
      d.type = b.is_string() ? b.get<std::string>() : b.value("type", std::string());
      if (b.is_object() && b.contains("fields")) d.fields = b["fields"];
      if (d.type.empty()) Fault("a behaviour has no type");
      else out.push_back(std::move(d));
    }
  }

  // The layer must already hold all its states, because the target is stored as an index. A target
  // of -1 is left for the caller to drop.
  void ReadTransition(const Json& tj, const LayerDef& layer, Transition& t, const std::string& where) {
    std::string to = tj.value("to", std::string());
    t.destination = layer.FindState(StringToHash(to));
    if (t.destination < 0) Fault(where + " goes to unknown state '" + to + "'");
    // Giving an exitTime is enough to switch it on; an explicit hasExitTime still decides when
    // present.
    t.hasExitTime = tj.value("hasExitTime", tj.contains("exitTime"));
    t.exitTime = tj.value("exitTime", 1.0f);
    t.duration = tj.value("duration", 0.1f);
    t.fixedDuration = tj.value("fixedDuration", true);
    t.offset = tj.value("offset", 0.0f);
    t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
    if (tj.contains("conditions")) {
      for (auto& cj : tj["conditions"]) {
        Condition cond;
        cond.parameter = Param(cj.value("parameter", Json()), where);
        std::string mode = cj.value("mode", std::string("If"));
        static const std::map<std::string, ConditionMode> modes = {
            {"If", ConditionMode::If},         {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
            {"Less", ConditionMode::Less},     {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
        auto m = modes.find(mode);
        if (m == modes.end()) {
          Fault(where + " has unknown condition mode '" + mode + "'");
          // Together with the fault, the -1 keeps this condition from ever holding. Otherwise the
          // transition could fire on a mode nobody asked for.
          cond.parameter = -1;
        } else {
          cond.mode = m->second;
        }
        cond.threshold = cj.value("threshold", 0.0f);
        t.conditions.push_back(cond);
      }
    }
  }

  void Run() {
    if (root.contains("parameters")) {
      for (auto& pj : root["parameters"]) {
        ParameterDef p;
        p.name = pj.value("name", std::string());
        p.hash = StringToHash(p.name);
        std::string type = pj.value("type", std::string("float"));
        if (type == "float") p.type = ParameterType::Float, p.defaultFloat = pj.value("default", 0.0f);
        else if (type == "int") p.type = ParameterType::Int, p.defaultInt = pj.value("default", 0);
        else if (type == "bool") p.type = ParameterType::Bool, p.defaultBool = pj.value("default", false);
        else if (type == "trigger") p.type = ParameterType::Trigger;
        else {
          Fault("parameter '" + p.name + "' has unknown type '" + type + "'");
          continue;
        }
        // Uniqueness is tested on the hash, since that is what lookups use; two different names
        // with the same hash are refused as well.
        if (p.name.empty() || c.FindParameter(p.hash) >= 0) {
          Fault("parameter names must be unique and not empty ('" + p.name + "')");
          continue;
        }
        c.parameters.push_back(std::move(p));
      }
    }
    if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty()) {
      Fault("has no layers");
      return;
    }
    for (auto& lj : root["layers"]) {
      LayerDef layer;
      layer.name = lj.value("name", std::string("Layer") + std::to_string(c.layers.size()));
      // The base layer gets full weight whatever the JSON says, in line with SetLayerWeight, which
      // refuses layer 0.
      layer.weight = c.layers.empty() ? 1.0f : lj.value("weight", 1.0f);
      layer.ikPass = lj.value("ikPass", false);
      if (lj.contains("mask") && lj["mask"].is_array())
        for (auto& m : lj["mask"]) layer.mask.push_back(m.get<std::string>());
      if (lj.contains("machines"))
        for (auto& mj : lj["machines"]) {
          MachineDef m;
          m.name = mj.value("name", std::string());
          // Qualified with the layer name; this is the hash that behaviours receive when the
          // machine is entered or left.
          m.nameHash = StringToHash(layer.name + "." + m.name);
          ReadBehaviours(mj, m.behaviours);
          layer.machines.push_back(std::move(m));
        }
      const Json& states = lj.value("states", Json::array());
      // Names first, so transitions may point forward.
      for (auto& sj : states) {
        StateDef s;
        s.name = sj.value("name", std::string());
        s.nameHash = StringToHash(s.name);
        s.fullPathHash = StringToHash(layer.name + "." + s.name);
        // A bad state is renamed rather than skipped, because the second pass pairs states[i] with
        // the JSON entry i. A second "Idle" at index 3 becomes "Idle#3".
        if (s.name.empty() || layer.FindState(s.nameHash) >= 0) {
          Fault("layer '" + layer.name + "': state names must be unique and not empty ('" + s.name + "')");
          s.name += "#" + std::to_string(layer.states.size());
          s.nameHash = StringToHash(s.name);
          s.fullPathHash = StringToHash(layer.name + "." + s.name);
        }
        layer.states.push_back(std::move(s));
      }
      if (layer.states.empty()) {
        Fault("layer '" + layer.name + "' has no states");
        // An empty layer is still added, so the layers after it keep the index they have in the
        // JSON.
        c.layers.push_back(std::move(layer));
        continue;
      }
      // Second pass: all names are known now, so a transition can refer to a state further down
      // the list.
      for (size_t i = 0; i < states.size(); ++i) {
        const Json& sj = states[i];
        StateDef& s = layer.states[i];
        std::string where = "state '" + layer.name + "." + s.name + "'";
        s.tag = sj.value("tag", std::string());
        // 0 stands for no tag, instead of the non-zero hash an empty string would give.
        s.tagHash = s.tag.empty() ? 0 : StringToHash(s.tag);
        s.speed = sj.value("speed", 1.0f);
        if (sj.contains("speedParameter")) s.speedParameter = Param(sj["speedParameter"], where + " speed");
        ReadMotion(sj, s.motion, where);
        ReadBehaviours(sj, s.behaviours);
        if (sj.contains("machine")) {
          std::string mname = sj["machine"].get<std::string>();
          for (size_t m = 0; m < layer.machines.size(); ++m)
            if (layer.machines[m].name == mname) s.machine = static_cast<int>(m);
          if (s.machine < 0) Fault(where + " is in unknown machine '" + mname + "'");
        }
        if (sj.contains("transitions"))
          for (auto& tj : sj["transitions"]) {
            Transition t;
            ReadTransition(tj, layer, t, where + " transition");
            // Transitions without a valid target are dropped, so the animator can use destination
            // as an index without checking it.
            if (t.destination >= 0) s.transitions.push_back(std::move(t));
          }
      }
      if (lj.contains("anyState"))
        for (auto& tj : lj["anyState"]) {
          Transition t;
          ReadTransition(tj, layer, t, "layer '" + layer.name + "' any-state transition");
          if (t.destination >= 0) layer.anyState.push_back(std::move(t));
        }
      std::string def = lj.value("defaultState", std::string());
      // Without a defaultState entry, or with an unknown one, the layer keeps the value it was
      // created with.
      if (!def.empty()) {
        int d = layer.FindState(StringToHash(def));
        if (d < 0) Fault("layer '" + layer.name + "' has unknown default state '" + def + "'");
        else layer.defaultState = d;
      }
      c.layers.push_back(std::move(layer));
    }
  }
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::shared_ptr<const ControllerAsset>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ControllerAsset>> m;
  return m;
}

}  // namespace

// Returns null when the JSON is not an object or a value of the wrong type throws. A controller
// with logged faults is still returned and will run without the faulty parts.
std::shared_ptr<ControllerAsset> ControllerAsset::FromJson(const Json& j, const std::string& assetName) {
  auto c = std::make_shared<ControllerAsset>();
  c->name = assetName;
  if (!j.is_object()) {
    Log::Error("Animator controller '" + assetName + "': not an object");
    return nullptr;
  }
  try {
    Parser p{*c, j, true, {}};
    p.Run();
  } catch (const std::exception& e) {
    Log::Error("Animator controller '" + assetName + "': " + e.what());
    return nullptr;
  }
  return c;
}

std::shared_ptr<ControllerAsset> ControllerAsset::Parse(const std::string& text, const std::string& assetName) {
  Json j = Json::parse(text, nullptr, false, true);
  if (j.is_discarded()) {
    Log::Error("Animator controller '" + assetName + "' does not parse");
    return nullptr;
  }
  return FromJson(j, assetName);
}

std::shared_ptr<const ControllerAsset> ControllerAsset::Load(const std::string& path) {
  // The key includes the data path, so the same relative path under another data folder is a
  // separate entry.
  std::string key = (Assets::DataPath() / path).string();
  {
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
  }
  auto text = Assets::ReadDataFile(path + ".json");
  if (!text) {
    Log::Error("Animator controller '" + path + "' not found");
    return nullptr;
  }
  // Parsed without holding the lock, as this may load clips, which take the clip cache's own
  // mutex. Two threads may parse the same controller; the last one stored stays in the cache.
  std::shared_ptr<const ControllerAsset> c = Parse(*text, path);
  if (c) {
    std::lock_guard lock(CacheMutex());
    Cache()[key] = c;
  }
  return c;
}

// Drops cached controllers and file clips together, so the next load reads both afresh. Animators
// that still hold a controller keep it alive through their shared pointer. The clip lock is taken
// while this one is held; code that takes both must keep that order.
void ControllerAsset::ClearCache() {
  std::lock_guard lock(CacheMutex());
  Cache().clear();
  ClipAsset::ClearCache();
}

}  // namespace eng::anim
