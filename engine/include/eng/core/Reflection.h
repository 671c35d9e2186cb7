#pragma once
// One registry of types: factory, base, ordered fields and callable methods. Scene and template files,
// instantiation, calls by name (messages, delayed calls, clip events, event lists) all go through it.
// This header only declares: how fields are read, written and copied (and the JSON library) is in
// eng/core/Fields.h, which the sources that describe a type's fields include.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
  // Number fields only (floating or integral, not bool or enum): set and read as a float without JSON, for
  // animation curves that drive the field every frame. Empty for other fields.
  std::function<void(Object*, float)> setFloat;
  std::function<float(const Object*)> getFloat;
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
  // The trigger callbacks, the collision callbacks: the physics hands contacts only to components that hear them.
  kCbTriggers = 1u << 6,
  kCbCollisions = 1u << 7,
  kCbContacts = kCbTriggers | kCbCollisions,
};

namespace detail {
// The description of T, made on first use (defined in eng/core/Fields.h).
template <class T>
TypeInfo& TypeOf();
// Takes the address of a description's maker, so the registering source (which includes eng/core/Fields.h)
// keeps one out-of-line copy of it for the sources that see only its declaration: optimised builds inline
// it everywhere else. Registration functions call it through TypeRegistry::Register<T>().
void KeepTypeOf(TypeInfo& (*maker)());
}  // namespace detail

// Scene and template files, references and calls by type name reach only registered types: each module
// lists its own (RegisterPhysicsTypes() and the rest, gathered by RegisterEngineTypes()), and the game its
// (Game::RegisterGameTypes()). A type's description exists from first use; naming it needs registration.
class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  // Registered types, in registration order.
  static std::vector<const TypeInfo*> All();
  // Makes the type and its bases reachable by name. Registering again is harmless; another type of a
  // registered name is an error and stays unreachable.
  static const TypeInfo& Register(const TypeInfo& type);
  template <class T>
  static const TypeInfo& Register() {
    detail::KeepTypeOf(&detail::TypeOf<T>);
    return Register(T::StaticType());
  }
  template <class T, class Base>
  static TypeInfo& Begin(const char* name, uint32_t callbacks);

 private:
  static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

// ---- Described in eng/core/Fields.h ----
// How one kind of value is read from files, written and copied on instantiation.
template <class V, class = void>
struct FieldTraits;
// Lists a type's fields and methods (a type's `static void Reflect(TypeBuilder<T>&)`, defined in its .cpp).
template <class T>
class TypeBuilder;
// Lists a record's members once (a record's `static void DescribeFields(RecordFields<R>&)`); reading,
// writing and copying the record follow from it.
template <class R>
class RecordFields;
}  // namespace eng

// Declares a reflected type inside its class: ENG_TYPE(JoyPad, eng::Behaviour). The class may declare
// `static void Reflect(eng::TypeBuilder<JoyPad>& t);` and define it in its .cpp to list its fields and
// methods. Scene files name it once its module's registration function lists it (see TypeRegistry).
#define ENG_TYPE(T, BaseT)                                                        \
 public:                                                                          \
  using Super [[maybe_unused]] = BaseT;                                           \
  static constexpr const char* EngTypeName() { return #T; }                       \
  static ::eng::TypeInfo& StaticType() { return ::eng::detail::TypeOf<T>(); }     \
  const ::eng::TypeInfo& GetType() const override { return StaticType(); }        \
  friend ::eng::TypeInfo& ::eng::detail::TypeOf<T>();                             \
                                                                                  \
 private:

#define ENG_CONCAT_INNER_(a, b) a##b
#define ENG_CONCAT_(a, b) ENG_CONCAT_INNER_(a, b)
// Gone: types are listed in their module's registration function. Left to say so where old code uses it.
#define ENG_REGISTER_TYPE(T) \
  static_assert(sizeof(T) == 0, "list " #T " in its module's registration function (RegisterGameTypes for the game)")
