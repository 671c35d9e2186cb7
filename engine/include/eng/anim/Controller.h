#pragma once
// Animator controller assets: parameters, layers, states with clips or blend trees, transitions.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/anim/Clip.h"

namespace eng::anim {

// The fixed 32-bit name hash (FNV-1a) that parameters and states are addressed by.
int StringToHash(std::string_view name);

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int parameter = -1;  // index into the parameters; -1 when the asset named an unknown one (never true)
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct Transition {
  int destination = -1;  // state index in the layer
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  float duration = 0.1f;
  bool fixedDuration = true;  // seconds; otherwise a share of the source state's length
  float offset = 0;           // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

enum class BlendType : uint8_t { Simple1D, Freeform2D };

struct Motion;

struct BlendChild {
  std::shared_ptr<Motion> motion;
  float threshold = 0;
  Vector2 position{0, 0};
  float timeScale = 1;
};

struct BlendTree {
  BlendType type = BlendType::Simple1D;
  int parameter = -1;
  int parameterY = -1;
  std::vector<BlendChild> children;
};

// A clip or a blend tree.
struct Motion {
  std::shared_ptr<const ClipAsset> clip;
  std::unique_ptr<BlendTree> tree;
};

struct BehaviourDef {
  std::string type;
  Json fields;
};

struct StateDef {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;
  std::string tag;
  int tagHash = 0;
  float speed = 1;
  int speedParameter = -1;  // float parameter multiplying the speed
  Motion motion;
  std::vector<Transition> transitions;
  std::vector<BehaviourDef> behaviours;
  int machine = -1;  // sub-machine index in the layer
};

struct MachineDef {
  std::string name;
  int nameHash = 0;
  std::vector<BehaviourDef> behaviours;
};

struct LayerDef {
  std::string name;
  float weight = 1;
  bool ikPass = false;
  std::vector<std::string> mask;  // bone paths the layer may drive (prefixes); empty for all
  int defaultState = 0;
  std::vector<StateDef> states;
  std::vector<Transition> anyState;
  std::vector<MachineDef> machines;

  int FindState(int hash) const;
};

class ControllerAsset {
 public:
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;

  int FindParameter(int hash) const;
  int FindParameter(std::string_view name) const { return FindParameter(StringToHash(name)); }
  // Every clip its states and blend trees play, each once, in the order the layers and states name them.
  std::vector<std::shared_ptr<const ClipAsset>> animationClips() const;

  // Parses a controller. Faults (a missing clip, a condition on an unknown parameter, a bad state name)
  // are logged naming the asset, and the rest still loads; json that does not parse gives null.
  static std::shared_ptr<ControllerAsset> Parse(const std::string& text, const std::string& assetName);
  static std::shared_ptr<ControllerAsset> FromJson(const Json& j, const std::string& assetName);
  // "Animation/Controllers/Player" -> data/Animation/Controllers/Player.json, cached by path.
  static std::shared_ptr<const ControllerAsset> Load(const std::string& path);
  static void ClearCache();
};

}  // namespace eng::anim
