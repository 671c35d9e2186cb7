/*
 * Keeps one parameter set per camera mode and blends the working values when the mode changes. A
 * derived LoadDefault fills the stored sets, merges a JSON file or text asset over them, then
 * calls the base version to seed the working and old sets. SetCameraMode freezes what is shown now
 * as the start of a blend, and Update moves the working set from there toward the stored set of
 * the new mode. Number and vector reads by key alone see blended values and throw when the name is
 * missing; most other reads go to the stored sets and return a fallback.
 */
#include "Game/Character/Config/Config.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "eng/core/Application.h"
#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/graphjson/Text.h"
#include "Game/Character/Utils/IO.h"
#include "Game/Character/Utils/Interpolation.h"
#include "Game/GlobalComponent/VarnoSerializier.h"
#include "eng/core/Fields.h"

namespace Game::Character::Config {

namespace gj = eng::graphjson;
using Utils::Interpolation;

namespace {

// Returns false so that a failed check can give its reason and leave in one statement; why may be
// null.
bool Too(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// n counts the kind name at index 0 as well. A range needs n = 4, so an array of two items reports
// "needs 3 value(s) after the kind, has 1". The empty case is split off because size() - 1 would
// wrap around.
bool NeedItems(const Config::ArrayForm& data, size_t n, std::string* why) {
  if (data.size() >= n) return true;
  return Too(why, "needs " + std::to_string(n - 1) + " value(s) after the kind, has " +
                      std::to_string(data.empty() ? 0 : data.size() - 1));
}

// out is written on success alone, so a caller's value survives a failed read. The same holds for
// the other converters here.
bool ToFloat(const gj::Value& v, float& out, std::string* why) {
  gj::Value r;
  std::string reason;
  if (!gj::ConvertScalar(v, gj::Builtin(gj::Kind::Single), r, &reason)) return Too(why, "not a number: " + reason);
  // NaN or infinity would spread through every blended camera value.
  if (!std::isfinite(r.AsFloat())) return Too(why, "not a finite number");
  out = r.AsFloat();
  return true;
}

bool ToBool(const gj::Value& v, bool& out, std::string* why) {
  gj::Value r;
  std::string reason;
  if (!gj::ConvertScalar(v, gj::Builtin(gj::Kind::Boolean), r, &reason)) return Too(why, "not a boolean: " + reason);
  out = r.AsBool();
  return true;
}

bool ToInt(const gj::Value& v, int& out, std::string* why) {
  gj::Value r;
  std::string reason;
  if (!gj::ConvertScalar(v, gj::Builtin(gj::Kind::Int32), r, &reason)) return Too(why, "not an integer: " + reason);
  out = static_cast<int>(r.AsInt());
  return true;
}

bool ToText(const gj::Value& v, std::string& out, std::string* why) {
  // Null counts as empty text rather than a failure, so a null option in a selection keeps its
  // slot and the indices after it still fit.
  if (v.IsNull()) {
    out.clear();
    return true;
  }
  gj::Value r;
  std::string reason;
  if (!gj::ConvertScalar(v, gj::Builtin(gj::Kind::String), r, &reason)) return Too(why, "not a text: " + reason);
  out = r.AsString();
  return true;
}

gj::Value KindValue(Config::ConfigValue k) { return gj::Value::String(Config::KindName(k)); }

// A dictionary keyed by strings, whatever its value type (untagged objects read as string to object).
bool IsStringDictionary(const gj::Value& v) {
  const gj::Type* t = v.type();
  return t && t->kind == gj::Kind::Dictionary && t->key && t->key->kind == gj::Kind::String;
}

bool IsSequence(const gj::Value& v) {
  const gj::Type* t = v.type();
  return t && (t->kind == gj::Kind::Array || t->kind == gj::Kind::List);
}

// A stored copy keeps everything, the option texts of a selection included.
std::unique_ptr<Config::Param> WholeCopy(const Config::Param& p) {
  // Clone of a selection carries its index but no option texts, so they are added here; the kind
  // test is what makes the two casts valid.
  auto c = p.Clone();
  if (p.Type() == Config::ConfigValue::Selection)
    static_cast<Config::SelectionParam&>(*c).value = static_cast<const Config::SelectionParam&>(p).value;
  return c;
}

}  // namespace

// ---------------------------------------------------------------- kinds

const char* Config::KindName(ConfigValue kind) {
  switch (kind) {
    case ConfigValue::Bool: return "Bool";
    case ConfigValue::Range: return "Range";
    case ConfigValue::Vector3: return "Vector3";
    case ConfigValue::Vector2: return "Vector2";
    case ConfigValue::String: return "String";
    case ConfigValue::Selection: return "Selection";
  }
  return "?";
}

// The match is exact, case included: "range" gives no kind.
std::optional<Config::ConfigValue> Config::KindFromName(std::string_view name) {
  for (ConfigValue k : {ConfigValue::Bool, ConfigValue::Range, ConfigValue::Vector3, ConfigValue::Vector2,
                        ConfigValue::String, ConfigValue::Selection})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

// ---------------------------------------------------------------- parameters

Config::ArrayForm Config::BoolParam::Serialize() const { return {KindValue(Type()), gj::Value::Boolean(value)}; }
// Reads into a local first, so bad data leaves the old value in place. The other kinds follow the
// same pattern.
bool Config::BoolParam::Deserialize(const ArrayForm& data, std::string* why) {
  bool v = false;
  if (!NeedItems(data, 2, why) || !ToBool(data[1], v, why)) return false;
  value = v;
  return true;
}
// A boolean has no halfway value, so it takes the target's at the first step of a blend, whatever
// the factor. Strings and selections do the same.
void Config::BoolParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }
void Config::BoolParam::Set(const Param& p) {
  if (p.Type() == Type()) value = static_cast<const BoolParam&>(p).value;
}

// The array form of a field of view of 60 between 20 and 100 is ["Range", 60, 20, 100];
// Deserialize expects this order.
Config::ArrayForm Config::RangeParam::Serialize() const {
  return {KindValue(Type()), gj::Value::Single(value), gj::Value::Single(min), gj::Value::Single(max)};
}
// Takes the numbers as they come: neither the order of the limits nor the value's place between
// them is a reason to refuse. Config::Deserialize logs limits that are the wrong way round.
bool Config::RangeParam::Deserialize(const ArrayForm& data, std::string* why) {
  float v = 0, lo = 0, hi = 0;
  if (!NeedItems(data, 4, why) || !ToFloat(data[1], v, why) || !ToFloat(data[2], lo, why) ||
      !ToFloat(data[3], hi, why))
    return false;
  value = v;
  min = lo;
  max = hi;
  return true;
}
// Computed from the two end points and not from the present value, so repeated steps add up no
// error. The limits blend along with the value.
void Config::RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
  if (p0.Type() != Type() || p1.Type() != Type()) return;
  auto& a = static_cast<const RangeParam&>(p0);
  auto& b = static_cast<const RangeParam&>(p1);
  value = Interpolation::LerpS2(a.value, b.value, t);
  min = Interpolation::LerpS2(a.min, b.min, t);
  max = Interpolation::LerpS2(a.max, b.max, t);
}
// A parameter of another kind is ignored and the old value and limits stay.
void Config::RangeParam::Set(const Param& p) {
  if (p.Type() != Type()) return;
  auto& o = static_cast<const RangeParam&>(p);
  value = o.value;
  min = o.min;
  max = o.max;
}

Config::ArrayForm Config::Vector3Param::Serialize() const {
  return {KindValue(Type()), gj::Value::Single(value.x), gj::Value::Single(value.y), gj::Value::Single(value.z)};
}
bool Config::Vector3Param::Deserialize(const ArrayForm& data, std::string* why) {
  eng::Vector3 v;
  if (!NeedItems(data, 4, why) || !ToFloat(data[1], v.x, why) || !ToFloat(data[2], v.y, why) ||
      !ToFloat(data[3], v.z, why))
    return false;
  value = v;
  return true;
}
void Config::Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
  if (p0.Type() != Type() || p1.Type() != Type()) return;
  value = Interpolation::LerpS2(static_cast<const Vector3Param&>(p0).value, static_cast<const Vector3Param&>(p1).value, t);
}
void Config::Vector3Param::Set(const Param& p) {
  if (p.Type() == Type()) value = static_cast<const Vector3Param&>(p).value;
}

Config::ArrayForm Config::Vector2Param::Serialize() const {
  return {KindValue(Type()), gj::Value::Single(value.x), gj::Value::Single(value.y)};
}
bool Config::Vector2Param::Deserialize(const ArrayForm& data, std::string* why) {
  eng::Vector2 v;
  if (!NeedItems(data, 3, why) || !ToFloat(data[1], v.x, why) || !ToFloat(data[2], v.y, why)) return false;
  value = v;
  return true;
}
void Config::Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
  if (p0.Type() != Type() || p1.Type() != Type()) return;
  value = Interpolation::LerpS2(static_cast<const Vector2Param&>(p0).value, static_cast<const Vector2Param&>(p1).value, t);
}
void Config::Vector2Param::Set(const Param& p) {
  if (p.Type() == Type()) value = static_cast<const Vector2Param&>(p).value;
}

Config::ArrayForm Config::StringParam::Serialize() const { return {KindValue(Type()), gj::Value::String(value)}; }
bool Config::StringParam::Deserialize(const ArrayForm& data, std::string* why) {
  std::string v;
  if (!NeedItems(data, 2, why) || !ToText(data[1], v, why)) return false;
  value = std::move(v);
  return true;
}
void Config::StringParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }
void Config::StringParam::Set(const Param& p) {
  if (p.Type() == Type()) value = static_cast<const StringParam&>(p).value;
}

// The index comes before the options, as in ["Selection", 0, "Simple", "Spherical", "Volumetric"].
Config::ArrayForm Config::SelectionParam::Serialize() const {
  ArrayForm a{KindValue(Type()), gj::Value::Int32(index)};
  for (auto& o : value) a.push_back(gj::Value::String(o));
  return a;
}
// The options may be absent and the index is not compared with them; Selected deals with an index
// that points at none.
bool Config::SelectionParam::Deserialize(const ArrayForm& data, std::string* why) {
  int i = 0;
  if (!NeedItems(data, 2, why) || !ToInt(data[1], i, why)) return false;
  std::vector<std::string> options;
  for (size_t k = 2; k < data.size(); ++k) {
    std::string s;
    if (!ToText(data[k], s, why)) return false;
    options.push_back(std::move(s));
  }
  index = i;
  value = std::move(options);
  return true;
}
void Config::SelectionParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }
// Copies the index alone. Working sets therefore hold no option texts, which is why GetSelection
// reads the stored set.
void Config::SelectionParam::Set(const Param& p) {
  if (p.Type() == Type()) index = static_cast<const SelectionParam&>(p).index;
}
std::unique_ptr<Config::Param> Config::SelectionParam::Clone() const {
  auto c = std::make_unique<SelectionParam>();
  c->index = index;
  return c;
}
// With duplicate options the first one wins; -1 means none matched.
int Config::SelectionParam::Find(std::string_view option) const {
  for (size_t i = 0; i < value.size(); ++i)
    if (value[i] == option) return static_cast<int>(i);
  return -1;
}
// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// The pointer refers into the option list and lasts only as long as that list is unchanged.
const std::string* Config::SelectionParam::Selected() const {
  if (index < 0 || static_cast<size_t>(index) >= value.size()) return nullptr;
  return &value[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- loading and switching

void Config::Reflect(eng::TypeBuilder<Config>& t) {
  t.Field("WindowPos", &Config::WindowPos).Field("WindowSize", &Config::WindowSize);
}

// The bit is cleared in the type's information, not in this object, so it holds for the other
// objects of that type too.
void Config::OnEnable() {
  // The blend step is driven by the owning camera mode; the engine's frame list must not run it too.
  const_cast<eng::TypeInfo&>(GetType()).callbacks &= ~static_cast<uint32_t>(eng::kCbUpdate);
}

// Derived classes call this last, once Params is filled. Without a "Default" set the working
// values are left as they were, and reads by key alone throw for names not in them.
void Config::LoadDefault() {
  currentMode = "Default";
  transitionTime = 0;
  const ParamSet* def = Params.Find("Default");
  if (!def) {
    eng::Log::Error(ClassName() + ": no \"Default\" parameter set");
    return;
  }
  CopyParams(*def, currParams);
  // Both ends of the blend start equal, so the first updates in "Default" have nothing to move.
  CopyParams(*def, oldParams);
}

// Stores the set and its transition time together, so that a built-in mode has a time even when
// the file gives none; times in the file replace it later.
void Config::AddBuiltMode(const std::string& name, ParamSet set) {
  Params.Set(name, std::move(set));
  Transitions.Set(name, DefaultTransitionTime);
}

// The sets own their parameters through unique pointers, so each one is duplicated and editing one
// mode leaves the others alone.
Config::ParamSet Config::CloneSet(const ParamSet& set) {
  ParamSet out;
  for (auto& [name, p] : set) out.Set(name, WholeCopy(*p));
  return out;
}

// Returns false and changes nothing when the mode is unknown or is the current one already; asking
// for the same mode each frame does not restart its blend.
bool Config::SetCameraMode(std::string_view mode) {
  if (!Params.Contains(mode) || mode == currentMode) return false;
  std::string next(mode);
  // Called while currentMode still names the old mode, so the callback sees both sides of the
  // switch.
  if (TransitionStartCallback) TransitionStartCallback(currentMode, next);
  currentMode = std::move(next);
  transitionTime = 0;
  // What the camera shows now, possibly half way through an earlier blend, starts the new one.
  CopyParams(currParams, oldParams);
  return true;
}

// Progress of the blend from 0 to 1: 0.1 s into a transition of 0.25 s gives 0.4. A mode without
// an entry uses the default time.
float Config::GetTransitionTime(std::string_view mode) const {
  const float* seconds = Transitions.Find(mode);
  float duration = seconds ? *seconds : DefaultTransitionTime;
  // Zero and negative times finish the blend at once and avoid the division; in this negated form
  // NaN ends up here too.
  if (!(duration > 0)) return 1.0f;
  return std::min(1.0f, transitionTime / duration);
}

// Needs one call per frame, as it adds the frame time to the blend clock. It keeps interpolating
// after the blend is over, so edits to the current mode's stored set still reach the working
// values.
void Config::Update() {
  transitionTime += eng::Time::deltaTime();
  const ParamSet* target = Params.Find(currentMode);
  if (!target || Params.empty()) return;
  float t = GetTransitionTime(currentMode);
  // Runs strictly between the ends; there is no call with 0 or with 1.
  if (t > 0 && t < 1 && TransitCallback) TransitCallback(currentMode, t);
  for (auto& [name, first] : Params.front().second) {
    auto* cur = currParams.Find(name);
    auto* old = oldParams.Find(name);
    auto* to = target->Find(name);
    // A name missing from any of the three sets is passed over and its working value stays.
    if (!cur || !old || !to) continue;
    (*cur)->Interpolate(**old, **to, t);
  }
}

// Parameters of the same kind are updated in place, others are replaced by a clone. Names found
// only in the destination stay, so this merges rather than making the two sets equal.
void Config::CopyParams(const ParamSet& source, ParamSet& destination) {
  for (auto& [name, p] : source) {
    if (auto* d = destination.Find(name); d && (*d)->Type() == p->Type()) (*d)->Set(*p);
    else destination.Set(name, p->Clone());
  }
}

// ---------------------------------------------------------------- reading

const Config::Param* Config::Stored(std::string_view mode, std::string_view key) const {
  const ParamSet* set = Params.Find(mode);
  if (!set) return nullptr;
  auto* p = set->Find(key);
  return p ? p->get() : nullptr;
}

Config::Param* Config::StoredMutable(std::string_view mode, std::string_view key) {
  ParamSet* set = Params.Find(mode);
  if (!set) return nullptr;
  auto* p = set->Find(key);
  return p ? p->get() : nullptr;
}

// Throws instead of returning a fallback, so callers unsure of a name test it first, as
// ViewCollision does with IsFloat.
const Config::Param& Config::Working(std::string_view key) const {
  auto* p = currParams.Find(key);
  if (!p) throw std::out_of_range(ClassName() + ": no parameter '" + std::string(key) + "'");
  return **p;
}

namespace {
// The kind test stands in for a dynamic cast: null for a missing parameter or one of another kind.
template <class P>
const P* As(const Config::Param* p, Config::ConfigValue kind) {
  return p && p->Type() == kind ? static_cast<const P*>(p) : nullptr;
}
// A mismatch is reported with both kinds, for example "parameter 'FOV' is a Range, not a Vector3".
template <class P>
const P& AsOrThrow(const Config::Param& p, Config::ConfigValue kind, std::string_view key) {
  if (p.Type() != kind)
    throw std::out_of_range("parameter '" + std::string(key) + "' is a " + Config::KindName(p.Type()) + ", not a " +
                            Config::KindName(kind));
  return static_cast<const P&>(p);
}
}  // namespace

float Config::GetFloat(std::string_view key) const {
  return AsOrThrow<RangeParam>(Working(key), ConfigValue::Range, key).value;
}
// Reads the stored, unblended value. -1 stands for a missing name or another kind, but a range may
// also hold -1 as a real value.
float Config::GetFloat(std::string_view mode, std::string_view key) const {
  auto* r = As<RangeParam>(Stored(mode, key), ConfigValue::Range);
  return r ? r->value : -1.0f;
}
// The limits come from the stored set of the current mode, so during a blend they are already the
// new mode's while GetFloat is still on its way.
float Config::GetFloatMin(std::string_view key) const { return GetFloatMin(currentMode, key); }
float Config::GetFloatMin(std::string_view mode, std::string_view key) const {
  auto* r = As<RangeParam>(Stored(mode, key), ConfigValue::Range);
  return r ? r->min : -1.0f;
}
float Config::GetFloatMax(std::string_view key) const { return GetFloatMax(currentMode, key); }
float Config::GetFloatMax(std::string_view mode, std::string_view key) const {
  auto* r = As<RangeParam>(Stored(mode, key), ConfigValue::Range);
  return r ? r->max : -1.0f;
}
eng::Vector3 Config::GetVector3(std::string_view key) const {
  return AsOrThrow<Vector3Param>(Working(key), ConfigValue::Vector3, key).value;
}
eng::Vector3 Config::GetVector3(std::string_view mode, std::string_view key) const {
  auto* v = As<Vector3Param>(Stored(mode, key), ConfigValue::Vector3);
  return v ? v->value : eng::Vector3::zero();
}
// Gives the vector the blend is heading for rather than the one shown now, and unlike the read
// with a mode it throws when the name is missing.
eng::Vector3 Config::GetVector3Direct(std::string_view key) const {
  const Param* p = Stored(currentMode, key);
  if (!p) throw std::out_of_range(ClassName() + ": no parameter '" + std::string(key) + "' in " + currentMode);
  return AsOrThrow<Vector3Param>(*p, ConfigValue::Vector3, key).value;
}
eng::Vector2 Config::GetVector2(std::string_view key) const {
  return AsOrThrow<Vector2Param>(Working(key), ConfigValue::Vector2, key).value;
}
eng::Vector2 Config::GetVector2(std::string_view mode, std::string_view key) const {
  auto* v = As<Vector2Param>(Stored(mode, key), ConfigValue::Vector2);
  return v ? v->value : eng::Vector2::zero();
}
// Reads the stored set, so the answer changes at the moment of the mode switch. Missing names and
// other kinds read as false.
bool Config::GetBool(std::string_view key) const { return GetBool(currentMode, key); }
bool Config::GetBool(std::string_view mode, std::string_view key) const {
  auto* b = As<BoolParam>(Stored(mode, key), ConfigValue::Bool);
  return b && b->value;
}
std::optional<std::string_view> Config::GetString(std::string_view key) const { return GetString(currentMode, key); }
// The view points into the stored parameter, so it must not be kept across a SetString or a
// reload. No value means missing or another kind, which differs from a stored empty text.
std::optional<std::string_view> Config::GetString(std::string_view mode, std::string_view key) const {
  auto* s = As<StringParam>(Stored(mode, key), ConfigValue::String);
  if (!s) return std::nullopt;
  return std::string_view(s->value);
}
std::optional<std::string_view> Config::GetSelection(std::string_view key) const {
  return GetSelection(currentMode, key);
}
// Also gives no value when the index lies outside the options.
std::optional<std::string_view> Config::GetSelection(std::string_view mode, std::string_view key) const {
  auto* s = As<SelectionParam>(Stored(mode, key), ConfigValue::Selection);
  const std::string* text = s ? s->Selected() : nullptr;
  if (!text) return std::nullopt;
  return std::string_view(*text);
}
// Looks in the working set, the same place GetFloat by key reads, so a true answer means that read
// will not throw.
bool Config::IsFloat(std::string_view key) const {
  auto* p = currParams.Find(key);
  return p && (*p)->Type() == ConfigValue::Range;
}
bool Config::IsVector3(std::string_view key) const {
  auto* p = currParams.Find(key);
  return p && (*p)->Type() == ConfigValue::Vector3;
}
// Looks in the stored set of the current mode instead, to match GetBool.
bool Config::IsBool(std::string_view key) const { return As<BoolParam>(Stored(currentMode, key), ConfigValue::Bool); }

// ---------------------------------------------------------------- writing

namespace {
template <class P>
P* AsMutable(Config::Param* p, Config::ConfigValue kind) {
  return p && p->Type() == kind ? static_cast<P*>(p) : nullptr;
}
}  // namespace

// Changes an existing stored range only: an unknown mode, name or kind is ignored without a
// message, and the value is not held to the limits. The other setters look up their parameter the
// same way.
void Config::SetFloat(std::string_view mode, std::string_view key, float value) {
  if (auto* r = AsMutable<RangeParam>(StoredMutable(mode, key), ConfigValue::Range)) r->value = value;
}
void Config::SetBool(std::string_view mode, std::string_view key, bool value) {
  if (auto* b = AsMutable<BoolParam>(StoredMutable(mode, key), ConfigValue::Bool)) b->value = value;
}
void Config::SetVector3(std::string_view mode, std::string_view key, const eng::Vector3& value) {
  if (auto* v = AsMutable<Vector3Param>(StoredMutable(mode, key), ConfigValue::Vector3)) v->value = value;
}
void Config::SetVector2(std::string_view mode, std::string_view key, const eng::Vector2& value) {
  if (auto* v = AsMutable<Vector2Param>(StoredMutable(mode, key), ConfigValue::Vector2)) v->value = value;
}
void Config::SetString(std::string_view mode, std::string_view key, const std::string& value) {
  if (auto* s = AsMutable<StringParam>(StoredMutable(mode, key), ConfigValue::String)) s->value = value;
}
// The index is stored unchecked; one outside the options makes GetSelection return no value.
void Config::SetSelection(std::string_view mode, std::string_view key, int index) {
  if (auto* s = AsMutable<SelectionParam>(StoredMutable(mode, key), ConfigValue::Selection)) s->index = index;
}
void Config::SetSelection(std::string_view mode, std::string_view key, std::string_view option) {
  if (auto* s = AsMutable<SelectionParam>(StoredMutable(mode, key), ConfigValue::Selection)) {
    int i = s->Find(option);
    // An option that is not in the list leaves the selection as it was. With {"Simple",
    // "Spherical", "Volumetric"}, "Spherical" stores 1.
    if (i >= 0) s->index = i;
  }
}

// ---------------------------------------------------------------- editing

void Config::AddMode(const std::string& name) {
  const ParamSet* def = Params.Find("Default");
  // An existing mode is left alone, so adding a name twice does not reset its edited values.
  if (!def || Params.Contains(name)) return;
  // Whole copies, so a new mode's selections keep their options and stay readable.
  ParamSet set = CloneSet(*def);
  AddBuiltMode(name, std::move(set));
}

// "Default" has to stay because LoadDefault, AddMode and Complete all start from it. After
// deleting the current mode, Update finds no target and the working values stand still.
void Config::DeleteMode(std::string_view name) {
  if (name == "Default") {
    eng::Log::Warning(ClassName() + ": the \"Default\" parameter set cannot be deleted");
    return;
  }
  Params.Remove(name);
  Transitions.Remove(name);
  ModeIndex = 0;
}

// Writes the layout that Deserialize reads: mode, then parameter name, then an array led by the
// kind. It saves the stored sets, not the blended values.
bool Config::Serialize(const std::string& path) const {
  auto arena = gj::Arena::Create();
  const gj::Type& stringToObject = gj::DictionaryOf(gj::Builtin(gj::Kind::String), gj::ObjectType());
  gj::Value root = arena->NewNode(stringToObject);
  for (auto& [mode, set] : Params) {
    gj::Value modeNode = arena->NewNode(stringToObject);
    for (auto& [name, p] : set) {
      gj::Value array = arena->NewNode(gj::ArrayOf(gj::ObjectType()));
      for (auto& item : p->Serialize()) array.Append(item);
      modeNode.AppendPair(gj::Value::String(name), array);
    }
    root.AppendPair(gj::Value::String(mode), modeNode);
  }
  // With a single set there is no other mode to blend to, so the times are left out. "Transitions"
  // sits on the same level as the mode names and is therefore not usable as one.
  if (Params.size() > 1) {
    gj::Value transitions = arena->NewNode(gj::DictionaryOf(gj::Builtin(gj::Kind::String), gj::Builtin(gj::Kind::Single)));
    for (auto& [mode, seconds] : Transitions) transitions.AppendPair(gj::Value::String(mode), gj::Value::Single(seconds));
    root.AppendPair(gj::Value::String("Transitions"), transitions);
  }
  std::string text = GlobalComponent::VarnoSerializier::JSONSerialize(root);
  // Empty text counts as failure and returns before the write, leaving an existing file as it was.
  if (text.empty()) return false;
  if (!Utils::IO::WriteTextFile(path, text)) {
    eng::Log::Error(ClassName() + ": cannot write " + path);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- files and assets

const std::string& Config::ClassName() const { return GetType().name; }

// The closing slash matters, as callers append the file name directly.
std::string Config::ResourceDir() {
  return (std::filesystem::path(eng::Application::dataPath()) / "CameraConfig").string() + "/";
}

// The class name picks the file, so each config class has one of its own.
std::string Config::DefaultConfigPath() const { return ResourceDir() + ClassName() + ".json"; }

void Config::RefreshResourceAsset() { ResourceAsset = eng::Assets::LoadText(ResourceDirRel() + ClassName()); }

// Merges data over the sets already present, so the built-in ones must be in place first. A bad
// entry is logged and skipped by itself while the rest still load.
void Config::Deserialize(const std::string& path) {
  std::optional<std::string> text = Utils::IO::ReadTextFile(path);
  std::string origin = path;
  if (!text || text->empty()) {
    // The asset is loaded on first need and kept; a later change to it shows only after
    // RefreshResourceAsset.
    if (!ResourceAsset) RefreshResourceAsset();
    text = ResourceAsset;
    origin = "asset " + ResourceDirRel() + ClassName();
  }
  if (!text || text->empty()) return;

  gj::Value root;
  try {
    root = GlobalComponent::VarnoSerializier::JSONDeserialize(*text);
  } catch (const std::exception& e) {
    eng::Log::Error(ClassName() + ": " + origin + " is not JSON (" + e.what() + "); the built-in parameter sets stay");
    return;
  }
  if (!IsStringDictionary(root)) {
    eng::Log::Error(ClassName() + ": " + origin + " is not a dictionary of parameter sets; the built-in sets stay");
    return;
  }

  for (size_t i = 0; i < root.Size(); ++i) {
    gj::Value keyValue = root.Key(i);
    gj::Value entry = root.Item(i);
    if (keyValue.IsNull() || !IsStringDictionary(entry)) continue;
    const std::string key = keyValue.AsString();
    // Times may come before or after their modes in the data, because Complete fills the gaps once
    // the whole root is read.
    if (key == "Transitions") {
      for (size_t m = 0; m < entry.Size(); ++m) {
        float seconds = 0;
        std::string why;
        if (!ToFloat(entry.Item(m), seconds, &why)) {
          eng::Log::Error(ClassName() + ": " + origin + ": transition of '" + entry.Key(m).AsString() + "' " + why);
          continue;
        }
        Transitions.Set(entry.Key(m).AsString(), seconds);
      }
      continue;
    }
    for (size_t n = 0; n < entry.Size(); ++n) {
      const std::string name = entry.Key(n).AsString();
      gj::Value array = entry.Item(n);
      std::string where = ClassName() + ": " + origin + ": '" + key + "' / '" + name + "'";
      // Refusing an empty array here is what allows form[0] to be read below.
      if (!IsSequence(array) || array.Size() == 0) {
        eng::Log::Error(where + " is not a parameter array; the built-in value stays");
        continue;
      }
      ArrayForm form;
      form.reserve(array.Size());
      for (size_t k = 0; k < array.Size(); ++k) form.push_back(array.Item(k));
      std::string kindName;
      std::optional<ConfigValue> kind;
      if (ToText(form[0], kindName, nullptr)) kind = KindFromName(kindName);
      if (!kind) {
        eng::Log::Error(where + " names an unknown kind '" + kindName + "'; the built-in value stays");
        continue;
      }
      // A name keeps one kind in every mode, so the blend and the typed reads never meet a stranger.
      const Param* known = Stored(key, name);
      // A mode new to the data is checked against "Default": "FOV" given as a Vector2 is refused
      // because the built-in one is a Range. A name found in neither set may have any kind.
      if (!known) known = Stored("Default", name);
      if (known && known->Type() != *kind) {
        eng::Log::Error(where + " is a " + kindName + " but the built-in one is a " + KindName(known->Type()) +
                        "; the built-in value stays");
        continue;
      }
      // Data is read into a fresh parameter, so a failure part way leaves the stored one whole.
      std::unique_ptr<Param> p;
      switch (*kind) {
        case ConfigValue::Bool: p = std::make_unique<BoolParam>(); break;
        case ConfigValue::Range: p = std::make_unique<RangeParam>(); break;
        case ConfigValue::Vector3: p = std::make_unique<Vector3Param>(); break;
        case ConfigValue::Vector2: p = std::make_unique<Vector2Param>(); break;
        case ConfigValue::String: p = std::make_unique<StringParam>(); break;
        case ConfigValue::Selection: p = std::make_unique<SelectionParam>(); break;
      }
      std::string why;
      if (!p->Deserialize(form, &why)) {
        eng::Log::Error(where + ": " + why + "; the built-in value stays");
        continue;
      }
      // Kept as read (a reader may clamp either way round), but a slider over it would be upside down.
      if (auto* range = dynamic_cast<const RangeParam*>(p.get()); range && range->min > range->max)
        eng::Log::Error(where + ": the range's min " + std::to_string(range->min) + " is above its max " +
                        std::to_string(range->max));
      // Creates the mode if it is new. This happens only after a parameter has passed, so a mode
      // whose entries all fail is not added here.
      Params[key].Set(name, std::move(p));
    }
  }
  Complete(origin);
}

// Runs after the whole file is merged, since a mode can precede "Default" in it. It restores what
// the blend relies on: a time for each mode and every "Default" name in each set. Values a mode
// has already are not touched.
void Config::Complete(const std::string& origin) {
  const ParamSet* def = Params.Find("Default");
  for (auto& [mode, set] : Params) {
    if (!Transitions.Contains(mode)) {
      eng::Log::Error(ClassName() + ": " + origin + ": mode '" + mode + "' has no transition time; it takes 0.25 s");
      Transitions.Set(mode, DefaultTransitionTime);
    }
    // "Default" itself is skipped, as it would be compared with itself; without it just the times
    // are filled in.
    if (!def || &set == def) continue;
    // A mode added by data holds every name of "Default", so blending toward it never misses one.
    for (auto& [name, p] : *def)
      if (!set.Contains(name)) set.Set(name, WholeCopy(*p));
  }
}

}  // namespace Game::Character::Config
