#pragma once
// Each component declares its fields and bindable operations once, in a static Describe:
//
//   void Door::Describe(Reflection<Door>& r) {
//     r.field("speed", &Door::speed).field("panel", &Door::panel).method("Open", &Door::Open);
//   }
//   GW_REGISTER_COMPONENT(Door)
//
// Scene files fill the fields by name, Instantiate copies them (remapping references inside the
// copied tree), buttons and the script interface call the methods, and `dump` prints the fields.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <tuple>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gw {

using json = nlohmann::json;
class Behaviour;
class GameObject;
class Transform;

// A refused scene, prefab or field value; the message names the file, object path and field.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Old object -> its copy, while Instantiate copies a tree.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Behaviour*, Behaviour*> components;
};

// Where a field value is being read from, for reference resolution and error messages.
class LoadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;
  GameObject* sceneRoot = nullptr;  // "/..." paths start here while a scene is being built
  GameObject* fileRoot = nullptr;   // relative paths start here
  GameObject* self = nullptr;      // "." means this object
  // Loads (once) and returns the hidden template object of a prefab.
  std::function<GameObject*(const std::string& prefab)> prefabTemplate;
  // Builds only what is drawn: meshes keep their renderers; behaviours, bodies, colliders,
  // sounds, cameras and tags are left out (a copy of a site or a machine as scenery), except the
  // component types listed in drawOnlyKeeps (those that only decide how the copy looks).
  bool drawOnly = false;
  std::vector<std::string> drawOnlyKeeps;
  // Objects whose contents this load left out ("onlyWhen" did not hold): a reference into one
  // of them reads as empty instead of refusing the file.
  std::shared_ptr<std::unordered_set<const GameObject*>> leftOut =
      std::make_shared<std::unordered_set<const GameObject*>>();

  [[noreturn]] void Fail(const std::string& message) const;
  // Runs once every object of the file exists; keeps the current position for messages.
  void Defer(std::function<void(LoadContext&)> step);
  void RunDeferred();
  GameObject* ResolveObject(const std::string& path) const;
  bool IsLeftOut(const GameObject* go) const { return leftOut->count(go) > 0; }
  // Whether `path`, which found nothing, leads into an object this load left out.
  bool LeadsIntoLeftOut(const std::string& path) const;

  // Shared by the contexts of one load (nested prefabs defer into the same list).
  using Deferred = std::vector<std::pair<LoadContext, std::function<void(LoadContext&)>>>;
  std::shared_ptr<Deferred> deferred = std::make_shared<Deferred>();
};

template <class M, class = void>
struct Codec;

template <class Host>
struct FieldEntry {
  std::string name;
  std::function<void(Host&, const json&, LoadContext&)> read;
  std::function<json(const Host&)> write;
  std::function<void(const Host&, Host&, const CloneMap&)> copy;
};

struct MethodEntry {
  std::string name;
  std::function<void(Behaviour&, const json& arg)> invoke;  // throws LoadError on a bad argument
  bool takesArgument = false;
};

struct TypeInfo {
  std::string name;
  std::function<std::shared_ptr<Behaviour>()> create;
  std::vector<FieldEntry<Behaviour>> fields;
  std::vector<MethodEntry> methods;

  const FieldEntry<Behaviour>* FindField(const std::string& n) const;
  const MethodEntry* FindMethod(const std::string& n) const;
  json Dump(const Behaviour& b) const;
};

template <class S>
class StructReflection {
 public:
  explicit StructReflection(std::vector<FieldEntry<S>>& out) : out_(out) {}
  template <class M>
  StructReflection& field(const char* name, M S::*member) {
    out_.push_back(MakeField<S, M>(name, member));
    return *this;
  }
  template <class H, class M>
  static FieldEntry<H> MakeField(const char* name, M H::*member);

 private:
  std::vector<FieldEntry<S>>& out_;
};

template <class Host>
template <class H, class M>
FieldEntry<H> StructReflection<Host>::MakeField(const char* name, M H::*member) {
  FieldEntry<H> e;
  e.name = name;
  e.read = [member](H& h, const json& j, LoadContext& ctx) { Codec<M>::Read(h.*member, j, ctx); };
  e.write = [member](const H& h) { return Codec<M>::Write(h.*member); };
  e.copy = [member](const H& s, H& d, const CloneMap& m) { Codec<M>::Copy(s.*member, d.*member, m); };
  return e;
}

std::string DemangledTypeName(const std::type_info& t);
// Converts a binding's or a script's argument to a parameter type.
std::string ArgAsString(const json& arg);
int ArgAsInt(const json& arg);
float ArgAsFloat(const json& arg);
bool ArgAsBool(const json& arg);
GameObject* ArgAsObject(const json& arg);
void StartRoutineOn(Behaviour& b, Routine r);

template <class T>
class Reflection {
 public:
  explicit Reflection(TypeInfo& info) : info_(info) {}

  template <class M>
  Reflection& field(const char* name, M T::*member) {
    FieldEntry<T> typed = StructReflection<T>::template MakeField<T, M>(name, member);
    info_.fields.push_back(Erase(std::move(typed)));
    return *this;
  }

  template <class R, class... A>
  Reflection& method(const char* name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "bindable operations take at most one argument");
    MethodEntry e;
    e.name = name;
    e.takesArgument = sizeof...(A) == 1;
    e.invoke = [fn](Behaviour& b, const json& arg) {
      T& self = static_cast<T&>(b);
      if constexpr (std::is_same_v<R, Routine>) {
        StartRoutineOn(b, Call(self, fn, arg));
      } else {
        Call(self, fn, arg);
      }
    };
    info_.methods.push_back(std::move(e));
    return *this;
  }

  // Takes over the fields and operations a base class declared.
  template <class B>
  Reflection& inherit();

 private:
  static FieldEntry<Behaviour> Erase(FieldEntry<T> t) {
    FieldEntry<Behaviour> e;
    e.name = t.name;
    e.read = [r = t.read](Behaviour& b, const json& j, LoadContext& c) { r(static_cast<T&>(b), j, c); };
    e.write = [w = t.write](const Behaviour& b) { return w(static_cast<const T&>(b)); };
    e.copy = [c = t.copy](const Behaviour& s, Behaviour& d, const CloneMap& m) {
      c(static_cast<const T&>(s), static_cast<T&>(d), m);
    };
    return e;
  }
  template <class R, class... A>
  static R Call(T& self, R (T::*fn)(A...), const json& arg) {
    if constexpr (sizeof...(A) == 0) {
      (void)arg;
      return (self.*fn)();
    } else {
      using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      if constexpr (std::is_same_v<P, std::string>) return (self.*fn)(ArgAsString(arg));
      else if constexpr (std::is_same_v<P, bool>) return (self.*fn)(ArgAsBool(arg));
      else if constexpr (std::is_integral_v<P>) return (self.*fn)(ArgAsInt(arg));
      else if constexpr (std::is_floating_point_v<P>) return (self.*fn)(ArgAsFloat(arg));
      else if constexpr (std::is_same_v<P, GameObject*>) return (self.*fn)(ArgAsObject(arg));
      else static_assert(sizeof(P) == 0, "unsupported argument type");
    }
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  template <class T>
  static const TypeInfo& Of() {
    static TypeInfo& info = Build<T>();
    return info;
  }
  // Makes a type known by name; its description is built when it is first looked up, so the
  // start of the program does not describe every type there is.
  template <class T>
  static bool Register() {
    Add(typeid(T), [] { return &Of<T>(); });
    return true;
  }
  static const TypeInfo* Find(const std::string& name);
  static std::vector<const TypeInfo*> All();

  using Describer = const TypeInfo* (*)();

 private:
  static void Add(const std::type_info& type, Describer describe);
  static void AddBuiltinFields(TypeInfo& info);
  template <class T>
  static TypeInfo& Build() {
    auto* info = new TypeInfo();  // lives for the whole run, like the type itself
    info->name = DemangledTypeName(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
      info->create = [] { return std::static_pointer_cast<Behaviour>(std::make_shared<T>()); };
    }
    AddBuiltinFields(*info);
    if constexpr (requires(Reflection<T>& r) { T::Describe(r); }) {
      Reflection<T> r(*info);
      T::Describe(r);
    }
    return *info;
  }
};

template <class T>
template <class B>
Reflection<T>& Reflection<T>::inherit() {
  const TypeInfo& base = TypeRegistry::Of<B>();
  for (auto& f : base.fields)
    if (!info_.FindField(f.name)) info_.fields.push_back(f);
  for (auto& m : base.methods)
    if (!info_.FindMethod(m.name)) info_.methods.push_back(m);
  return *this;
}

#define GW_REGISTER_COMPONENT(T) \
  [[maybe_unused]] static const bool gw_registered_##T = ::gw::TypeRegistry::Register<T>();

// A button's or slider's call of a component operation, with the argument set on the binding.
// In files: {"call": "/GameController:GameMangere.RateGame", "arg": "yes"}.
struct Binding {
  Ref<Behaviour> target;
  const MethodEntry* method = nullptr;
  json arg;
  std::string text;  // as written, for messages and dumps
  bool valid() const { return method != nullptr; }
  // Calls with the binding's argument, or with `dynamicArg` when the binding has none.
  void Invoke(const json& dynamicArg = json()) const;
};

}  // namespace gw

#include "platform/codecs.h"
