/*
 * Turns a JSON skeleton description into a list of bones and builds game objects from it.
 * RigAsset::Load reads and caches, FromJson checks the data and derives an avatar that maps human
 * bones to paths, and BuildRig creates one object with a RigBone per entry. They share one rule: a
 * parent stands before its children in the list. FromJson enforces it, and PathOf and BuildRig
 * depend on it.
 */
#include "eng/anim/Rig.h"

#include <map>
#include <mutex>

#include "eng/core/Assets.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng {

namespace {
// Indexed by the value of HumanBodyBones, so the order must follow the enum; a name put in the
// middle would shift every later bone.
constexpr const char* kBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",        "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",     "RightToes",     "LeftEye",      "RightEye"};
}  // namespace

HumanBodyBones HumanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (name == kBoneNames[i]) return static_cast<HumanBodyBones>(i);
  // LastBone doubles as "no such bone", which FromJson and BuildRig test for.
  return HumanBodyBones::LastBone;
}

const char* HumanBoneName(HumanBodyBones bone) {
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? kBoneNames[i] : "";
}

namespace anim {

std::string RigAsset::PathOf(int i) const {
  std::string path;
  // Climbs from the bone to its root and puts each name in front: Spine under Hips in a rig named
  // metarig gives "metarig/Hips/Spine". It ends because a parent's index is lower than its
  // child's.
  for (int b = i; b >= 0; b = bones[b].parent) path = path.empty() ? bones[b].name : bones[b].name + "/" + path;
  return name + "/" + path;
}

std::shared_ptr<RigAsset> RigAsset::FromJson(const std::string& text, const std::string& assetName) {
  // Parsing is told not to throw, and to skip comments in the text; a syntax error shows up as a
  // discarded value.
  Json j = Json::parse(text, nullptr, false, true);
  auto fail = [&](const std::string& why) -> std::shared_ptr<RigAsset> {
    Log::Error("Rig '" + assetName + "': " + why);
    return nullptr;
  };
  if (j.is_discarded() || !j.is_object()) return fail("does not parse");
  auto rig = std::make_shared<RigAsset>();
  // Values of the wrong type throw while being read, and the catch below turns that into a logged
  // failure like the others.
  try {
    rig->name = j.value("name", std::string("metarig"));
    if (!j.contains("bones") || !j["bones"].is_array() || j["bones"].empty()) return fail("has no bones");
    std::map<std::string, int> byName;
    auto vec = [](const Json& v, Vector3 def) {
      // A missing vector or one of the wrong length quietly takes the default, but three entries
      // that are not numbers throw and fail the rig.
      if (!v.is_array() || v.size() != 3) return def;
      return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    for (auto& bj : j["bones"]) {
      RigBoneDef b;
      b.name = bj.value("name", std::string());
      if (b.name.empty() || byName.count(b.name)) return fail("bone names must be unique and not empty");
      std::string parent = bj.contains("parent") && bj["parent"].is_string() ? bj["parent"].get<std::string>() : "";
      if (!parent.empty()) {
        auto it = byName.find(parent);
        // Only bones already read can be parents, which rules out cycles as well as unknown names.
        if (it == byName.end()) return fail("bone '" + b.name + "' names parent '" + parent + "' before it exists");
        b.parent = it->second;
      }
      b.position = vec(bj.value("position", Json()), Vector3::zero());
      Vector3 e = vec(bj.value("rotation", Json()), Vector3::zero());
      b.rotation = Quaternion::Euler(e);
      b.shape = bj.value("shape", std::string("box")) == "capsule" ? RigShape::Capsule : RigShape::Box;
      b.size = vec(bj.value("size", Json()), Vector3(0.1f, 0.1f, 0.1f));
      b.center = vec(bj.value("center", Json()), Vector3::zero());
      b.mass = bj.value("mass", 1.0f);
      if (bj.contains("human")) {
        b.human = HumanBoneFromName(bj["human"].get<std::string>());
        if (b.human == HumanBodyBones::LastBone) return fail("unknown human bone '" + bj["human"].get<std::string>() + "'");
      }
      // The index is taken before the push, and the name is read before b is moved away.
      byName[b.name] = static_cast<int>(rig->bones.size());
      rig->bones.push_back(std::move(b));
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // Human bones are stored by path, and if two bones claim the same one, the later in the list
  // replaces the earlier.
  auto avatar = std::make_shared<Avatar>();
  avatar->name = assetName;
  for (size_t i = 0; i < rig->bones.size(); ++i)
    if (rig->bones[i].human != HumanBodyBones::LastBone)
      avatar->bonePaths[static_cast<int>(rig->bones[i].human)] = rig->PathOf(static_cast<int>(i));
  rig->avatar = avatar;
  return rig;
}

std::shared_ptr<const RigAsset> RigAsset::Load(const std::string& path) {
  static std::mutex m;
  static std::map<std::string, std::shared_ptr<const RigAsset>> cache;
  std::string key = (Assets::DataPath() / path).string();
  {
    // The lock is not held while reading and parsing. Two threads may therefore both load the same
    // rig; the last to finish stays in the cache, and the other's copy lives on through its
    // shared_ptr.
    std::lock_guard lock(m);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  auto text = Assets::ReadDataFile(path + ".json");
  if (!text) {
    Log::Error("Rig '" + path + "' not found");
    return nullptr;
  }
  std::shared_ptr<const RigAsset> rig = FromJson(*text, path);
  // Failures are not remembered, so the next call tries the file again.
  if (rig) {
    std::lock_guard lock(m);
    cache[key] = rig;
  }
  return rig;
}

Transform* BuildRig(GameObject& owner, const RigAsset& rig) {
  Scene* scene = owner.scene();
  auto make = [&](const std::string& n) { return scene ? GameObject::CreateIn(*scene, n) : GameObject::Create(n); };
  // The root carries the rig's name because the paths from PathOf begin with it, which makes them
  // resolve from the owner.
  GameObject* root = make(rig.name);
  root->transform()->SetParent(owner.transform(), false);
  std::vector<GameObject*> made;
  for (auto& b : rig.bones) {
    GameObject* go = make(b.name);
    // made runs parallel to rig.bones, so the parent's index finds an object that already exists.
    Transform* parent = b.parent >= 0 ? made[b.parent]->transform() : root->transform();
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(b.position);
    go->transform()->SetLocalRotation(b.rotation);
    auto* rb = go->AddComponent<RigBone>();
    rb->Shape = b.shape;
    rb->Size = b.size;
    rb->Center = b.center;
    rb->Mass = b.mass;
    // None is stored as -1, since 0 is a real bone, Hips.
    rb->HumanBone = b.human == HumanBodyBones::LastBone ? -1 : static_cast<int>(b.human);
    made.push_back(go);
  }
  return root->transform();
}

}  // namespace anim

void RigBone::Reflect(TypeBuilder<RigBone>& t) {
  t.Field("Shape", &RigBone::Shape)
      .Field("Size", &RigBone::Size)
      .Field("Center", &RigBone::Center)
      .Field("Mass", &RigBone::Mass)
      .Field("HumanBone", &RigBone::HumanBone);
}

}  // namespace eng
