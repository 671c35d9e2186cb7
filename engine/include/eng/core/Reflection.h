#pragma once
// One registry of types: factory, base, ordered fields and callable methods. Scene and template files,
// instantiation, calls by name (messages, delayed calls, clip events, event lists) all go through it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/Object.h"

namespace eng {

using Json = nlohmann::ordered_json;

class Component;
class Behaviour;
class GameObject;

// The argument of a call by name.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

// Resolves object references while a scene or template file is read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Called with the json of a reference ({"ref":id} or {"ref":id,"component":"Type"}) once every object exists.
  // The setter receives the resolved object, or nullptr.
  virtual void DeferReference(const Json& j, const TypeInfo* wanted, std::function<void(Object*)> set) = 0;
  virtual void Error(const std::string& message) = 0;
};

// Maps objects of a template to their copies during instantiation.
using CloneMap = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
  std::string name;
  std::function<void(Object*, const Json&, LoadContext&)> read;
  std::function<Json(const Object*)> write;
  std::function<void(const Object* src, Object* dst, const CloneMap&)> copy;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  std::function<void(Object*, const MessageArg&)> call;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<Component*()> create;  // null for abstract types and non-components
  std::vector<FieldInfo> fields;       // this type's own, in declaration order
  std::vector<MethodInfo> methods;     // this type's own
  uint32_t callbacks = 0;              // CallbackBits the type overrides

  bool IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // Most derived first, so a subclass can hide a base method of the same name.
  const MethodInfo* FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
      for (auto& m : t->methods)
        if (m.name == n) return &m;
    return nullptr;
  }
  const FieldInfo* FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
      for (auto& f : t->fields)
        if (f.name == n) return &f;
    return nullptr;
  }
  // Fields of the bases first, then this type's own.
  template <class F>
  void ForEachField(F&& f) const {
    if (base) base->ForEachField(f);
    for (auto& field : fields) f(field);
  }
};

enum CallbackBits : uint32_t {
  kCbFixedUpdate = 1u << 0,
  kCbUpdate = 1u << 1,
  kCbLateUpdate = 1u << 2,
  kCbOnGUI = 1u << 3,
  // Not frame lists: the animator asks them to know whether an object handles root motion or IK itself.
  kCbOnAnimatorMove = 1u << 4,
  kCbOnAnimatorIK = 1u << 5,
  // Any of the trigger or collision callbacks: the physics hands contacts only to components that hear them.
  kCbContacts = 1u << 6,
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
  template <class T, class Base>
  static TypeInfo& Begin(const char* name, uint32_t callbacks);

 private:
  static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

// ---- Field value traits: how one kind of value is read from files and copied on instantiation ----
template <class V, class = void>
struct FieldTraits {
  static void Read(V& v, const Json& j, LoadContext&) { v = j.get<V>(); }
  static Json Write(const V& v) { return Json(v); }
  static void Copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static void Read(E& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) v = static_cast<E>(j.get<U>());
    else ctx.Error("enumeration fields are written as numbers");
  }
  static Json Write(const E& v) { return Json(static_cast<U>(v)); }
  static void Copy(const E& src, E& dst, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    ctx.DeferReference(j, &T::StaticType(), [&v](Object* o) { v.Reset(o ? dynamic_cast<T*>(o) : nullptr); });
  }
  static Json Write(const Ref<T>& v) { return v ? Json(v.get()->GetInstanceID()) : Json(); }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    T* p = src.get();
    if (p) {
      auto it = map.find(static_cast<const Object*>(p));
      if (it != map.end()) {
        dst.Reset(dynamic_cast<T*>(it->second));
        return;
      }
    }
    dst = src;
  }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static void Read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    v.clear();
    if (!j.is_array()) {
      ctx.Error("expected an array");
      return;
    }
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldTraits<V>::Read(v[i], j[i], ctx);
  }
  static Json Write(const std::vector<V>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldTraits<V>::Write(e));
    return a;
  }
  static void Copy(const std::vector<V>& src, std::vector<V>& dst, const CloneMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(src[i], dst[i], map);
  }
};

// A value that is either set or automatic (null in files): a body's centre of mass, say.
template <class V>
struct FieldTraits<std::optional<V>> {
  static void Read(std::optional<V>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    V value = v.value_or(V{});
    FieldTraits<V>::Read(value, j, ctx);
    v = value;
  }
  static Json Write(const std::optional<V>& v) { return v ? FieldTraits<V>::Write(*v) : Json(); }
  static void Copy(const std::optional<V>& src, std::optional<V>& dst, const CloneMap& map) {
    if (!src) {
      dst.reset();
      return;
    }
    V value = dst.value_or(V{});
    FieldTraits<V>::Copy(*src, value, map);
    dst = value;
  }
};

// ---- Method adapters ----
namespace detail {
template <class A>
std::decay_t<A> ArgAs(const MessageArg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(static_cast<int>(*f));
    if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    return D{};
  } else if constexpr (std::is_pointer_v<D>) {
    if (auto* o = std::get_if<Object*>(&a)) return *o ? dynamic_cast<D>(*o) : nullptr;
    return nullptr;
  } else {
    static_assert(sizeof(D) == 0, "unsupported argument type for a method called by name");
  }
}

template <class F>
constexpr bool IsBehaviourNoArg = std::is_same_v<F, void (Behaviour::*)()>;
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& Field(const char* name, V T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](Object* o, const Json& j, LoadContext& ctx) {
      FieldTraits<V>::Read(static_cast<T*>(o)->*member, j, ctx);
    };
    f.write = [member](const Object* o) { return FieldTraits<V>::Write(static_cast<const T*>(o)->*member); };
    f.copy = [member](const Object* s, Object* d, const CloneMap& map) {
      FieldTraits<V>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, map);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class C>
  TypeBuilder& Method(const char* name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back({name, 0, [fn](Object* o, const MessageArg&) { (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }
  template <class R, class C, class A>
  TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back(
        {name, 1, [fn](Object* o, const MessageArg& a) { (static_cast<T*>(o)->*fn)(detail::ArgAs<A>(a)); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T, class Base>
TypeInfo& TypeRegistry::Begin(const char* name, uint32_t callbacks) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->callbacks = callbacks;
  if constexpr (!std::is_void_v<Base>) info->base = &Base::StaticType();
  if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info->create = []() -> Component* { return new T(); };
  return Add(std::move(info));
}

namespace detail {
template <class FU, class U, class LU, class GU, class AM = void (Behaviour::*)(), class AI = void (Behaviour::*)(int)>
constexpr uint32_t CallbackMask() {
  uint32_t m = 0;
  if (!std::is_same_v<AM, void (Behaviour::*)()>) m |= kCbOnAnimatorMove;
  if (!std::is_same_v<AI, void (Behaviour::*)(int)>) m |= kCbOnAnimatorIK;
  if (!IsBehaviourNoArg<FU>) m |= kCbFixedUpdate;
  if (!IsBehaviourNoArg<U>) m |= kCbUpdate;
  if (!IsBehaviourNoArg<LU>) m |= kCbLateUpdate;
  if (!IsBehaviourNoArg<GU>) m |= kCbOnGUI;
  return m;
}
// Each pair: the type's own member and the base declaration; any difference means it is overridden.
template <class... Pairs>
constexpr uint32_t ContactMask() {
  return ((!std::is_same_v<typename Pairs::first_type, typename Pairs::second_type>) || ...) ? kCbContacts : 0u;
}
template <class U, class B>
constexpr uint32_t ContactMaskOf() {
  return ContactMask<std::pair<decltype(&U::OnTriggerEnter), decltype(&B::OnTriggerEnter)>,
                     std::pair<decltype(&U::OnTriggerStay), decltype(&B::OnTriggerStay)>,
                     std::pair<decltype(&U::OnTriggerExit), decltype(&B::OnTriggerExit)>,
                     std::pair<decltype(&U::OnCollisionEnter), decltype(&B::OnCollisionEnter)>,
                     std::pair<decltype(&U::OnCollisionStay), decltype(&B::OnCollisionStay)>,
                     std::pair<decltype(&U::OnCollisionExit), decltype(&B::OnCollisionExit)>>();
}
}  // namespace detail

}  // namespace eng

// Declares a reflected type inside its class: ENG_TYPE(JoyPad, eng::Behaviour). The class may define
// `static void Reflect(eng::TypeBuilder<JoyPad>& t)` to list its fields and methods.
// A .cpp should hold ENG_REGISTER_TYPE(JoyPad) so scene files can name the type before code touches it.
#define ENG_TYPE(T, BaseT)                                                                                 \
 public:                                                                                                   \
  using Super [[maybe_unused]] = BaseT;                                                                                   \
  static ::eng::TypeInfo& StaticType() {                                                                   \
    static ::eng::TypeInfo& info = []() -> ::eng::TypeInfo& {                                              \
      auto mask = [](auto* p) -> uint32_t {                                                                \
        using U = std::remove_pointer_t<decltype(p)>;                                                      \
        uint32_t m = 0;                                                                                    \
        if constexpr (std::is_base_of_v<::eng::Behaviour, U>) {                                            \
          m = ::eng::detail::CallbackMask<decltype(&U::FixedUpdate), decltype(&U::Update),                \
                                          decltype(&U::LateUpdate), decltype(&U::OnGUI),                   \
                                          decltype(&U::OnAnimatorMove), decltype(&U::OnAnimatorIK)>();     \
          m |= ::eng::detail::ContactMaskOf<U, ::eng::Behaviour>();                                        \
        }                                                                                                  \
        return m;                                                                                          \
      }(static_cast<T*>(nullptr));                                                                         \
      auto& ti = ::eng::TypeRegistry::Begin<T, BaseT>(#T, mask);                                           \
      [](auto* p, ::eng::TypeInfo& t) {                                                                    \
        using U = std::remove_pointer_t<decltype(p)>;                                                      \
        ::eng::TypeBuilder<U> b(t);                                                                        \
        if constexpr (requires { U::Reflect(b); }) U::Reflect(b);                                          \
      }(static_cast<T*>(nullptr), ti);                                                                     \
      return ti;                                                                                           \
    }();                                                                                                   \
    return info;                                                                                           \
  }                                                                                                        \
  const ::eng::TypeInfo& GetType() const override { return StaticType(); }                                 \
                                                                                                           \
 private:

#define ENG_CONCAT_INNER_(a, b) a##b
#define ENG_CONCAT_(a, b) ENG_CONCAT_INNER_(a, b)
#define ENG_REGISTER_TYPE(T) \
  static const ::eng::TypeInfo& ENG_CONCAT_(eng_registered_, __LINE__) [[maybe_unused]] = T::StaticType()
