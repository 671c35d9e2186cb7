#pragma once
// Named sets of camera parameters, one per config mode, with an eased blend of the values the camera
// reads from the set that was active to the newly chosen one. Camera code reads by parameter name every
// frame; gameplay code only names config modes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/graphjson/Value.h"
#include "eng/math/Math.h"
#include "Game/Character/Config/OrderedDictionary.h"

namespace Game::Character::Config {

class Config : public eng::Behaviour {
  ENG_TYPE(Config, eng::Behaviour)

 public:
  // The parameter kind; its name is the first element of a parameter's array form.
  enum class ConfigValue { Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5 };
  static const char* KindName(ConfigValue kind);
  static std::optional<ConfigValue> KindFromName(std::string_view name);

  // The array form of a parameter: the kind name, then the values.
  using ArrayForm = std::vector<eng::graphjson::Value>;

  class Param {
   public:
    virtual ~Param() = default;
    virtual ConfigValue Type() const = 0;
    virtual ArrayForm Serialize() const = 0;
    // Reads the values after the kind name; false (and a reason) when the array is too short or an
    // element does not convert. The parameter keeps its values then.
    virtual bool Deserialize(const ArrayForm& data, std::string* why = nullptr) = 0;
    // Sets this from p0 toward p1 at t (p0 and p1 must be of this kind).
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    virtual void Set(const Param& p) = 0;
    virtual std::unique_ptr<Param> Clone() const = 0;
  };

  class BoolParam : public Param {
   public:
    bool value = false;
    BoolParam() = default;
    explicit BoolParam(bool v) : value(v) {}
    ConfigValue Type() const override { return ConfigValue::Bool; }
    ArrayForm Serialize() const override;
    bool Deserialize(const ArrayForm& data, std::string* why = nullptr) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<BoolParam>(*this); }
  };

  class RangeParam : public Param {
   public:
    float value = 0;
    float min = 0;
    float max = 0;
    RangeParam() = default;
    RangeParam(float v, float lo, float hi) : value(v), min(lo), max(hi) {}
    ConfigValue Type() const override { return ConfigValue::Range; }
    ArrayForm Serialize() const override;
    bool Deserialize(const ArrayForm& data, std::string* why = nullptr) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }
  };

  class Vector3Param : public Param {
   public:
    eng::Vector3 value;
    Vector3Param() = default;
    explicit Vector3Param(const eng::Vector3& v) : value(v) {}
    ConfigValue Type() const override { return ConfigValue::Vector3; }
    ArrayForm Serialize() const override;
    bool Deserialize(const ArrayForm& data, std::string* why = nullptr) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector3Param>(*this); }
  };

  class Vector2Param : public Param {
   public:
    eng::Vector2 value;
    Vector2Param() = default;
    explicit Vector2Param(const eng::Vector2& v) : value(v) {}
    ConfigValue Type() const override { return ConfigValue::Vector2; }
    ArrayForm Serialize() const override;
    bool Deserialize(const ArrayForm& data, std::string* why = nullptr) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector2Param>(*this); }
  };

  class StringParam : public Param {
   public:
    std::string value;
    StringParam() = default;
    explicit StringParam(std::string v) : value(std::move(v)) {}
    ConfigValue Type() const override { return ConfigValue::String; }
    ArrayForm Serialize() const override;
    bool Deserialize(const ArrayForm& data, std::string* why = nullptr) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<StringParam>(*this); }
  };

  // The working copies hold only the index; the option texts live in the stored sets.
  class SelectionParam : public Param {
   public:
    int index = 0;
    std::vector<std::string> value;
    SelectionParam() = default;
    SelectionParam(int i, std::vector<std::string> options) : index(i), value(std::move(options)) {}
    ConfigValue Type() const override { return ConfigValue::Selection; }
    ArrayForm Serialize() const override;
    bool Deserialize(const ArrayForm& data, std::string* why = nullptr) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    // Position of the first option equal to the text, or -1.
    int Find(std::string_view option) const;
    // The option at the index, or nothing when the index is outside the list.
    const std::string* Selected() const;
  };

  using ParamSet = OrderedDictionary<std::unique_ptr<Param>>;
  using OnTransitMode = std::function<void(const std::string& mode, float t)>;
  using OnTransitionStart = std::function<void(const std::string& oldMode, const std::string& newMode)>;

  static constexpr float DefaultTransitionTime = 0.25f;

  Config() = default;

  // ---- stored sets ----
  OrderedDictionary<ParamSet> Params;
  OrderedDictionary<float> Transitions;
  // The text of this config's built-in asset; the scene may set it, else it is loaded on demand.
  std::optional<std::string> ResourceAsset;
  OnTransitMode TransitCallback;
  OnTransitionStart TransitionStartCallback;
  int ModeIndex = 0;

  // ---- loading and switching ----
  // Base step: "Default" current, working copies and snapshot copied from it. Subclasses build their
  // sets, give every mode 0.25 s, read DefaultConfigPath, then run this.
  virtual void LoadDefault();
  // The on-wake step; it does nothing here, subclasses load their sets in it.
  void Awake() override {}
  // False (and nothing changes) for a mode not held or the current one.
  bool SetCameraMode(std::string_view mode);
  const std::string& GetCurrentMode() const { return currentMode; }
  // min(1, seconds since the switch / the mode's transition time); 1 for a time of 0.
  float GetTransitionTime(std::string_view mode) const;
  // The blend step. The active camera mode calls it once per frame; the engine does not.
  void Update() override;
  static void CopyParams(const ParamSet& source, ParamSet& destination);

  // ---- reading (working values are blended; Bool, String and Selection come from the current stored set) ----
  // Key-only Range and vector reads throw std::out_of_range when the working copies lack the name.
  float GetFloat(std::string_view key) const;
  float GetFloat(std::string_view mode, std::string_view key) const;  // -1 when not held
  float GetFloatMin(std::string_view key) const;
  float GetFloatMin(std::string_view mode, std::string_view key) const;
  float GetFloatMax(std::string_view key) const;
  float GetFloatMax(std::string_view mode, std::string_view key) const;
  eng::Vector3 GetVector3(std::string_view key) const;
  eng::Vector3 GetVector3(std::string_view mode, std::string_view key) const;  // zero when not held
  eng::Vector3 GetVector3Direct(std::string_view key) const;                  // stored, unblended
  eng::Vector2 GetVector2(std::string_view key) const;
  eng::Vector2 GetVector2(std::string_view mode, std::string_view key) const;  // zero when not held
  bool GetBool(std::string_view key) const;                                    // false when not held
  bool GetBool(std::string_view mode, std::string_view key) const;
  // Views into the stored set; nothing when not held. Copy them to keep them past an edit.
  std::optional<std::string_view> GetString(std::string_view key) const;
  std::optional<std::string_view> GetString(std::string_view mode, std::string_view key) const;
  std::optional<std::string_view> GetSelection(std::string_view key) const;
  std::optional<std::string_view> GetSelection(std::string_view mode, std::string_view key) const;
  bool IsFloat(std::string_view key) const;
  bool IsVector3(std::string_view key) const;
  bool IsBool(std::string_view key) const;

  // ---- writing the stored set of a mode; nothing happens when the mode or name is not held ----
  void SetFloat(std::string_view mode, std::string_view key, float value);
  void SetBool(std::string_view mode, std::string_view key, bool value);
  void SetVector3(std::string_view mode, std::string_view key, const eng::Vector3& value);
  void SetVector2(std::string_view mode, std::string_view key, const eng::Vector2& value);
  void SetString(std::string_view mode, std::string_view key, const std::string& value);
  void SetSelection(std::string_view mode, std::string_view key, int index);
  void SetSelection(std::string_view mode, std::string_view key, std::string_view option);

  // ---- editing ----
  // A mode of clones of "Default" with a 0.25 s transition.
  void AddMode(const std::string& name);
  void DeleteMode(std::string_view name);
  // Writes every set (and the transitions when there is more than one mode) to the file; false when
  // nothing could be written.
  bool Serialize(const std::string& path) const;

  // ---- files and assets ----
  static std::string ResourceDir();
  std::string DefaultConfigPath() const;
  static std::string ResourceDirRel() { return "Config/"; }
  void RefreshResourceAsset();
  // Reads the file (or, when it gives no text, the built-in asset) over the built-in sets. A text that
  // does not parse or an entry that is malformed is logged and leaves the built-in values in place.
  void Deserialize(const std::string& path);
  // The config's class name, which names its asset.
  const std::string& ClassName() const;

  // ---- live editing window ----
  void EnableLiveGUI(bool status) { enableLiveGUI = status; }
  bool IsLiveGUIEnabled() const { return enableLiveGUI; }
  void OnGUI() override;
  eng::Vector2 WindowPos{10, 10};
  eng::Vector2 WindowSize{400, 800};

  // Blend time read by the last Update (seconds since the switch).
  float TransitionElapsed() const { return transitionTime; }
  const ParamSet& WorkingParams() const { return currParams; }
  const ParamSet& SnapshotParams() const { return oldParams; }

  static void Reflect(eng::TypeBuilder<Config>& t);

 protected:
  void OnEnable() override;
  // Puts a built set under a mode, with the standard transition time.
  void AddBuiltMode(const std::string& name, ParamSet set);
  // Clone of a set (the modes of one config start from the same values).
  static ParamSet CloneSet(const ParamSet& set);

  std::string currentMode;
  float transitionTime = 0;
  ParamSet currParams;
  ParamSet oldParams;

  bool enableLiveGUI = false;
  eng::Vector2 scrolling;
  int modeIndex = 0;
  bool showTransitions = false;

 private:
  const Param* Stored(std::string_view mode, std::string_view key) const;
  Param* StoredMutable(std::string_view mode, std::string_view key);
  const Param& Working(std::string_view key) const;
  void GUIWindow();
  // Every mode holds the names of "Default" and every mode has a transition time.
  void Complete(const std::string& origin);
};

}  // namespace Game::Character::Config
