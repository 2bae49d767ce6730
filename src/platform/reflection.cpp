/*
 * Connects JSON scene data to component types, fields and methods. Types register a describer
 * before main, and the registry names and describes them on later look-ups. Codecs check the plain
 * values while a file is read and put references off through LoadContext::Defer, since the object
 * they name may not exist yet; RunDeferred then resolves them. Bindings follow the same two stages
 * and afterwards call their method through Invoke, whose arguments the ArgAs functions convert.
 * Bad data ends in a LoadError, which names the place in the file when raised through
 * LoadContext::Fail.
 */
#include "platform/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <spdlog/spdlog.h>

#include "platform/engine.h"

namespace gw {

namespace {
// Registered types not named yet: registration runs before main, naming needs the demangler.
std::vector<std::pair<const std::type_info*, TypeRegistry::Describer>>& Unnamed() {
  // A local static is built on first use, so registrations from other translation units work in
  // whatever order their initialisers run.
  static std::vector<std::pair<const std::type_info*, TypeRegistry::Describer>> unnamed;
  return unnamed;
}

struct Known {
  TypeRegistry::Describer describe;
  const TypeInfo* info = nullptr;  // built on the first look-up
};

// Moves waiting registrations into the map at every call, so types added after the first look-up
// are found too. The key has no namespace (gw::WheelCollider becomes "WheelCollider"), so type
// names must differ in their last part: a later one replaces the earlier entry.
std::map<std::string, Known>& Types() {
  static std::map<std::string, Known> types;
  for (auto& [type, describe] : Unnamed()) types[DemangledTypeName(*type)] = {describe, nullptr};
  Unnamed().clear();
  return types;
}

const TypeInfo* Described(Known& known) {
  if (!known.info) known.info = known.describe();
  return known.info;
}
}  // namespace

std::string DemangledTypeName(const std::type_info& t) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free below, which also accepts the null of a
  // failure. In that case the raw type name is used.
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : t.name();
  std::free(d);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

void TypeRegistry::Add(const std::type_info& type, Describer describe) { Unnamed().emplace_back(&type, describe); }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : Described(it->second);
}

// Describes the types not looked up so far, and returns them in name order because the map is
// sorted.
std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : Types()) out.push_back(Described(t));
  return out;
}

void TypeRegistry::AddBuiltinFields(TypeInfo& info) {
  FieldEntry<Behaviour> e;
  e.name = "enabled";
  // Loading and cloning go through SetEnabled instead of storing the flag, so a change passes the
  // same way as one made by a call.
  e.read = [](Behaviour& b, const json& j, LoadContext& ctx) {
    bool v = true;
    Codec<bool>::Read(v, j, ctx);
    b.SetEnabled(v);
  };
  e.write = [](const Behaviour& b) { return json(b.enabled()); };
  e.copy = [](const Behaviour& s, Behaviour& d, const CloneMap&) { d.SetEnabled(s.enabled()); };
  info.fields.push_back(std::move(e));
}

const FieldEntry<Behaviour>* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodEntry* TypeInfo::FindMethod(const std::string& n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

json TypeInfo::Dump(const Behaviour& b) const {
  // Starting from an object makes a component without fields dump as {} and not as null.
  json out = json::object();
  for (auto& f : fields) out[f.name] = f.write(b);
  return out;
}

// ---- LoadContext

void LoadContext::Fail(const std::string& message) const {
  // Builds the message from the outside in, leaving out empty parts, as in "yard.json: Gate/Wheel:
  // field 'radius': expected a number, got true".
  std::string where = file.empty() ? "<scene>" : file;
  if (!objectPath.empty()) where += ": " + objectPath;
  if (!field.empty()) where += ": field '" + field + "'";
  throw LoadError(where + ": " + message);
}

void LoadContext::Defer(std::function<void(LoadContext&)> step) {
  // A copy, because the caller's context may have moved on to another object or field by the time
  // the step runs; the step then resolves paths and reports errors from where it was deferred.
  LoadContext where = *this;
  deferred->emplace_back(std::move(where), std::move(step));
}

void LoadContext::RunDeferred() {
  if (!deferred) return;
  // Each entry holds a context that points back at this list: always empty it, also when a
  // step refuses the file, or the list would keep itself alive.
  struct Clear {
    Deferred& list;
    ~Clear() { list.clear(); }
  } clear{*deferred};
  // Steps may defer more (a prefab template loaded late); run until none are left.
  for (size_t i = 0; i < deferred->size(); ++i) {
    // Copied out of the list, since the step may append to it and so move its entries; the loop
    // goes by index for the same reason.
    auto [where, step] = (*deferred)[i];
    step(where);
  }
}

// The start of the path picks where the search begins: "." is the object itself, "^" the root of
// its file, "./" below the object, "/" the scene, and anything else below the file's root. Null
// means nothing was found; the caller decides whether that is an error.
GameObject* LoadContext::ResolveObject(const std::string& path) const {
  if (path == ".") return self;
  if (path == "^") return fileRoot;
  if (path.rfind("./", 0) == 0) {
    Transform* t = self ? self->transform().Find(path.substr(2)) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  if (!path.empty() && path[0] == '/') {
    // "/Yard/Door" is first sought as "Yard/Door" below the scene root, and only if that fails by
    // its full path through GameObject::Find.
    if (sceneRoot) {
      Transform* t = sceneRoot->transform().Find(path.substr(1));
      if (t) return t->gameObject();
    }
    return GameObject::Find(path);
  }
  if (!fileRoot) return nullptr;
  Transform* t = fileRoot->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

bool LoadContext::LeadsIntoLeftOut(const std::string& path) const {
  if (leftOut->empty()) return false;
  // The nearest object on the path that exists decides.
  for (std::string p = path; p.size() > 1;) {
    auto slash = p.rfind('/');
    // "/Yard/Shed/Door" is cut to "/Yard/Shed" and then "/Yard"; the next slash is at 0, so no
    // parent is left to ask.
    if (slash == std::string::npos || slash == 0) return false;
    p.resize(slash);
    if (GameObject* go = ResolveObject(p)) return IsLeftOut(go);
  }
  return false;
}

// ---- codec helpers

void CheckNumber(const json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
}

Vector3 ReadVector(const json& j, LoadContext& ctx, int minSize, int maxSize, float fill) {
  if (!j.is_array() || static_cast<int>(j.size()) < minSize || static_cast<int>(j.size()) > maxSize)
    ctx.Fail("expected a list of " + std::to_string(minSize) + " numbers, got " + j.dump());
  // Components the list leaves out keep `fill`. maxSize must not exceed 3, the size of the vector.
  Vector3 v(fill);
  for (size_t i = 0; i < j.size(); ++i) {
    CheckNumber(j[i], ctx);
    v[static_cast<int>(i)] = j[i].get<float>();
  }
  return v;
}

void Codec<Color>::Read(Color& v, const json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#rrggbb\", got " + j.dump());
    auto hex = [&](size_t at) {
      char* end = nullptr;
      std::string part = s.substr(at, 2);
      long n = std::strtol(part.c_str(), &end, 16);
      if (*end) ctx.Fail("expected a colour \"#rrggbb\", got " + j.dump());
      return static_cast<float>(n) / 255.0f;
    };
    // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 unless a fourth pair follows.
    // The list form below takes its numbers as they are, without dividing by 255.
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) ctx.Fail("expected a colour [r, g, b(, a)], got " + j.dump());
  for (size_t i = 0; i < j.size(); ++i) CheckNumber(j[i], ctx);
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

// Expects a string, which callers check first. Returns null only for a path that leads into
// something left out of the load; other misses raise an error.
GameObject* ResolveReference(const json& j, LoadContext& ctx, std::string* componentType) {
  std::string path = j.get<std::string>();
  if (componentType) {
    auto colon = path.rfind(':');
    // "/Yard/Door:Lift" splits into the path "/Yard/Door" and the type "Lift". The colon of
    // "prefab:" is part of the reference and must not be split off.
    if (colon != std::string::npos && path.rfind("prefab:", 0) != 0) {
      *componentType = path.substr(colon + 1);
      path = path.substr(0, colon);
    }
  }
  GameObject* go = nullptr;
  if (path.rfind("prefab:", 0) == 0) {
    if (!ctx.prefabTemplate) ctx.Fail("prefab references are not allowed here: " + j.dump());
    go = ctx.prefabTemplate(path.substr(7));
  } else {
    go = ctx.ResolveObject(path);
    if (!go && ctx.LeadsIntoLeftOut(path)) return nullptr;
  }
  if (!go) ctx.Fail("no object at " + j.dump());
  return go;
}

json DumpObjectRef(const GameObject* go) {
  if (!go) return nullptr;
  return json{{"path", go->path()}, {"active", go->activeInHierarchy()}};
}

// An object outside the cloned set maps to itself, so a clone's references within the set lead to
// the copies and those leading out of it stay as they were. RemapComponent keeps the same rule.
GameObject* RemapObject(GameObject* go, const CloneMap& map) {
  auto it = map.objects.find(go);
  return it == map.objects.end() ? go : it->second;
}

Behaviour* RemapComponent(Behaviour* b, const CloneMap& map) {
  auto it = map.components.find(b);
  return it == map.components.end() ? b : it->second;
}

Behaviour* FindComponentByName(GameObject* go, const std::string& typeName, const std::type_info&,
                               bool (*matches)(Behaviour*)) {
  for (auto& c : go->components()) {
    if (c->destroyed()) continue;
    // The name must match exactly, so a derived type is not found under its base's name; an empty
    // name leaves the choice to `matches`.
    if (!typeName.empty() && c->type().name != typeName) continue;
    if (matches(c.get())) return c.get();
  }
  return nullptr;
}

void Codec<Ref<GameObject>>::Read(Ref<GameObject>& v, const json& j, LoadContext& ctx) {
  // Cleared first, so null or "" in the file removes a default, and the reference reads as null
  // until the deferred step has run.
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (!j.is_string()) ctx.Fail("expected a path, got " + j.dump());
  // The step keeps the address of v, so the field must not move or die before RunDeferred; the
  // JSON value is copied and may go.
  ctx.Defer([&v, j](LoadContext& c) { v = ResolveReference(j, c, nullptr); });
}

void Codec<Ref<Transform>>::Read(Ref<Transform>& v, const json& j, LoadContext& ctx) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (!j.is_string()) ctx.Fail("expected a path, got " + j.dump());
  ctx.Defer([&v, j](LoadContext& c) {
    GameObject* go = ResolveReference(j, c, nullptr);
    v = go ? &go->transform() : nullptr;
  });
}

json Codec<Ref<Transform>>::Write(const Ref<Transform>& v) { return DumpObjectRef(v ? v->gameObject() : nullptr); }

void Codec<Ref<Transform>>::Copy(const Ref<Transform>& s, Ref<Transform>& d, const CloneMap& m) {
  d = s ? &RemapObject(s->gameObject(), m)->transform() : nullptr;
}

// ---- bindings

void ReadBinding(Binding& b, const json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
    ctx.Fail("expected {\"call\": \"/Path:Type.Method\", \"arg\": ...}, got " + j.dump());
  std::string call = j["call"].get<std::string>();
  auto colon = call.rfind(':');
  auto dot = call.rfind('.');
  // The dot must follow the last colon, so a dot in an object's name does not pass for the
  // method's: "/Yard/Gate.2:Lift" is refused, while "/Yard/Gate.2:Lift.Raise" gives
  // "/Yard/Gate.2", "Lift" and "Raise".
  if (colon == std::string::npos || dot == std::string::npos || dot < colon)
    ctx.Fail("a call is written \"/Path:Type.Method\", got " + j.dump());
  std::string path = call.substr(0, colon);
  std::string typeName = call.substr(colon + 1, dot - colon - 1);
  std::string methodName = call.substr(dot + 1);
  // Type and method are known without the scene, so a misspelt one is refused at once; only the
  // target has to wait. As with references, the binding must stay at its address until then.
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) ctx.Fail("unknown component type '" + typeName + "' in " + j.dump());
  const MethodEntry* method = type->FindMethod(methodName);
  if (!method) ctx.Fail("component " + typeName + " has no operation '" + methodName + "'");
  b.method = method;
  b.arg = j.contains("arg") ? j["arg"] : json();
  b.text = call;
  ctx.Defer([&b, path, type, typeName, call](LoadContext& c) {
    GameObject* go = c.ResolveObject(path);
    // A target left out of the load is no error: b.target stays as it was, and if that is empty
    // Invoke warns and skips the call.
    if (!go && c.LeadsIntoLeftOut(path)) return;
    if (!go) c.Fail("no object at \"" + path + "\" for call \"" + call + "\"");
    Behaviour* target = go->GetComponent(*type);
    if (!target && c.IsLeftOut(go)) return;
    if (!target) c.Fail("no component " + typeName + " at \"" + path + "\"");
    b.target = target;
  });
}

void Binding::Invoke(const json& dynamicArg) const {
  Behaviour* t = target.get();
  if (!method || !t) {
    spdlog::warn("call {} skipped: its target is gone", text);
    return;
  }
  try {
    // An argument written in the file wins over the caller's; a missing or null "arg" lets
    // dynamicArg through. A LoadError from converting it is logged below, so a bad argument costs
    // this call and not the caller.
    method->invoke(*t, arg.is_null() ? dynamicArg : arg);
  } catch (const LoadError& e) {
    spdlog::error("call {}: {}", text, e.what());
  }
}

// ---- call arguments

namespace {
// Marked noreturn so the converters can end in it without returning a value.
[[noreturn]] void BadArg(const json& arg, const char* want) {
  throw LoadError(std::string("expected ") + want + " as argument, got " + arg.dump());
}
}  // namespace

std::string ArgAsString(const json& arg) {
  // A string is taken without its JSON quotes; other values become their JSON text, so 3 gives
  // "3".
  if (arg.is_string()) return arg.get<std::string>();
  if (arg.is_null()) return "";
  return arg.dump();
}

int ArgAsInt(const json& arg) {
  if (arg.is_number()) return arg.get<int>();
  if (arg.is_string()) {
    try {
      size_t used = 0;
      int v = std::stoi(arg.get<std::string>(), &used);
      // The whole text must be used: "12x" stops after 2 of 3 characters and falls through to
      // BadArg. Text that is no number or out of range throws, is caught and ends there too.
      // ArgAsFloat works alike.
      if (used == arg.get<std::string>().size()) return v;
    } catch (const std::exception&) {
    }
  }
  BadArg(arg, "a whole number");
}

float ArgAsFloat(const json& arg) {
  if (arg.is_number()) return arg.get<float>();
  if (arg.is_string()) {
    try {
      size_t used = 0;
      float v = std::stof(arg.get<std::string>(), &used);
      if (used == arg.get<std::string>().size()) return v;
    } catch (const std::exception&) {
    }
  }
  BadArg(arg, "a number");
}

bool ArgAsBool(const json& arg) {
  if (arg.is_boolean()) return arg.get<bool>();
  if (arg == "true") return true;
  if (arg == "false") return false;
  BadArg(arg, "true or false");
}

GameObject* ArgAsObject(const json& arg) {
  // Null is a valid "no object", whereas a path that finds nothing is an error.
  if (arg.is_null()) return nullptr;
  if (arg.is_string())
    if (GameObject* go = GameObject::Find(arg.get<std::string>())) return go;
  BadArg(arg, "an object path");
}

}  // namespace gw
