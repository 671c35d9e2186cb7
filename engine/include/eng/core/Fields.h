/*
 * Ties C++ members to JSON through per-type callbacks. FieldTraits picks the read, write and copy
 * code for a value type at compile time; RecordFields and TypeBuilder wrap that code in
 * type-erased functions stored beside a name, so callers need neither the member's type nor its
 * offset. TypeOf runs once for each type: it works out which engine callbacks the type overrides,
 * registers a TypeInfo through TypeRegistry::Begin, then lets the type's Reflect fill in fields
 * and methods. Reads go through a LoadContext that gathers errors and postpones object references,
 * while copies carry a CloneMap from source objects to their clones.
 */
#pragma once
// How fields are read from scene and template files, written and copied on instantiation: the value
// traits, the description of records and types, and the JSON library. Included by the sources that
// describe fields (a type's Reflect, a record's DescribeFields), not by component headers.
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/core/Reflection.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Math.h"

namespace eng {

// ---- Field value traits: how one kind of value is read from files and copied on instantiation ----
template <class V, class>
struct FieldTraits {
  // The fallback for types without a specialization of their own. The JSON library throws when the
  // value is of the wrong kind; RecordFields::ReadMember catches that and reports it, whereas a
  // reader made by TypeBuilder::Field lets it reach the caller.
  static void Read(V& v, const Json& j, LoadContext&) { v = j.get<V>(); }
  static Json Write(const V& v) { return Json(v); }
  static void Copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  // A refused value leaves the field as it was. 2.0 is refused too, because the JSON library holds
  // it as a floating-point number.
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
    // The setter keeps the address of v, so the field must neither move nor be destroyed until the
    // context has run it. An object of another type ends up as null through the dynamic_cast.
    // T::StaticType() is asked for at read time, not while fields are being described, so a type
    // can hold a Ref to itself.
    ctx.DeferReference(j, &T::StaticType(), [&v](Object* o) { v.Reset(o ? dynamic_cast<T*>(o) : nullptr); });
  }
  static Json Write(const Ref<T>& v) { return v ? Json(v.get()->GetInstanceID()) : Json(); }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    T* p = src.get();
    if (p) {
      // A target that was cloned along with the source is swapped for its clone; one outside the
      // copied set is shared. If a copied parent refers to its own child, the new parent refers to
      // the new child, but a reference to an object elsewhere in the scene stays on that object.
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
    // Sized once before any element is read: deferred references keep element addresses, and
    // growing the vector inside the loop would move them. Since the vector was cleared first, the
    // file's list replaces the old one rather than merging with it.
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
    // Starts from the value already held, so a described record that names only some members keeps
    // the others; an unset optional starts from the defaults of V.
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
    // Starts from the destination's value because a record's copy touches only its listed members;
    // the unlisted ones keep what the destination had.
    V value = dst.value_or(V{});
    FieldTraits<V>::Copy(*src, value, map);
    dst = value;
  }
};

// ---- Records described once ----
// A record lists its members once, in a static function defined in its .cpp:
//   static void DescribeFields(eng::RecordFields<PhysicMaterial>& d) {
//     d.Member("dynamicFriction", &PhysicMaterial::dynamicFriction).Member("bounciness", &PhysicMaterial::bounciness);
//   }
// In files it is an object of named values: {"dynamicFriction": 0.2, "bounciness": 0.5}. Members left out keep
// their value (the default, or the template's for a prefab entry); an unknown name or a value of the wrong
// kind is reported and skipped. Writing gives every member; a copy takes every member, references into the
// copied objects retargeted. Members not listed are the record's own state and are not copied.
template <class R>
class RecordFields {
 public:
  // The reader lambda keeps the name pointer itself, not a copy, so the name must live as long as
  // the description; a string literal does.
  template <class M>
  RecordFields& Member(const char* name, M R::*member) {
    Entry e;
    e.name = name;
    e.read = [member, name](R& r, const Json& j, LoadContext& ctx) { ReadMember(r.*member, j, name, ctx); };
    e.write = [member](const R& r) { return FieldTraits<M>::Write(r.*member); };
    e.copy = [member](const R& s, R& d, const CloneMap& map) { FieldTraits<M>::Copy(s.*member, d.*member, map); };
    entries_.push_back(std::move(e));
    return *this;
  }
  // Runs after a read, for rules that tie members together (a value clamped to limits read beside it).
  RecordFields& AfterRead(void (*check)(R&)) {
    // There is one slot, so a second call replaces the first check. It is a plain function
    // pointer: a lambda fits only if it captures nothing.
    afterRead_ = check;
    return *this;
  }

  // A value that is not an object is reported and leaves the record untouched, without running the
  // check.
  void Read(R& r, const Json& j, LoadContext& ctx) const {
    if (!j.is_object()) {
      ctx.Error("expected an object of named settings");
      return;
    }
    for (auto& [key, value] : j.items()) {
      // Members are read in the order the JSON object yields them, not the order they were
      // described in, so no member's reading may count on another's being done.
      const Entry* e = Find(key);
      if (e) e->read(r, value, ctx);
      else ctx.Error("no setting named '" + key + "'");
    }
    // Runs even if some members were refused, so the check must cope with a mix of newly read and
    // earlier values.
    if (afterRead_) afterRead_(r);
  }
  Json Write(const R& r) const {
    Json j = Json::object();
    for (const Entry& e : entries_) j[e.name] = e.write(r);
    return j;
  }
  void Copy(const R& s, R& d, const CloneMap& map) const {
    for (const Entry& e : entries_) e.copy(s, d, map);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
  }

 private:
  struct Entry {
    std::string name;
    std::function<void(R&, const Json&, LoadContext&)> read;
    std::function<Json(const R&)> write;
    std::function<void(const R&, R&, const CloneMap&)> copy;
  };
  // Errors of a member's own reading, prefixed with the member's name.
  class MemberContext : public LoadContext {
   public:
    // Contexts nest with the records. If member "limits" is a record whose number "max" is given
    // as text, the inner error passes through the outer context and comes out as: setting 'limits'
    // setting 'max' must be a number.
    MemberContext(LoadContext& inner, std::string prefix) : inner_(inner), prefix_(std::move(prefix)) {}
    // Handed to the outer context because this one lives only for the duration of ReadMember,
    // while the setter may run later.
    void DeferReference(const Json& j, const TypeInfo* wanted, std::function<void(Object*)> set) override {
      inner_.DeferReference(j, wanted, std::move(set));
    }
    void Error(const std::string& message) override { inner_.Error(prefix_ + message); }

   private:
    // Borrowed, not owned: the outer context must outlive this object, which holds as it is a
    // local of ReadMember.
    LoadContext& inner_;
    std::string prefix_;
  };

  template <class M>
  static void ReadMember(M& m, const Json& j, const std::string& name, LoadContext& ctx) {
    // bool is tested first because it also counts as an arithmetic type and would otherwise be
    // asked for a number.
    if constexpr (std::is_same_v<M, bool>) {
      if (!j.is_boolean()) return ctx.Error("setting '" + name + "' must be true or false");
    } else if constexpr (std::is_arithmetic_v<M>) {
      // Keeps true and false out of numeric members, which the JSON library would convert to 1 and
      // 0 for some of these types. Fractions do pass for integer members: 2.7 is read into an int
      // as 2.
      if (!j.is_number()) return ctx.Error("setting '" + name + "' must be a number");
    }
    MemberContext named(ctx, "setting '" + name + "' ");
    try {
      // A failure is turned into an error here so that the record's remaining members are still
      // read.
      FieldTraits<M>::Read(m, j, named);
    } catch (const std::exception& e) {
      ctx.Error("setting '" + name + "': " + e.what());
    }
  }
  // The first entry with the name wins. The pointer refers into entries_, so adding a member could
  // invalidate it.
  const Entry* Find(const std::string& name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

  std::vector<Entry> entries_;
  // Null when the record has no rule to apply after reading.
  void (*afterRead_)(R&) = nullptr;
};

// Satisfied by a class whose static DescribeFields accepts its RecordFields. Adding that function
// to a type moves it from the JSON library's own conversion to the described form, which changes
// how it looks in files.
template <class R>
concept DescribedRecord = std::is_class_v<R> && requires(RecordFields<R>& d) { R::DescribeFields(d); };

// The record's description, made once.
template <class R>
const RecordFields<R>& FieldsOf() {
  // Built on first use, under the language's guarantee that a local static is initialized once
  // even with several threads, and constant afterwards. Describing a member only stores lambdas,
  // so a nested record's table is built when it is first needed, not here.
  static const RecordFields<R> fields = [] {
    RecordFields<R> d;
    R::DescribeFields(d);
    return d;
  }();
  return fields;
}

template <class R>
struct FieldTraits<R, std::enable_if_t<DescribedRecord<R>>> {
  static void Read(R& v, const Json& j, LoadContext& ctx) { FieldsOf<R>().Read(v, j, ctx); }
  static Json Write(const R& v) { return FieldsOf<R>().Write(v); }
  static void Copy(const R& s, R& d, const CloneMap& map) { FieldsOf<R>().Copy(s, d, map); }
};

// A described record held by pointer: read afresh from its defaults, and each copy gets its own.
template <class R>
struct FieldTraits<std::shared_ptr<R>, std::enable_if_t<DescribedRecord<R>>> {
  static void Read(std::shared_ptr<R>& v, const Json& j, LoadContext& ctx) {
    // A new record rather than a write into the old one, which other holders of the pointer may
    // share. Moving the pointer into place leaves the record at its address, so setters deferred
    // during the read still point at its members.
    auto fresh = std::make_shared<R>();
    FieldsOf<R>().Read(*fresh, j, ctx);
    v = std::move(fresh);
  }
  static Json Write(const std::shared_ptr<R>& v) { return v ? FieldsOf<R>().Write(*v) : Json(); }
  static void Copy(const std::shared_ptr<R>& s, std::shared_ptr<R>& d, const CloneMap& map) {
    if (!s) {
      d.reset();
      return;
    }
    // Unlisted members get their defaults here, since the copy begins with a new record instead of
    // the destination's old one.
    auto own = std::make_shared<R>();
    FieldsOf<R>().Copy(*s, *own, map);
    d = std::move(own);
  }
};
// ---- Method adapters ----
namespace detail {
// Turns the loosely typed message argument into the parameter type of the method. An argument that
// cannot be converted becomes an empty or zero value instead of an error. The result is returned
// by value, so a method taking a const std::string& binds to a temporary that lives until the call
// ends.
template <class A>
std::decay_t<A> ArgAs(const MessageArg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    // An int counts as true when it is not zero, so 3 gives true. There is no case for a float,
    // which gives false.
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    // Goes through int, dropping the fraction: 2.9 arrives as 2, and for an enumeration as the
    // enumerator with value 2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(static_cast<int>(*f));
    if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    return D{};
  } else if constexpr (std::is_pointer_v<D>) {
    // An object that is not of the wanted type arrives as null, so methods called by name with an
    // object must expect null.
    if (auto* o = std::get_if<Object*>(&a)) return *o ? dynamic_cast<D>(*o) : nullptr;
    return nullptr;
  } else {
    // The condition depends on D so that it fails only when this branch is instantiated for an
    // unsupported type, not whenever the header is compiled.
    static_assert(sizeof(D) == 0, "unsupported argument type for a method called by name");
  }
}

// The address of a member function has the type of the class that declares it. If T does not
// override Update, &T::Update is still a void (Behaviour::*)(); an override in T or in a class
// between them changes the class in that type.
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
    // The static_cast does no checking: the object passed to these callbacks must really be a T or
    // derive from it.
    f.read = [member](Object* o, const Json& j, LoadContext& ctx) {
      FieldTraits<V>::Read(static_cast<T*>(o)->*member, j, ctx);
    };
    f.write = [member](const Object* o) { return FieldTraits<V>::Write(static_cast<const T*>(o)->*member); };
    f.copy = [member](const Object* s, Object* d, const CloneMap& map) {
      FieldTraits<V>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, map);
    };
    // The float accessors stay empty for other types, bool included, so callers must test them
    // before use. Integer fields drop the fraction: setting 2.9 stores 2.
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
      f.setFloat = [member](Object* o, float x) { static_cast<T*>(o)->*member = static_cast<V>(x); };
      f.getFloat = [member](const Object* o) { return static_cast<float>(static_cast<const T*>(o)->*member); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // C is deduced apart from T because a method inherited from a base has the base in its pointer
  // type, even when written as &T::Name.
  template <class R, class C>
  TypeBuilder& Method(const char* name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    // The 0 is the number of parameters: the argument sent is ignored, and what the method returns
    // is dropped.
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
  // Asking for the base's type here registers the base before the derived type. A void Base ends
  // the chain.
  if constexpr (!std::is_void_v<Base>) info->base = &Base::StaticType();
  // create stays empty for types that are not components or cannot be built without arguments, so
  // callers must test it. The object it returns is a bare new, owned by the caller.
  if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info->create = []() -> Component* { return new T(); };
  return Add(std::move(info));
}

namespace detail {
// AM and AI default to Behaviour's own signatures, so leaving them out counts as not overridden.
// Each callback must have a single overload in the type, as decltype cannot choose between
// several.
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
template <uint32_t Bit, class... Pairs>
constexpr uint32_t OverrideMask() {
  return ((!std::is_same_v<typename Pairs::first_type, typename Pairs::second_type>) || ...) ? Bit : 0u;
}
// Enter, stay and exit share one bit: a type overriding nothing but OnTriggerExit gets kCbTriggers
// and not kCbCollisions.
template <class U, class B>
constexpr uint32_t ContactMaskOf() {
  return OverrideMask<kCbTriggers, std::pair<decltype(&U::OnTriggerEnter), decltype(&B::OnTriggerEnter)>,
                      std::pair<decltype(&U::OnTriggerStay), decltype(&B::OnTriggerStay)>,
                      std::pair<decltype(&U::OnTriggerExit), decltype(&B::OnTriggerExit)>>() |
         OverrideMask<kCbCollisions, std::pair<decltype(&U::OnCollisionEnter), decltype(&B::OnCollisionEnter)>,
                      std::pair<decltype(&U::OnCollisionStay), decltype(&B::OnCollisionStay)>,
                      std::pair<decltype(&U::OnCollisionExit), decltype(&B::OnCollisionExit)>>();
}
}  // namespace detail

namespace detail {
template <class T>
TypeInfo& TypeOf() {
  // The lambda runs once, on the first call. Nothing it calls may ask for TypeOf of the same T,
  // since re-entering the initialization of a local static is undefined behaviour.
  static TypeInfo& info = []() -> TypeInfo& {
    uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      mask = CallbackMask<decltype(&T::FixedUpdate), decltype(&T::Update), decltype(&T::LateUpdate),
                          decltype(&T::OnGUI), decltype(&T::OnAnimatorMove), decltype(&T::OnAnimatorIK)>();
      mask |= ContactMaskOf<T, Behaviour>();
    }
    // The type is registered before its fields are known; Reflect then fills in the same TypeInfo
    // through the reference.
    TypeInfo& ti = TypeRegistry::Begin<T, typename T::Super>(T::EngTypeName(), mask);
    TypeBuilder<T> b(ti);
    // Reflect is optional. One whose parameter does not accept TypeBuilder<T>, such as one
    // inherited from a base and written for the base's builder, is skipped without a compile
    // error.
    if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
    return ti;
  }();
  return info;
}
}  // namespace detail

// ---- Core values: math values as arrays of numbers, layer masks ----
namespace detail {
// A missing or non-numeric entry gives the default instead of throwing, so the math readers below
// accept short arrays and report nothing.
inline float JsonFloat(const Json& j, size_t i, float def) {
  return (j.is_array() && i < j.size() && j[i].is_number()) ? j[i].get<float>() : def;
}
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
  static void Read(Vector2& v, const Json& j, LoadContext&) { v = {detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0)}; }
  static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
  static void Copy(const Vector2& s, Vector2& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
  static void Read(Vector3& v, const Json& j, LoadContext&) {
    // The whole vector is replaced: [1, 2] gives (1, 2, 0), with z set to 0 rather than kept.
    v = {detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0)};
  }
  static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
  static void Copy(const Vector3& s, Vector3& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vector4> {
  static void Read(Vector4& v, const Json& j, LoadContext&) {
    v = {detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0), detail::JsonFloat(j, 3, 0)};
  }
  static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(const Vector4& s, Vector4& d, const CloneMap&) { d = s; }
};
// Quaternions as [x,y,z,w], or as Euler degrees [x,y,z].
template <>
struct FieldTraits<Quaternion> {
  static void Read(Quaternion& v, const Json& j, LoadContext&) {
    // Exactly three numbers mean Euler angles; any other length is taken as components. Write
    // gives four, so its output is never mistaken for angles. With w defaulting to 1, an empty
    // array gives the identity rotation.
    if (j.is_array() && j.size() == 3)
      v = Quaternion::Euler(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0));
    else
      v = Quaternion(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0),
                     detail::JsonFloat(j, 3, 1));
  }
  static Json Write(const Quaternion& v) { return Json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(const Quaternion& s, Quaternion& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  static void Read(Color& v, const Json& j, LoadContext&) {
    // Alpha defaults to 1, so [1, 0, 0] is an opaque red.
    v = Color(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0), detail::JsonFloat(j, 3, 1));
  }
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

// Rects as [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static void Read(Rect& v, const Json& j, LoadContext&) {
    v = Rect(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0), detail::JsonFloat(j, 3, 0));
  }
  static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
  static void Copy(const Rect& s, Rect& d, const CloneMap&) { d = s; }
};
// Layer masks as a number (the bits) or as a list of layer names.
template <>
struct FieldTraits<LayerMask> {
  static void Read(LayerMask& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // Read as 64 bits and then cut to 32, so both -1 and 4294967295 set every bit.
      v = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
      return;
    }
    if (!j.is_array()) {
      ctx.Error("layer masks are numbers or lists of layer names");
      return;
    }
    uint32_t m = 0;
    for (const Json& n : j) {
      // Entries that are not strings take the same path as unknown names: they are reported and
      // skipped, and the rest still count. Names resolving to layers 0 and 3 give 1 | 8 = 9.
      int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
      if (layer < 0) ctx.Error("unknown layer " + n.dump() + " in a layer mask");
      else m |= 1u << layer;
    }
    v = LayerMask(m);
  }
  static Json Write(const LayerMask& v) { return Json(v.value); }
  static void Copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
};
// Curves as a list of keys, each [time, value, inTangent, outTangent] (tangents may be left out: 0) or
// {"time", "value", "inTangent", "outTangent"}; {"keys": [...]} reads the same.
template <>
struct FieldTraits<AnimationCurve> {
  static void Read(AnimationCurve& v, const Json& j, LoadContext& ctx) {
    // The contains test must come first, because indexing a const JSON object with a missing key
    // is undefined. An object without "keys" falls through to the array check and is refused.
    const Json& list = j.is_object() && j.contains("keys") ? j["keys"] : j;
    if (!list.is_array()) {
      ctx.Error("curves are lists of keys");
      return;
    }
    std::vector<Keyframe> keys;
    for (const Json& k : list) {
      Keyframe f;
      if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
        // Absent tangents become 0: [0.5, 2, 1] has an inTangent of 1 and an outTangent of 0.
        f = {detail::JsonFloat(k, 0, 0), detail::JsonFloat(k, 1, 0), detail::JsonFloat(k, 2, 0), detail::JsonFloat(k, 3, 0)};
      } else if (k.is_object() && k.value("time", Json()).is_number() && k.value("value", Json()).is_number()) {
        // A tangent that is present but not a number throws here, before SetKeys, so the curve
        // keeps its old keys.
        f = {k["time"].get<float>(), k["value"].get<float>(), k.value("inTangent", 0.0f), k.value("outTangent", 0.0f)};
      } else {
        ctx.Error("a curve key needs a time and a value: " + k.dump());
        continue;
      }
      keys.push_back(f);
    }
    // Replaces the curve's keys in one go with those that could be read; an empty list leaves the
    // curve without keys.
    v.SetKeys(std::move(keys));
  }
  static Json Write(const AnimationCurve& v) {
    Json out = Json::array();
    for (const Keyframe& k : v.keys()) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return out;
  }
  static void Copy(const AnimationCurve& s, AnimationCurve& d, const CloneMap&) { d = s; }
};
}  // namespace eng
