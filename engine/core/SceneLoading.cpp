// Scene and template files, the build list, and the load, unload and activation of scenes.
#include <algorithm>

#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng {

namespace {
// Budget of each pending load for one AdvanceAsyncLoads call; two loads in flight may make 128
// objects between them.
constexpr size_t kAsyncObjectsPerFrame = 64;
constexpr size_t kTemplateNesting = 64;
}

// Resolves ids and references of one file while its objects are made.
struct SceneLoadContext : LoadContext {
  Engine& engine;
  Scene& scene;
  std::string origin;
  // Ids count within one file only, so every file gets a context of its own. When an id is used
  // twice the first object keeps it.
  std::map<long long, GameObject*> byId;
  // A reference may name an object further down the file, so it is stored with its setter and
  // resolved in Finish, when byId is complete.
  struct Deferred {
    Json j;
    const TypeInfo* wanted;
    std::function<void(Object*)> set;
  };
  std::vector<Deferred> deferred;
  std::vector<std::pair<GameObject*, long long>> parents;
  std::vector<GameObject*> roots;
  int errors = 0;
  int entries = 0;  // object entries read, for naming the unnamed in errors

  SceneLoadContext(Engine& e, Scene& s, std::string o) : engine(e), scene(s), origin(std::move(o)) {}

  void DeferReference(const Json& j, const TypeInfo* wanted, std::function<void(Object*)> set) override {
    deferred.push_back({j, wanted, std::move(set)});
  }
  void Error(const std::string& message) override {
    ++errors;
    Log::Error(origin + ": " + message);
  }

  // Accepts a bare integer or {"ref":id} for an object of this file, so 12 and {"ref":12} mean the
  // same, and {"asset":path} for a template. A failure gives null, which Finish still hands to the
  // setter.
  Object* Resolve(const Json& j, const TypeInfo* wanted) {
    if (j.is_object() && j.contains("asset")) {
      if (!j["asset"].is_string()) {
        Error("a reference's \"asset\" must be a path, not " + std::string(j["asset"].type_name()));
        return nullptr;
      }
      GameObject* t = engine.LoadTemplate(j["asset"].get<std::string>());
      // LoadTemplate has logged the reason already.
      if (!t) return nullptr;
      return Pick(t, j, wanted);
    }
    long long id = 0;
    if (j.is_number_integer()) id = j.get<long long>();
    else if (j.is_object() && j.contains("ref") && j["ref"].is_number_integer()) id = j["ref"].get<long long>();
    else {
      Error("a reference must be {\"ref\":id} or {\"asset\":path}");
      return nullptr;
    }
    auto it = byId.find(id);
    if (it == byId.end()) {
      Error("reference to unknown object id " + std::to_string(id));
      return nullptr;
    }
    return Pick(it->second, j, wanted);
  }

  Object* Pick(GameObject* go, const Json& j, const TypeInfo* wanted) {
    // With no wanted type, or with GameObject wanted, the object itself is the target. Otherwise a
    // component is looked up: by the type named in "component" if there is one, else by the type
    // of the field.
    if (!wanted || wanted == &GameObject::StaticType()) return go;
    if (j.is_object() && j.contains("component")) {
      const TypeInfo* t = j["component"].is_string() ? TypeRegistry::Find(j["component"].get<std::string>()) : nullptr;
      if (!t) {
        Error("unknown component type " + j["component"].dump());
        return nullptr;
      }
      Component* c = go->GetComponent(*t);
      if (!c) Error("object '" + go->name() + "' has no " + t->name);
      return c;
    }
    Component* c = go->GetComponent(*wanted);
    if (!c) Error("object '" + go->name() + "' has no " + wanted->name);
    return c;
  }

  // Writes position, rotation and scale every time, whichever keys are present. On a template copy
  // a block with only "p" therefore also replaces the template's rotation and scale, the scale
  // with 1,1,1.
  void ReadTransform(Transform& t, const Json& tj) {
    Vector3 p, s{1, 1, 1};
    Quaternion r;
    if (tj.contains("p")) FieldTraits<Vector3>::Read(p, tj["p"], *this);
    if (tj.contains("r")) FieldTraits<Quaternion>::Read(r, tj["r"], *this);
    // Read after "r", so Euler angles win when a file gives both.
    if (tj.contains("e")) r = Quaternion::Euler(detail::JsonFloat(tj["e"], 0, 0), detail::JsonFloat(tj["e"], 1, 0),
                                                detail::JsonFloat(tj["e"], 2, 0));
    if (tj.contains("s")) FieldTraits<Vector3>::Read(s, tj["s"], *this);
    t.SetLocalPosition(p);
    t.SetLocalRotation(r);
    t.SetLocalScale(s);
  }

  // An attribute of the wanted JSON type, or null: absent, or of another type (logged, and the attribute
  // is ignored). A hand-edited file must cost the one attribute, never the game.
  const Json* Attribute(const Json& o, const std::string& where, const char* key,
                        bool (Json::*is)() const noexcept, const char* wanted) {
    auto it = o.find(key);
    if (it == o.end()) return nullptr;
    if (((*it).*is)()) return &*it;
    Error(where + ": \"" + key + "\" must be " + wanted + ", not " + it->type_name() + "; ignored");
    return nullptr;
  }

  // Builds the label for messages, such as object #3 'Door', and turns an exception from the
  // overload below into a logged error, so the remaining entries still load. Whatever was made
  // before the throw stays in the scene.
  void MakeObject(const Json& oj) {
    ++entries;
    std::string where = "object #" + std::to_string(entries);
    if (!oj.is_object()) {
      Error(where + ": an object entry must be a JSON object");
      return;
    }
    if (auto n = oj.find("name"); n != oj.end() && n->is_string()) where += " '" + n->get<std::string>() + "'";
    try {
      MakeObject(oj, where);
    } catch (const std::exception& e) {
      Error(where + ": " + e.what());
    }
  }

  // Makes the object first, as a template copy or empty, and then lays the entry's own attributes
  // over it. Parent links and references are only recorded here, and Finish applies them.
  void MakeObject(const Json& oj, const std::string& where) {
    GameObject* go = nullptr;
    const bool prefabbed = oj.contains("prefab");
    if (prefabbed) {
      const Json* prefab = Attribute(oj, where, "prefab", &Json::is_string, "a template path");
      // An unusable template path drops the entire entry instead of leaving a bare object in its
      // place. The entry's id is then unknown, so references and parent links to it are reported
      // in Finish.
      if (!prefab) {
        Error(where + ": not made without its template");
        return;
      }
      GameObject* t = engine.LoadTemplate(prefab->get<std::string>());
      if (!t) return;
      go = engine.InstantiateInto(*t, nullptr, false, &scene);
      // Gives the copy the template's own name, which a "name" in the entry replaces below.
      go->SetName(t->name());
    } else {
      go = engine.NewObject(scene, "GameObject");
    }
    if (const Json* name = Attribute(oj, where, "name", &Json::is_string, "text")) go->SetName(name->get<std::string>());
    if (const Json* tag = Attribute(oj, where, "tag", &Json::is_string, "text")) go->SetTag(tag->get<std::string>());
    if (oj.contains("layer")) {
      const Json& lj = oj["layer"];
      // Kept as long long until the range check, so a huge number cannot wrap into a valid layer
      // when narrowed. Anything that is neither an integer nor text becomes -1 and fails the same
      // check.
      long long layer = lj.is_number_integer() ? lj.get<long long>() : lj.is_string() ? LayerMask::NameToLayer(lj.get<std::string>()) : -1;
      if (layer < 0 || layer > 31) Error(where + ": unknown layer " + lj.dump() + "; ignored");
      else go->SetLayer(static_cast<int>(layer));
    }
    // Only the flag is stored. What it means for the object and its children is worked out for the
    // whole scene in ActivateLoadedScene.
    if (const Json* active = Attribute(oj, where, "active", &Json::is_boolean, "true or false"))
      go->activeSelf_ = active->get<bool>();
    if (const Json* tj = Attribute(oj, where, "transform", &Json::is_object, "an object")) ReadTransform(*go->transform(), *tj);
    if (const Json* id = Attribute(oj, where, "id", &Json::is_number_integer, "an integer")) {
      auto [it, fresh] = byId.emplace(id->get<long long>(), go);
      if (!fresh)
        Error(where + ": id " + id->dump() + " is already the id of '" + it->second->name() + "'; it stays theirs");
    }
    // Parent 0 means the same as no parent. A real parent may come later in the file, so the link
    // waits for Finish; until then the object is in neither the hierarchy nor roots.
    const Json* parent = Attribute(oj, where, "parent", &Json::is_number_integer, "an object id");
    if (parent && parent->get<long long>() != 0) parents.emplace_back(go, parent->get<long long>());
    else roots.push_back(go);
    const Json* components = Attribute(oj, where, "components", &Json::is_array, "an array");
    if (!components) return;
    for (const Json& cj : *components) {
      if (!cj.is_object()) {
        Error(where + ": a component entry must be a JSON object");
        continue;
      }
      const Json* typeJson = Attribute(cj, where + " component", "type", &Json::is_string, "a type name");
      // Attribute has logged a "type" of the wrong kind, so skipping here avoids a second message
      // about the same entry.
      if (!typeJson && cj.contains("type")) continue;
      std::string typeName = typeJson ? typeJson->get<std::string>() : std::string();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) {
        Error("unknown component type '" + typeName + "' on '" + go->name() + "'");
        continue;
      }
      const std::string owner = where + " " + typeName;
      Component* c = nullptr;
      // The object has its Transform already, so an entry for it changes that one. On a template
      // copy an entry changes the existing component of its type and adds one only if there is
      // none. On a plain object each entry adds a component, so two entries of one type give two.
      if (type == &Transform::StaticType()) c = go->transform();
      else if (prefabbed) c = go->GetComponent(*type);
      if (!c) {
        // A type without a factory can be looked up and referenced, but a file cannot add it.
        if (!type->create) {
          Error("type '" + typeName + "' cannot be made");
          continue;
        }
        c = go->AddComponentRaw(std::unique_ptr<Component>(type->create()));
      }
      if (const Json* enabled = Attribute(cj, owner, "enabled", &Json::is_boolean, "true or false"))
        c->enabled_ = enabled->get<bool>();
      const Json* fields = Attribute(cj, owner, "fields", &Json::is_object, "an object");
      if (!fields) continue;
      for (auto& [fname, fval] : fields->items()) {
        const FieldInfo* f = type->FindField(fname);
        if (!f) {
          Error(typeName + " has no field '" + fname + "'");
          continue;
        }
        try {
          // The context is passed along so that a field holding a reference can call
          // DeferReference; such a field gets its value only in Finish. An exception costs this
          // one field.
          f->read(c, fval, *this);
        } catch (const std::exception& e) {
          Error(typeName + "." + fname + ": " + e.what());
        }
      }
    }
  }

  // Runs once per context, after the last MakeObject of the file, since both lists need the
  // complete byId. The hierarchy is built before the references, so setters see objects under
  // their final parents. The parents list is not cleared, so a second call would go through the
  // links again.
  void Finish() {
    for (auto& [child, pid] : parents) {
      auto it = byId.find(pid);
      if (it == byId.end()) {
        Error("parent id " + std::to_string(pid) + " of '" + child->name() + "' not found");
        roots.push_back(child);
        continue;
      }
      // Checked link by link, so the hierarchy never holds a loop for unload and exit to walk forever.
      Transform* parent = it->second->transform();
      // If A names B as parent and B names A, A is attached to B first. B's turn then finds A
      // below it, so B is logged and becomes a root.
      if (parent->IsChildOf(child->transform())) {
        Error("parent id " + std::to_string(pid) + " of '" + child->name() + "' would put it inside itself; it stays a root");
        roots.push_back(child);
        continue;
      }
      child->transform()->AttachTo(parent, -1);
    }
    for (auto& d : deferred) {
      try {
        d.set(Resolve(d.j, d.wanted));
      } catch (const std::exception& e) {
        Error(std::string("reference: ") + e.what());
      }
    }
    deferred.clear();
  }
};

// ---------------------------------------------------------------- build list and files

bool Engine::LoadBuildList() {
  // The list is all or nothing: one bad entry empties it again, so build indices never refer to a
  // partly read file. An index is the position in the "scenes" array.
  buildList_.clear();
  auto text = Assets::ReadFile(dataDir_ / "build.json");
  if (!text) {
    Log::Error("build list missing: " + (dataDir_ / "build.json").string());
    return false;
  }
  try {
    // The last two arguments make parse throw on bad text and skip comments, so a hand-edited file
    // may contain them.
    Json j = Json::parse(*text, nullptr, true, true);
    for (auto& e : j.at("scenes")) buildList_.push_back({e.at("name").get<std::string>(), e.at("path").get<std::string>()});
  } catch (const std::exception& e) {
    Log::Error(std::string("build list unreadable: ") + e.what());
    buildList_.clear();
    return false;
  }
  return true;
}

// Returns the first match, or -1 when the name is not listed.
int Engine::FindBuildIndex(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::ParseSceneFile(const std::string& name, Json& out, std::string& path) {
  int index = FindBuildIndex(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build list");
    return false;
  }
  path = buildList_[static_cast<size_t>(index)].path;
  auto text = Assets::ReadFile(dataDir_ / path);
  if (!text) {
    Log::Error("scene file missing: " + (dataDir_ / path).string());
    return false;
  }
  try {
    out = Json::parse(*text, nullptr, true, true);
  } catch (const std::exception& e) {
    Log::Error("scene file " + path + " unreadable: " + e.what());
    return false;
  }
  // AddSceneIncludes makes the same check for included files. AdvanceAsyncLoads relies on both
  // when it indexes "objects" without testing for it.
  if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) {
    Log::Error("scene file " + path + " has no \"objects\" array");
    return false;
  }
  return true;
}

// Loads one whole file in a single call. The roots come back in file order, followed by children
// whose parent link was refused.
std::vector<GameObject*> Engine::LoadObjectsInto(Scene& scene, const Json& file, const std::string& origin) {
  SceneLoadContext ctx(*this, scene, origin);
  if (file.is_object() && file.contains("objects") && file["objects"].is_array())
    for (const Json& oj : file["objects"]) ctx.MakeObject(oj);
  else
    ctx.Error("no \"objects\" array");
  ctx.Finish();
  return ctx.roots;
}

// Each path is parsed once, and later calls return the same object from the cache. A failure is
// not cached, so the next request reads the file again.
GameObject* Engine::LoadTemplate(const std::string& path) {
  auto it = templateByPath_.find(path);
  if (it != templateByPath_.end()) return it->second;
  // A template inside itself (directly or through others) would recurse without end: the repeat is refused.
  if (auto loop = std::find(templatesLoading_.begin(), templatesLoading_.end(), path); loop != templatesLoading_.end()) {
    std::string chain;
    // With a and b loading and a asked for again, the list is [a, b] and the message shows a -> b
    // -> a.
    for (auto i = loop; i != templatesLoading_.end(); ++i) chain += *i + " -> ";
    Log::Error("template " + path + " contains itself (" + chain + path + "); nothing is made of the repeat");
    return nullptr;
  }
  if (templatesLoading_.size() >= kTemplateNesting) {
    Log::Error("template " + path + " is nested deeper than " + std::to_string(kTemplateNesting) + " templates; not made");
    return nullptr;
  }
  auto text = Assets::LoadText(path);
  if (!text) {
    Log::Error("template not found: " + path);
    return nullptr;
  }
  Json j;
  try {
    j = Json::parse(*text, nullptr, true, true);
  } catch (const std::exception& e) {
    Log::Error("template " + path + " unreadable: " + e.what());
    return nullptr;
  }
  // The path stays on the list through all of LoadObjectsInto, including Finish, because asset
  // references load further templates there. It enters the cache only afterwards, so until then
  // the list is what catches a repeat.
  templatesLoading_.push_back(path);
  auto roots = LoadObjectsInto(*templates_, j, path);
  templatesLoading_.pop_back();
  if (roots.empty()) {
    Log::Error("template " + path + " holds no object");
    return nullptr;
  }
  // Only the first root is the template. Further roots of the file stay in the templates scene,
  // but this path does not reach them.
  templateByPath_[path] = roots[0];
  return roots[0];
}

// ---------------------------------------------------------------- scenes

Scene& Engine::CreateScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->handle_ = nextSceneHandle_++;
  s->loaded_ = true;
  s->buildIndex_ = FindBuildIndex(name);
  Scene& ref = *s;
  scenes_.push_back(std::move(s));
  if (!activeScene_) activeScene_ = &ref;
  return ref;
}

void Engine::SetActiveScene(Scene* s) {
  if (s == activeScene_) return;
  Scene* old = activeScene_;
  activeScene_ = s;
  // Iterates over a copy, since a callback may add or remove callbacks. One removed during the
  // round may still be called in it. The other scene events do the same.
  auto cbs = activeChangedCallbacks_;
  for (auto& [id, f] : cbs) Guard(nullptr, "activeSceneChanged", [&] { f(old, s); });
}

// Only queues the request. The file is read and the scenes change in ProcessSceneSwitch, so the
// caller's own scene survives the call.
void Engine::RequestLoad(const std::string& name, LoadSceneMode mode) {
  PendingLoad p;
  p.name = name;
  p.mode = mode;
  loads_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(const std::string& name, LoadSceneMode mode) {
  if (FindBuildIndex(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build list");
    // Reported with the others at the end of the frame.
    PendingLoad p;
    p.name = name;
    p.mode = mode;
    // A request without an operation is otherwise taken for a synchronous load. ProcessSceneSwitch
    // tests failed first, so this entry is reported and nothing is loaded.
    p.failed = true;
    loads_.push_back(std::move(p));
    return nullptr;
  }
  PendingLoad p;
  p.name = name;
  p.mode = mode;
  p.op = std::make_shared<AsyncOperation>();
  auto op = p.op;
  loads_.push_back(std::move(p));
  return op;
}

std::shared_ptr<AsyncOperation> Engine::RequestUnload(const std::string& name) {
  bool found = false;
  for (auto& s : scenes_)
    if (s->name() == name) found = true;
  if (!found) {
    Log::Error("Scene to unload is not loaded: " + name);
    return nullptr;
  }
  unloads_.push_back(name);
  return std::make_shared<AsyncOperation>();
}

void Engine::AdvanceAsyncLoads() {
  for (auto& p : loads_) {
    // Loads without an operation are done whole in ProcessSceneSwitch. A readyFrame of 0 or more
    // marks a load whose objects are all made and which only waits for activation.
    if (!p.op || p.failed || p.readyFrame >= 0) continue;
    if (!p.parsed) {
      // Set before the attempt, so a file that cannot be read is tried once. ProcessSceneSwitch
      // reports the failure.
      p.parsed = true;
      std::string path;
      auto file = std::make_shared<Json>();
      if (!ParseSceneFile(p.name, *file, path)) {
        p.failed = true;
        continue;
      }
      p.parts.push_back({std::move(file), path});
      AddSceneIncludes(p.parts);
      // The scene stays out of scenes_ until activation, so lookups by name or index do not find
      // it half made.
      p.scene = std::make_unique<Scene>();
      p.scene->name_ = p.name;
      p.scene->path_ = path;
      p.scene->kind_ = Scene::Kind::Normal;
      p.scene->buildIndex_ = FindBuildIndex(p.name);
      // The context keeps a reference to the scene. The scene is on the heap, so the reference
      // holds when the PendingLoad itself is moved between queues.
      p.ctx = std::make_shared<SceneLoadContext>(*this, *p.scene, path);
    }
    size_t total = 0, done = 0;
    for (size_t i = 0; i < p.parts.size(); ++i) {
      size_t n = (*p.parts[i].file)["objects"].size();
      total += n;
      // Finished files count in full and the current one by its made objects: with files of 10 and
      // 20 objects, the second at 5, done is 15 of 30.
      done += i < p.part ? n : i == p.part ? p.made : 0;
    }
    // The budget carries over from one file to the next, and an empty file uses none of it. Since
    // part advances before the budget is tested again, a file that ends exactly on the budget is
    // finished in the same call.
    for (size_t budget = kAsyncObjectsPerFrame; budget > 0 && p.part < p.parts.size();) {
      const Json& objs = (*p.parts[p.part].file)["objects"];
      size_t end = std::min(objs.size(), p.made + budget);
      budget -= end - p.made;
      done += end - p.made;
      for (; p.made < end; ++p.made) p.ctx->MakeObject(objs[p.made]);
      if (p.made < objs.size()) break;
      // A file's references and parents resolve among its own objects before the next file starts.
      p.ctx->Finish();
      if (++p.part < p.parts.size()) p.ctx = std::make_shared<SceneLoadContext>(*this, *p.scene, p.parts[p.part].origin);
      p.made = 0;
    }
    // Making the objects fills the first 0.9, and activation sets 1. With 150 objects the calls
    // end at 64, 128 and 150 made, so progress reads 0.384, 0.768 and 0.9.
    p.op->progress_ = total == 0 ? 0.9f : 0.9f * static_cast<float>(done) / static_cast<float>(total);
    if (p.part >= p.parts.size()) p.readyFrame = time_.frameCount;
  }
}

// Expects the scene to be out of scenes_ already, as the callers here arrange, while they still
// own it. The unloaded callbacks thus get a live but empty Scene.
void Engine::UnloadScene(Scene& s) {
  auto roots = s.GetRootGameObjects();
  // Held as Ref because a callback run for one root may destroy another; get() then gives null and
  // that root is skipped.
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) {
      // Everything is disabled before anything is destroyed, so components are switched off while
      // the rest of the scene still exists. The size is read anew on each pass, in case a callback
      // changes the list.
      for (GameObject* x : Subtree(g))
        for (size_t i = 0; i < x->components_.size(); ++i) DisableComponent(*x->components_[i]);
    }
  for (auto& r : refs)
    if (GameObject* g = r.get()) DestroyObjectNow(g, true);
  // Anything a destroy callback made in this scene goes too.
  while (!s.objects_.empty()) DestroyObjectNow(s.objects_.front().get(), true);
  s.loaded_ = false;
  if (s.kind() == Scene::Kind::Normal) {
    for (Subsystem* sub : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "scene unloaded", [&] { sub->OnSceneUnloaded(s); });
    auto cbs = unloadedCallbacks_;
    for (auto& [id, f] : cbs) Guard(nullptr, "sceneUnloaded", [&] { f(s); });
  }
}

void Engine::ActivateLoadedScene(PendingLoad& p) {
  if (p.mode == LoadSceneMode::Single) {
    // The old scenes leave the list before they are unloaded, so callbacks that run meanwhile find
    // neither them nor an active scene.
    auto old = std::move(scenes_);
    scenes_.clear();
    Scene* oldActive = activeScene_;
    activeScene_ = nullptr;
    for (auto& s : old) UnloadScene(*s);
    (void)oldActive;
  }
  // Taken before the move into scenes_ below, which leaves p.scene null.
  Scene* s = p.scene.get();
  s->handle_ = nextSceneHandle_++;
  s->loaded_ = true;
  scenes_.push_back(std::move(p.scene));
  // An additive load takes over as active scene only when there is none.
  if (p.mode == LoadSceneMode::Single || !activeScene_) {
    time_.levelLoadTime = time_.time;
    SetActiveScene(s);
  }
  std::vector<GameObject*> roots;
  for (auto& o : s->objects_)
    if (!o->transform()->parent()) roots.push_back(o.get());
  std::vector<GameObject*> changed;
  // The flags of every root are settled first and the collected changes handed on afterwards, so
  // whatever reacts to them sees the active state of the whole scene.
  for (GameObject* r : roots) r->RefreshActiveInHierarchy(true, changed);
  OnActivationChanged(changed);
  Log::Info("scene " + s->name() + " loaded");
  auto cbs = loadedCallbacks_;
  for (auto& [id, f] : cbs) Guard(nullptr, "sceneLoaded", [&] { f(*s, p.mode); });
  if (p.op) {
    // The operation completes last, after the sceneLoaded callbacks, so code waiting on it finds
    // the scene active and announced.
    p.op->progress_ = 1;
    p.op->done_ = true;
    if (p.op->completed) Guard(nullptr, "load completed", [&] { p.op->completed(*p.op); });
  }
}

void Engine::ProcessSceneSwitch() {
  // Unloads go before loads. Both queues are emptied up front, so requests made by callbacks
  // during this call wait for the next one.
  for (auto& name : std::exchange(unloads_, {})) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == name; });
    // The name may have been queued twice, or its scene may have gone since the request.
    if (it == scenes_.end()) continue;
    std::unique_ptr<Scene> s = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == s.get()) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    UnloadScene(*s);
  }
  std::vector<PendingLoad> keep;
  auto loads = std::move(loads_);
  loads_.clear();
  for (auto& p : loads) {
    if (p.failed) {
      // Ends the wait of code that polls the operation; progress stays where it was.
      if (p.op) p.op->done_ = true;
      ReportLoadFailed(p.name);
      continue;
    }
    if (!p.op) {
      Json file;
      std::string path;
      // The main file is read before anything is unloaded, so a missing or broken one leaves the
      // current scenes running. Unlike an asynchronous load, the new objects are made only after
      // the old scenes are gone.
      if (!ParseSceneFile(p.name, file, path)) {
        ReportLoadFailed(p.name);
        continue;
      }
      if (p.mode == LoadSceneMode::Single) {
        auto old = std::move(scenes_);
        scenes_.clear();
        activeScene_ = nullptr;
        for (auto& s : old) UnloadScene(*s);
      }
      p.scene = std::make_unique<Scene>();
      p.scene->name_ = p.name;
      p.scene->path_ = path;
      p.scene->buildIndex_ = FindBuildIndex(p.name);
      std::vector<ScenePart> parts;
      parts.push_back({std::make_shared<Json>(std::move(file)), path});
      AddSceneIncludes(parts);
      for (const ScenePart& part : parts) LoadObjectsInto(*p.scene, *part.file, part.origin);
      p.mode = p.mode == LoadSceneMode::Single ? LoadSceneMode::Single : LoadSceneMode::Additive;
      // The old scenes are gone already; activation must not unload again.
      LoadSceneMode mode = p.mode;
      p.mode = LoadSceneMode::Additive;
      Scene* s = p.scene.get();
      ActivateLoadedScene(p);
      // Activation has normally made the scene active, and this then changes nothing but the time.
      // It matters when a callback during the unload set another active scene, because an additive
      // activation leaves that one in place.
      if (mode == LoadSceneMode::Single) {
        time_.levelLoadTime = time_.time;
        SetActiveScene(s);
      }
      continue;
    }
    // Activation comes at least one frame after the last object was made. With
    // allowSceneActivation false the load stays queued at 0.9 until the flag is set.
    if (p.readyFrame >= 0 && p.readyFrame < time_.frameCount && p.op->allowSceneActivation) {
      ActivateLoadedScene(p);
      continue;
    }
    keep.push_back(std::move(p));
  }
  // New requests go behind the kept ones, so loads stay in the order they were asked for.
  for (auto& p : loads_) keep.push_back(std::move(p));  // asked for during activation
  loads_ = std::move(keep);
}

int Engine::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> f) {
  // All four kinds of callback draw ids from one counter, so an id belongs to a single map.
  // RemoveSceneCallback can therefore erase it from each of them without knowing the kind, and an
  // unknown id does nothing.
  int id = nextCallbackId_++;
  loadedCallbacks_[id] = std::move(f);
  return id;
}
int Engine::AddSceneUnloaded(std::function<void(Scene&)> f) {
  int id = nextCallbackId_++;
  unloadedCallbacks_[id] = std::move(f);
  return id;
}
int Engine::AddActiveSceneChanged(std::function<void(Scene*, Scene*)> f) {
  int id = nextCallbackId_++;
  activeChangedCallbacks_[id] = std::move(f);
  return id;
}
int Engine::AddSceneLoadFailed(std::function<void(const std::string&)> f) {
  int id = nextCallbackId_++;
  loadFailedCallbacks_[id] = std::move(f);
  return id;
}
void Engine::ReportLoadFailed(const std::string& name) {
  auto cbs = loadFailedCallbacks_;
  for (auto& [id, f] : cbs) Guard(nullptr, "sceneLoadFailed", [&] { f(name); });
}
void Engine::RemoveSceneCallback(int id) {
  loadFailedCallbacks_.erase(id);
  loadedCallbacks_.erase(id);
  unloadedCallbacks_.erase(id);
  activeChangedCallbacks_.erase(id);
}

// ---------------------------------------------------------------- Scene and SceneManager

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform()->parent()) out.push_back(o.get());
  return out;
}

// Scans every object of the scene and builds a list just to count it, so keep it out of inner
// loops.
int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Engine::Current().RequestLoad(name, mode); }
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  auto& list = Engine::Current().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("Cannot load scene: invalid build index " + std::to_string(buildIndex));
    return;
  }
  // The index is turned into a name, which is looked up again when the load runs, so names in the
  // build list need to be unique.
  LoadScene(list[static_cast<size_t>(buildIndex)].name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return Engine::Current().RequestLoadAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto& list = Engine::Current().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("Cannot load scene: invalid build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadSceneAsync(list[static_cast<size_t>(buildIndex)].name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return Engine::Current().RequestUnload(name);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) {
  // A scene that is still loading, or has been unloaded, cannot become active.
  if (!scene || !scene->isLoaded()) return false;
  Engine::Current().SetActiveScene(scene);
  return true;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Engine::Current().loadedScenes())
    if (s->name() == name) return s.get();
  return nullptr;
}
// Counts through the loaded scenes in their present order, which is unrelated to the build index;
// unloading one shifts those after it.
Scene* SceneManager::GetSceneAt(int index) {
  auto& v = Engine::Current().loadedScenes();
  if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(index)].get();
}
int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().loadedScenes().size()); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().buildList().size()); }
const std::vector<BuildEntry>& SceneManager::buildList() { return Engine::Current().buildList(); }
int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> f) {
  return Engine::Current().AddSceneLoaded(std::move(f));
}
int SceneManager::AddSceneUnloaded(std::function<void(Scene&)> f) { return Engine::Current().AddSceneUnloaded(std::move(f)); }
int SceneManager::AddActiveSceneChanged(std::function<void(Scene*, Scene*)> f) {
  return Engine::Current().AddActiveSceneChanged(std::move(f));
}
int SceneManager::AddSceneLoadFailed(std::function<void(const std::string&)> f) {
  return Engine::Current().AddSceneLoadFailed(std::move(f));
}
void SceneManager::Remove(int id) { Engine::Current().RemoveSceneCallback(id); }

// ---------------------------------------------------------------- free functions

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  // Tested here because the engine call takes a reference, so the pointer must not be null when it
  // is dereferenced.
  if (!original || original->IsDestroyed()) {
    Log::Error("The Object you want to instantiate is null.");
    return nullptr;
  }
  return Engine::Current().Instantiate(*original, parent, worldPositionStays);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!original || original->IsDestroyed()) {
    Log::Error("The Object you want to instantiate is null.");
    return nullptr;
  }
  return Engine::Current().Instantiate(*original, position, rotation, parent);
}
void Destroy(Object* o, float delay) { Engine::Current().Destroy(o, delay); }
void DestroyImmediate(Object* o) { Engine::Current().DestroyImmediate(o); }
void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }

}  // namespace eng
