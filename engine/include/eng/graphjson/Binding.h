#pragma once
// C++ classes as graph types: how a record, an enumeration or a container of the game's code is written
// and read. A record describes itself with a static DescribeGraph; an enumeration, or a record whose class
// is not ours to change (eng/graphjson/MathTypes.h), with a DescribeGraph function found beside it (a free
// function in its namespace, or a friend in its enclosing class):
//
//   struct SaveState {
//     bool isDone = false;
//     int counter = 0;
//     static void DescribeGraph(eng::graphjson::RecordDescriber<SaveState>& d) {
//       d.Name("Achievement+SaveState").Struct().Member("isDone", &SaveState::isDone).Member("counter", &SaveState::counter);
//     }
//   };
//   enum class Mood { Calm, Angry };
//   inline void DescribeGraph(eng::graphjson::EnumDescriber<Mood>& d) { d.Name("Game.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry); }
//
// and its module's registration function registers it, so that a "$type" tag can name it before any code
// has used it:
//   eng::graphjson::TypeOf<SaveState>();
//
// C++ forms: bool, the integral types, char16_t (a character), float, double, std::string, enumerations,
// std::vector<T> (an array: never shared), List<T>, Dictionary<K, V> (insertion order), described
// records by value, std::shared_ptr<T> (absent, shared and, for polymorphic records, derived values),
// and Value (the universal type).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eng/graphjson/Text.h"
#include "eng/graphjson/Value.h"

namespace eng::graphjson {

// A list (a class: shared by identity within one text, open to its own type only).
template <class T>
class List : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  List() = default;
};

// A dictionary that keeps insertion order, which is the order it is written in.
template <class K, class V>
class Dictionary {
 public:
  using Entry = std::pair<K, V>;

  Dictionary() = default;
  Dictionary(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  const V* Find(const K& key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  // Inserts a default value at the end when the key is new.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Replaces in place, or appends.
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }
  // False when the key is already there.
  bool Add(const K& key, V value) {
    if (Find(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  bool Remove(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  bool operator==(const Dictionary& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
};

// ---- conversion state ----

struct ToContext {
  std::shared_ptr<Arena> arena;
  // Shared objects already converted, by address and dynamic type.
  std::unordered_map<const void*, std::vector<std::pair<std::type_index, Value>>> shared;

  Value* Recall(const void* address, std::type_index type) {
    auto it = shared.find(address);
    if (it == shared.end()) return nullptr;
    for (auto& [t, v] : it->second)
      if (t == type) return &v;
    return nullptr;
  }
};

struct FromContext {
  struct Made {
    std::shared_ptr<void> object;  // of the C++ class of `type` (records) or `cpp`
    const Type* type = nullptr;
    std::type_index cpp{typeid(void)};
  };
  std::unordered_map<const Node*, Made> shared;
};

// How a record's C++ class reads and writes its own members.
struct CppRecord {
  std::type_index cpp{typeid(void)};
  std::function<std::shared_ptr<void>()> create;  // empty for abstract classes
  const void* (*toBase)(const void*) = nullptr;   // to the described base class's subobject
  struct Access {
    std::function<Value(const void*, ToContext&)> get;
    std::function<void(void*, const Value&, FromContext&)> set;
  };
  std::vector<Access> own;
};

// Members of a C++ record of type `type` into a node of that type.
void FillRecord(const Type& type, const void* object, Value& node, ToContext& c);
// Members of the node (of `type` or a type derived from it) into a C++ record of type `type`; members
// that do not convert keep their value.
void AssignRecord(const Type& type, void* object, const Value& node, FromContext& c);
// From an object of C++ record type `from` to its subobject of described base `to`.
void* UpcastRecord(void* object, const Type& from, const Type& to);
// Serialises describing: records may refer to themselves while they are being described.
std::recursive_mutex& DescribeMutex();

template <class T, class = void>
struct Binding;

template <class T>
const Type& TypeOf() {
  return Binding<std::remove_cv_t<T>>::type();
}

// A value graph of C++ values, in an arena of its own.
template <class T>
Value ToValue(const T& v) {
  ToContext c{Arena::Create(), {}};
  return Binding<T>::To(v, c);
}

// False (out unchanged or partly set) when the value is not of T's type.
template <class T>
bool FromValue(const Value& v, T& out) {
  FromContext c;
  return Binding<T>::From(v, out, c);
}

// ---- describers ----

template <class R>
class RecordDescriber {
 public:
  RecordDescriber& Name(std::string fullName) {
    definition_.fullName = std::move(fullName);
    return *this;
  }
  RecordDescriber& Library(std::string displayName) {
    definition_.library = std::move(displayName);
    return *this;
  }
  // A value type: never absent, never shared, and closed to derived types.
  RecordDescriber& Struct() {
    definition_.isStruct = true;
    return *this;
  }
  RecordDescriber& Sealed() {
    definition_.isSealed = true;
    return *this;
  }
  template <class B>
  RecordDescriber& Base() {
    static_assert(std::is_base_of_v<B, R>, "a record's described base must be a base class");
    base_ = [] { return &TypeOf<B>(); };
    cpp_->toBase = [](const void* p) -> const void* { return static_cast<const B*>(static_cast<const R*>(p)); };
    return *this;
  }
  // Own stored members in stored order.
  template <class M>
  RecordDescriber& Member(std::string name, M R::*field) {
    members_.push_back({std::move(name), [] { return &TypeOf<M>(); }});
    cpp_->own.push_back({[field](const void* o, ToContext& c) { return Binding<M>::To(static_cast<const R*>(o)->*field, c); },
                         [field](void* o, const Value& v, FromContext& c) {
                           Binding<M>::From(v, static_cast<R*>(o)->*field, c);
                         }});
    return *this;
  }

  // Called once by the type's binding.
  void Finish(Type& reserved) {
    reserved.fullName = definition_.fullName;
    definition_.cppType = typeid(R);
    cpp_->cpp = typeid(R);
    if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) {
      cpp_->create = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
      definition_.make = [](Arena& arena) {
        ToContext c{arena.shared_from_this(), {}};
        R fresh{};
        return Binding<R>::To(fresh, c);
      };
    } else {
      definition_.isAbstract = true;
    }
    if (base_) definition_.base = base_();
    for (auto& [name, resolve] : members_) definition_.ownMembers.push_back({name, resolve()});
    definition_.cpp = cpp_;
    CompleteRecord(reserved, std::move(definition_));
  }

 private:
  RecordDefinition definition_;
  std::shared_ptr<CppRecord> cpp_ = std::make_shared<CppRecord>();
  std::function<const Type*()> base_;
  std::vector<std::pair<std::string, std::function<const Type*()>>> members_;
};

template <class E>
class EnumDescriber {
 public:
  EnumDescriber& Name(std::string fullName) {
    definition.fullName = std::move(fullName);
    return *this;
  }
  EnumDescriber& Flags() {
    definition.isFlags = true;
    return *this;
  }
  // Members in declaration order.
  EnumDescriber& Value(std::string name, E v) {
    definition.enumerators.push_back({std::move(name), static_cast<int64_t>(v)});
    return *this;
  }
  EnumDefinition definition;
};

template <class R>
concept SelfDescribedRecord = std::is_class_v<R> && requires(RecordDescriber<R>& d) { R::DescribeGraph(d); };

// A class that cannot hold the static function (a type of another module) is described by a free
// DescribeGraph(RecordDescriber<R>&) in its own namespace, declared before the type is first used.
template <class R>
concept DescribedRecord =
    SelfDescribedRecord<R> || (std::is_class_v<R> && requires(RecordDescriber<R>& d) { DescribeGraph(d); });

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumDescriber<E>& d) { DescribeGraph(d); };

// Member names of a described enumeration, in declaration order.
template <class E>
std::vector<std::string> EnumNames() {
  std::vector<std::string> names;
  for (const Enumerator& e : TypeOf<E>().enumerators) names.push_back(e.name);
  return names;
}

// ---- bindings ----

namespace detail {
template <class I>
constexpr Kind IntegralKind() {
  if constexpr (std::is_signed_v<I>) {
    if constexpr (sizeof(I) == 1) return Kind::SByte;
    else if constexpr (sizeof(I) == 2) return Kind::Int16;
    else if constexpr (sizeof(I) == 4) return Kind::Int32;
    else return Kind::Int64;
  } else {
    if constexpr (sizeof(I) == 1) return Kind::Byte;
    else if constexpr (sizeof(I) == 2) return Kind::UInt16;
    else if constexpr (sizeof(I) == 4) return Kind::UInt32;
    else return Kind::UInt64;
  }
}
template <class I>
constexpr bool IsPlainIntegral = std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char> &&
                                 !std::is_same_v<I, char8_t> && !std::is_same_v<I, char16_t> &&
                                 !std::is_same_v<I, char32_t> && !std::is_same_v<I, wchar_t>;

bool IntegralIn(const Value& v, Kind kind, int64_t& out);
bool UnsignedIn(const Value& v, uint64_t& out);
}  // namespace detail

template <>
struct Binding<bool> {
  static const Type& type() { return Builtin(Kind::Boolean); }
  static Value To(bool v, ToContext&) { return Value::Boolean(v); }
  static bool From(const Value& v, bool& out, FromContext&) {
    if (v.type() != &type()) return false;
    out = v.AsBool();
    return true;
  }
};

template <class I>
struct Binding<I, std::enable_if_t<detail::IsPlainIntegral<I>>> {
  static constexpr Kind kKind = detail::IntegralKind<I>();
  static const Type& type() { return Builtin(kKind); }
  static Value To(I v, ToContext&) {
    if constexpr (kKind == Kind::UInt64) return Value::UInteger(v);
    else return Value::Integer(type(), static_cast<int64_t>(v));
  }
  static bool From(const Value& v, I& out, FromContext&) {
    if constexpr (kKind == Kind::UInt64) {
      uint64_t u = 0;
      if (!detail::UnsignedIn(v, u)) return false;
      out = static_cast<I>(u);
    } else {
      int64_t i = 0;
      if (!detail::IntegralIn(v, kKind, i)) return false;
      out = static_cast<I>(i);
    }
    return true;
  }
};

template <>
struct Binding<char16_t> {
  static const Type& type() { return Builtin(Kind::Char); }
  static Value To(char16_t v, ToContext&) { return Value::Char(v); }
  static bool From(const Value& v, char16_t& out, FromContext&) {
    if (v.type() != &type()) return false;
    out = static_cast<char16_t>(v.AsInt());
    return true;
  }
};

template <class F>
struct Binding<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static_assert(sizeof(F) == 4 || sizeof(F) == 8, "only float and double have a text form");
  static const Type& type() { return Builtin(sizeof(F) == 4 ? Kind::Single : Kind::Double); }
  static Value To(F v, ToContext&) {
    if constexpr (sizeof(F) == 4) return Value::Single(v);
    else return Value::Double(v);
  }
  static bool From(const Value& v, F& out, FromContext&) {
    if (!v.type() || !v.type()->IsFloating()) return false;
    out = static_cast<F>(v.AsDouble());
    return true;
  }
};

template <>
struct Binding<std::string> {
  static const Type& type() { return Builtin(Kind::String); }
  static Value To(const std::string& v, ToContext&) { return Value::String(v); }
  // An absent string reads as empty.
  static bool From(const Value& v, std::string& out, FromContext&) {
    if (v.IsNull()) {
      out.clear();
      return true;
    }
    if (v.type() != &type()) return false;
    out = v.AsString();
    return true;
  }
};

template <>
struct Binding<Value> {
  static const Type& type() { return ObjectType(); }
  static Value To(const Value& v, ToContext&) { return v; }
  static bool From(const Value& v, Value& out, FromContext&) {
    out = v;
    return true;
  }
};

template <class E>
struct Binding<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(DescribedEnum<E>, "an enumeration needs a DescribeGraph(EnumDescriber<E>&) beside it");
  static const Type& type() {
    static const Type& t = [] () -> const Type& {
      EnumDescriber<E> d;
      DescribeGraph(d);
      d.definition.cppType = typeid(E);
      d.definition.underlying = detail::IntegralKind<std::underlying_type_t<E>>();
      return DefineEnum(std::move(d.definition));
    }();
    return t;
  }
  static Value To(E v, ToContext&) { return Value::Enum(type(), static_cast<int64_t>(v)); }
  static bool From(const Value& v, E& out, FromContext&) {
    if (v.type() != &type()) return false;
    out = static_cast<E>(v.AsInt());
    return true;
  }
};

template <class R>
struct Binding<R, std::enable_if_t<DescribedRecord<R>>> {
  static const Type& type() {
    static Type& reserved = ReserveRecord();
    // 0 undescribed, 1 being described (its members may name the record itself), 2 done.
    static std::atomic<int> state{0};
    if (state.load(std::memory_order_acquire) == 2) return reserved;
    std::lock_guard lock(DescribeMutex());
    if (state.load(std::memory_order_relaxed) == 0) {
      state.store(1, std::memory_order_relaxed);
      RecordDescriber<R> d;
      if constexpr (SelfDescribedRecord<R>) R::DescribeGraph(d);
      else DescribeGraph(d);
      d.Finish(reserved);
      state.store(2, std::memory_order_release);
    }
    return reserved;
  }
  static Value To(const R& v, ToContext& c) {
    const Type& t = type();
    Value node = c.arena->NewNode(t);
    FillRecord(t, &v, node, c);
    return node;
  }
  // A value of a derived record fills the members R has.
  static bool From(const Value& v, R& out, FromContext& c) {
    if (!v.IsNode() || !v.type()->IsSubclassOf(type())) return false;
    AssignRecord(type(), &out, v, c);
    return true;
  }
};

template <class T>
struct Binding<std::vector<T>> {
  static const Type& type() { return ArrayOf(TypeOf<T>()); }
  static Value To(const std::vector<T>& v, ToContext& c) {
    Value node = c.arena->NewNode(type());
    for (const auto& e : v) node.Append(Binding<T>::To(e, c));
    return node;
  }
  // An absent array reads as empty.
  static bool From(const Value& v, std::vector<T>& out, FromContext& c) {
    if (v.IsNull()) {
      out.clear();
      return true;
    }
    if (v.type() != &type()) return false;
    std::vector<T> items;
    items.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
      T e{};
      if (!Binding<T>::From(v.Item(i), e, c)) return false;
      items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  }
};

template <class T>
struct Binding<List<T>> {
  static const Type& type() { return ListOf(TypeOf<T>()); }
  static void Fill(const List<T>& v, Value& node, ToContext& c) {
    for (const auto& e : v) node.Append(Binding<T>::To(e, c));
  }
  static Value To(const List<T>& v, ToContext& c) {
    Value node = c.arena->NewNode(type());
    Fill(v, node, c);
    return node;
  }
  static bool From(const Value& v, List<T>& out, FromContext& c) {
    if (v.IsNull()) {
      out.clear();
      return true;
    }
    if (v.type() != &type()) return false;
    List<T> items;
    items.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
      T e{};
      if (!Binding<T>::From(v.Item(i), e, c)) return false;
      items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  }
};

template <class K, class V>
struct Binding<Dictionary<K, V>> {
  static const Type& type() { return DictionaryOf(TypeOf<K>(), TypeOf<V>()); }
  static void Fill(const Dictionary<K, V>& v, Value& node, ToContext& c) {
    for (const auto& [k, e] : v) node.AppendPair(Binding<K>::To(k, c), Binding<V>::To(e, c));
  }
  static Value To(const Dictionary<K, V>& v, ToContext& c) {
    Value node = c.arena->NewNode(type());
    Fill(v, node, c);
    return node;
  }
  static bool From(const Value& v, Dictionary<K, V>& out, FromContext& c) {
    if (v.IsNull()) {
      out.Clear();
      return true;
    }
    if (v.type() != &type()) return false;
    Dictionary<K, V> entries;
    for (size_t i = 0; i < v.Size(); ++i) {
      K k{};
      V e{};
      if (!Binding<K>::From(v.Key(i), k, c) || !Binding<V>::From(v.Item(i), e, c)) return false;
      entries.Set(k, std::move(e));
    }
    out = std::move(entries);
    return true;
  }
};

template <class X>
struct Binding<std::shared_ptr<X>> {
  static const Type& type() { return TypeOf<X>(); }

  static Value To(const std::shared_ptr<X>& p, ToContext& c) {
    if (!p) return {};
    const Type& declared = type();
    if (!declared.IsTracked()) return Binding<X>::To(*p, c);
    const void* address = p.get();
    std::type_index dynamic = typeid(X);
    const Type* runtime = &declared;
    if constexpr (std::is_polymorphic_v<X>) {
      // A registered derived record is written as itself.
      if (const Type* found = FindType(std::type_index(typeid(*p))); found && found->IsSubclassOf(declared)) {
        runtime = found;
        address = dynamic_cast<const void*>(p.get());
        dynamic = typeid(*p);
      }
    }
    if (Value* seen = c.Recall(address, dynamic)) return *seen;
    Value node = c.arena->NewNode(*runtime);
    c.shared[address].emplace_back(dynamic, node);
    if constexpr (DescribedRecord<X>) FillRecord(*runtime, address, node, c);
    else Binding<X>::Fill(*p, node, c);
    return node;
  }

  static bool From(const Value& v, std::shared_ptr<X>& out, FromContext& c) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    const Type& declared = type();
    if (!declared.IsTracked()) {
      auto p = std::make_shared<X>();
      if (!Binding<X>::From(v, *p, c)) return false;
      out = std::move(p);
      return true;
    }
    const Node* n = v.node();
    if (!n) return false;
    if (auto it = c.shared.find(n); it != c.shared.end()) return Recall(it->second, out);
    if constexpr (DescribedRecord<X>) {
      const Type* runtime = v.type();
      if (!runtime->IsSubclassOf(declared) || !runtime->cpp || !runtime->cpp->create) return false;
      std::shared_ptr<void> object = runtime->cpp->create();
      c.shared.emplace(n, FromContext::Made{object, runtime, runtime->cpp->cpp});
      AssignRecord(*runtime, object.get(), v, c);
      out = std::shared_ptr<X>(object, static_cast<X*>(UpcastRecord(object.get(), *runtime, declared)));
      return true;
    } else {
      if (v.type() != &declared) return false;
      auto p = std::make_shared<X>();
      c.shared.emplace(n, FromContext::Made{p, &declared, typeid(X)});
      if (!Binding<X>::From(v, *p, c)) return false;
      out = std::move(p);
      return true;
    }
  }

 private:
  static bool Recall(const FromContext::Made& made, std::shared_ptr<X>& out) {
    const Type& declared = type();
    if constexpr (DescribedRecord<X>) {
      if (!made.type->IsSubclassOf(declared)) return false;
      out = std::shared_ptr<X>(made.object, static_cast<X*>(UpcastRecord(made.object.get(), *made.type, declared)));
      return true;
    } else {
      if (made.cpp != std::type_index(typeid(X))) return false;
      out = std::static_pointer_cast<X>(made.object);
      return true;
    }
  }
};

}  // namespace eng::graphjson

// Gone: graph types are registered by their module's registration function. Left to say so where old code uses it.
#define ENG_GRAPH_TYPE(T) \
  static_assert(sizeof(T) == 0, "call eng::graphjson::TypeOf<" #T ">() in its module's registration function")
