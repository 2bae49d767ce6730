#include "platform/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <spdlog/spdlog.h>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/paths.h"
#include "platform/prefab_read_ahead.h"
#include "platform/prefs.h"

namespace gw {

namespace {

// A local static is set up on first use, so the directory is valid even when asked for during
// static initialisation. SetDataDir assigns through the same reference.
std::filesystem::path& DataDirRef() {
  static std::filesystem::path dir = paths::ShippedDataDir();
  return dir;
}

// PrefabHolder recognises its holder by this name among the root objects, so no other root should
// carry it.
const char* kPrefabHolder = "__prefabs";
const char* kLoadingHolder = "__loading";

std::string Join(const std::string& parentPath, const std::string& name) { return parentPath + "/" + name; }

// The entry `key` of an object node, or null (one look-up where contains() and [] take two).
const json* Member(const json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

void ReadTransform(GameObject* go, const json& node, LoadContext& ctx) {
  Transform& t = go->transform();
  if (const json* p = Member(node, "position")) Codec<Vector3>::Read(t.localPosition, *p, ctx);
  if (const json* r = Member(node, "rotation")) Codec<Quaternion>::Read(t.localRotation, *r, ctx);
  if (const json* s = Member(node, "scale")) {
    if (s->is_number()) t.localScale = Vector3(s->get<float>());
    else Codec<Vector3>::Read(t.localScale, *s, ctx);
  }
}

void ReadObjectProps(GameObject* go, const json& node, LoadContext& ctx) {
  auto str = [&](const char* key, std::string& out) {
    const json* value = Member(node, key);
    if (!value) return;
    ctx.field = key;
    Codec<std::string>::Read(out, *value, ctx);
  };
  str("name", go->name);
  if (!ctx.drawOnly) {
    std::string tag = go->tag();
    str("tag", tag);
    go->SetTag(tag);
  }
  if (const json* layer = Member(node, "layer")) {
    ctx.field = "layer";
    Codec<int>::Read(go->layer, *layer, ctx);
    if (go->layer < 0 || go->layer > 31) ctx.Fail("a layer is 0 to 31");
  }
  ctx.field = "transform";
  ReadTransform(go, node, ctx);
  if (const json* active = Member(node, "active")) {
    ctx.field = "active";
    bool a = true;
    Codec<bool>::Read(a, *active, ctx);
    go->SetActive(a);  // under the inactive holder: no creation steps yet
  }
  ctx.field.clear();
}

void ReadFields(Behaviour* c, const json& fields, LoadContext& ctx) {
  const TypeInfo& type = c->type();
  for (auto& [key, value] : fields.items()) {
    // The type entry has already served to choose the component and is not one of its fields.
    if (key == "type") continue;
    ctx.field = type.name + "." + key;
    const FieldEntry<Behaviour>* f = type.FindField(key);
    // The next line uses f unchecked and so relies on Fail not returning.
    if (!f) ctx.Fail("component " + type.name + " has no field '" + key + "'");
    f->read(*c, value, ctx);
  }
  ctx.field.clear();
}

void AddComponents(GameObject* go, const json& list, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.field = "components";
    ctx.Fail("expected a list of components");
  }
  for (const json& cj : list) {
    ctx.field = "components";
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      ctx.Fail("each component needs a \"type\", got " + cj.dump());
    std::string typeName = cj["type"].get<std::string>();
    // A draw-only copy keeps mesh renderers and the listed types. The others are dropped before
    // the registry is asked, so an unknown type name goes unnoticed in such a copy.
    if (ctx.drawOnly && typeName != "MeshRenderer" &&
        std::find(ctx.drawOnlyKeeps.begin(), ctx.drawOnlyKeeps.end(), typeName) == ctx.drawOnlyKeeps.end())
      continue;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) ctx.Fail("unknown component type '" + typeName + "'");
    if (!type->create) ctx.Fail("component type '" + typeName + "' cannot be created from a file");
    ReadFields(go->AddComponent(*type), cj, ctx);
  }
}

// Declared ahead because prefab instances and repeats build their contents through it while it
// calls them in turn.
GameObject* BuildNode(const json& node, Transform* parent, LoadContext& ctx);

void ApplyOverrides(GameObject* root, const json& overrides, LoadContext& ctx) {
  if (!overrides.is_object()) {
    ctx.field = "overrides";
    ctx.Fail("expected an object of path: values");
  }
  for (auto& [path, values] : overrides.items()) {
    // An empty path means the prefab's root itself.
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    ctx.field = "overrides";
    if (!t) ctx.Fail("no object '" + path + "' in the prefab");
    GameObject* go = t->gameObject();
    // A copy of the context makes errors name the overridden object and leaves the caller's
    // context untouched.
    LoadContext here = ctx;
    here.objectPath = ctx.objectPath + (path.empty() ? "" : "/" + path);
    here.self = go;
    if (!values.is_object()) here.Fail("expected an object of values");
    json props = json::object();
    for (auto& [key, v] : values.items()) {
      // A key that names a registered component type changes that component's fields, "components"
      // adds new ones, and the remaining keys are gathered as object properties to be applied in
      // one go at the end.
      if (const TypeInfo* type = TypeRegistry::Find(key)) {
        Behaviour* c = go->GetComponent(*type);
        here.field = key;
        // The component may have been left out because the copy is draw-only, so its override is
        // skipped instead of refused.
        if (!c && ctx.drawOnly) continue;
        if (!c) here.Fail("no component " + key + " to override");
        ReadFields(c, v, here);
      } else if (key == "components") {
        AddComponents(go, v, here);
      } else {
        props[key] = v;
      }
    }
    ReadObjectProps(go, props, here);
  }
}

// Counts builds (scenes, and prefab templates made outside one): within a build each file is
// looked up once, as a scene of thousands of placements would otherwise ask the file system
// four times for each.
unsigned gBuild = 0;

std::filesystem::path PrefabFile(const std::string& name) {
  static std::map<std::string, std::pair<unsigned, std::filesystem::path>> found;  // name -> (build, file)
  auto& [build, path] = found[name];
  if (build == gBuild && !path.empty()) return path;
  path = LocatePrefab(name);
  build = gBuild;
  return path;
}

// Whether every saved key of an "onlyWhen" holds its value; a malformed one is left to the build
// to report.
bool Holds(const json& when) {
  if (!when.is_object()) return false;
  for (auto& [key, value] : when.items())
    if (!value.is_number_integer() || Prefs::GetInt(key) != value.get<int>()) return false;
  return true;
}

ReadAhead* gReadAhead = nullptr;  // while a scene is built

struct Document {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  json doc;
  unsigned checkedIn = 0;  // the build that last compared it with the file
};

// The prefab files read so far. Kept to the end of the process and never taken apart: walking
// every document only to free it would hold up the exit.
std::map<std::filesystem::path, Document>& Documents() {
  static auto& read = *new std::map<std::filesystem::path, Document>;
  return read;
}

// Files read in an earlier build are only compared with the file again, not read ahead.
void Want(const std::string& name) {
  std::filesystem::path file = PrefabFile(name);
  if (!Documents().count(file)) gReadAhead->Want(file);
}

// Asks the read-ahead for the prefabs below "onlyWhen" entries that hold now.
void WantWhereHolding(const std::vector<ConditionalPrefab>& conditional) {
  for (const ConditionalPrefab& c : conditional)
    if (std::all_of(c.conditions.begin(), c.conditions.end(), [](const json* when) { return Holds(*when); }))
      Want(c.name);
}

// A site places the same prefab many times: each file is read once while it stays unchanged.
const json& PrefabDocument(const std::filesystem::path& file, LoadContext& ctx) {
  auto& read = Documents();
  auto it = read.find(file);
  if (it != read.end() && it->second.checkedIn == gBuild) return it->second.doc;
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  auto size = std::filesystem::file_size(file, ec);
  if (!ec && it != read.end() && it->second.written == written && it->second.size == size) {
    it->second.checkedIn = gBuild;
    return it->second.doc;
  }
  std::optional<PrefabRead> fresh = gReadAhead ? gReadAhead->Take(file) : std::nullopt;
  if (!fresh) fresh = ReadPrefabFile(file);
  if (!fresh->ok) ctx.Fail(fresh->error);
  if (gReadAhead) WantWhereHolding(fresh->conditional);
  Document& entry = read[file];
  entry = {fresh->written, fresh->size, std::move(fresh->doc), fresh->unknownState ? 0u : gBuild};
  return entry.doc;
}

// "part" takes one child of the prefab's root instead of the whole prefab: a level file keeps
// its start point with its site, while the scene lists the start points apart.
const json& PrefabObject(const json& doc, const json& node, LoadContext& pc) {
  // The caller must have checked that "object" exists, since indexing a const document by a
  // missing key is undefined. The result refers into the cached document, and the first child with
  // a matching name is taken.
  const json& object = doc["object"];
  if (!node.contains("part")) return object;
  pc.field = "part";
  if (!node["part"].is_string()) pc.Fail("\"part\" names a child of the prefab's root");
  const std::string part = node["part"].get<std::string>();
  if (object.contains("children") && object["children"].is_array())
    for (const json& child : object["children"])
      if (child.is_object() && child.contains("name") && child["name"] == part) {
        pc.field.clear();
        return child;
      }
  pc.Fail("the prefab's root has no child '" + part + "'");
}

// The object a prefab node builds from (its file's root, or the "part" of it). `pc`, a copy of
// the node's context `ctx`, is made the context of the prefab's file.
const json& PrefabNodeObject(const json& node, LoadContext& ctx, LoadContext& pc) {
  std::filesystem::path file = PrefabFile(node["prefab"].get<std::string>());
  const json& doc = PrefabDocument(file, ctx);
  pc.file = file.string();
  pc.objectPath.clear();
  if (!doc.contains("object")) pc.Fail("a prefab file holds one \"object\"");
  return PrefabObject(doc, node, pc);
}

GameObject* BuildPrefabInstance(const json& node, Transform* parent, LoadContext& ctx) {
  LoadContext pc = ctx;
  const json& object = PrefabNodeObject(node, ctx, pc);
  pc.fileRoot = nullptr;  // set to the prefab's root once it exists
  if (node.contains("drawOnly")) {
    // true, or the list of component types the copy keeps besides its meshes
    const json& d = node["drawOnly"];
    pc.field = "drawOnly";
    if (d.is_array()) {
      for (const json& type : d) {
        if (!type.is_string()) pc.Fail("\"drawOnly\" lists component type names");
        pc.drawOnlyKeeps.push_back(type.get<std::string>());
      }
      pc.drawOnly = true;
    } else if (d.is_boolean()) {
      pc.drawOnly = pc.drawOnly || d.get<bool>();
    } else {
      pc.Fail("\"drawOnly\" is true, false or a list of the component types it keeps");
    }
  }
  GameObject* go = BuildNode(object, parent, pc);
  // The instance's own values win over the prefab's.
  LoadContext here = ctx;
  here.self = go;
  here.objectPath = Join(ctx.objectPath, go->name);
  here.drawOnly = pc.drawOnly;
  here.drawOnlyKeeps = pc.drawOnlyKeeps;
  ReadObjectProps(go, node, here);
  if (node.contains("components")) AddComponents(go, node["components"], here);
  if (node.contains("overrides")) ApplyOverrides(go, node["overrides"], here);
  if (node.contains("children")) {
    if (!node["children"].is_array()) here.Fail("\"children\" is a list");
    for (const json& child : node["children"]) BuildNode(child, &go->transform(), here);
  }
  return go;
}

// A lone number counts as a list of one, and an empty list is refused. With a fallback that is not
// empty, callers can index the result or take a remainder by its size without a check.
std::vector<float> ReadNumbers(const json& j, LoadContext& ctx, std::vector<float> fallback) {
  if (j.is_null()) return fallback;
  if (j.is_number()) return {j.get<float>()};
  if (!j.is_array() || j.empty()) ctx.Fail("expected a number or a list of numbers");
  std::vector<float> out;
  for (const json& v : j) {
    if (!v.is_number()) ctx.Fail("expected a number or a list of numbers");
    out.push_back(v.get<float>());
  }
  return out;
}

// A repeat never makes more copies than this: a typo in a count must not build a million objects.
constexpr double kMostCopies = 10000;

float ReadNumber(const json& r, const char* key, float fallback, LoadContext& ctx) {
  const std::string field = ctx.field;
  // Extends the field name for error messages, as in "repeat.from", and puts the old one back
  // after a successful read.
  ctx.field += std::string(".") + key;
  std::vector<float> v = ReadNumbers(r.value(key, json()), ctx, {fallback});
  if (v.size() != 1) ctx.Fail("expected one number");
  ctx.field = field;
  return v[0];
}

// Copies along a route: on every leg from one point to the next, at each fraction of "at" of the
// leg, once for each offset of "sides" to its right (negative: to its left).
std::vector<Vector3> PlacesAlong(const json& r, LoadContext& ctx) {
  if (!r["along"].is_array() || r["along"].size() < 2) ctx.Fail("\"along\" lists at least two points");
  std::vector<Vector3> points;
  for (const json& p : r["along"]) points.push_back(ReadVector(p, ctx, 3, 3, 0));
  std::vector<float> at = ReadNumbers(r.value("at", json()), ctx, {0.5f});
  std::vector<float> sides = ReadNumbers(r.value("sides", json()), ctx, {0.0f});
  std::vector<Vector3> places;
  // A leg from (0, 0, 0) to (0, 0, 10) with "at" 0.5 and "sides" 2 has its right along +x and
  // gives (2, 0, 5). Each leg yields one place per pair of fraction and offset; listing both 0 and
  // 1 in "at" puts two sets at each inner point.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vector3 leg = points[i + 1] - points[i];
    Vector3 flat(leg.x, 0, leg.z);
    // A vertical leg has no level direction, so its right is zero and the side offsets have no
    // effect; normalising a zero vector would give invalid numbers.
    Vector3 right = glm::length(flat) > 0 ? glm::normalize(Vector3(flat.z, 0, -flat.x)) : Vector3(0);
    for (float t : at)
      for (float side : sides) places.push_back(points[i] + leg * t + right * side);
  }
  return places;
}

// Copies on a ring round "circle", the first at "from" degrees (0: straight ahead, +z; 90: +x);
// a list of radii is taken in turn so a ring of trees need not look drawn with compasses.
std::vector<Vector3> PlacesOnCircle(const json& r, LoadContext& ctx) {
  Vector3 center = ReadVector(r["circle"], ctx, 3, 3, 0);
  if (!r.contains("count") || !r["count"].is_number_integer() || r["count"].get<int>() < 1)
    ctx.Fail("a circle needs a \"count\" of at least 1");
  const int count = r["count"].get<int>();
  if (count > kMostCopies) ctx.Fail("a repeat makes at most 10000 copies");
  std::vector<float> radii = ReadNumbers(r.value("radius", json()), ctx, {1.0f});
  const float from = ReadNumber(r, "from", 0.0f, ctx);
  std::vector<Vector3> places;
  for (int k = 0; k < count; ++k) {
    // A count of 4 from 0 degrees gives 0, 90, 180 and 270: the places lie at +z, +x, -z and -x.
    // Sine goes to x and cosine to z because the angle is measured from +z.
    float a = glm::radians(from + 360.0f * k / count);
    // Radii of 5 and 6 with four copies give 5, 6, 5, 6.
    float radius = radii[k % radii.size()];
    places.push_back(center + Vector3(std::sin(a), 0, std::cos(a)) * radius);
  }
  return places;
}

std::vector<Vector3> PlacesInGrid(const json& r, LoadContext& ctx) {
  Vector3 count = ReadVector(r["count"], ctx, 1, 3, 1);
  // Multiplied as doubles and checked before any place is made, so a huge count is refused without
  // using memory for it.
  if (double(count.x) * count.y * count.z > kMostCopies) ctx.Fail("a repeat makes at most 10000 copies");
  Vector3 spacing = r.contains("spacing") ? ReadVector(r["spacing"], ctx, 1, 3, 0) : Vector3(1);
  float stagger = ReadNumber(r, "stagger", 0.0f, ctx);  // shift of every other row along x, in units of spacing.x
  std::vector<Vector3> places;
  // Fractions in a count are cut off, so 2.5 gives two copies, and a count below 1 on an axis
  // gives none.
  for (int y = 0; y < static_cast<int>(count.y); ++y)
    for (int z = 0; z < static_cast<int>(count.z); ++z)
      for (int x = 0; x < static_cast<int>(count.x); ++x) {
        // Odd steps in y are shifted, as in brickwork: with spacing.x of 2 and a stagger of 0.5,
        // every second course starts at x = 1.
        float shift = (y % 2) ? stagger * spacing.x : 0;
        places.emplace_back(x * spacing.x + shift, y * spacing.y, z * spacing.z);
      }
  return places;
}

GameObject* BuildRepeat(const json& node, Transform* parent, LoadContext& ctx) {
  const json& r = node["repeat"];
  LoadContext here = ctx;
  here.field = "repeat";
  std::string name = node.value("name", std::string("Repeat"));
  here.objectPath = Join(ctx.objectPath, name);
  if (!r.is_object() || !(r.contains("count") || r.contains("along") || r.contains("circle")))
    here.Fail("expected a grid {\"count\": [x, y, z], \"spacing\": [x, y, z]}, a route {\"along\": [points], "
              "\"at\": [fractions], \"sides\": [offsets]} or a ring {\"circle\": [x, y, z], \"radius\": r, \"count\": n}");
  std::vector<Vector3> places = r.contains("along")    ? PlacesAlong(r, here)
                                : r.contains("circle") ? PlacesOnCircle(r, here)
                                                       : PlacesInGrid(r, here);
  GameObject* holder = Engine::Get().CreateObject(name, parent);
  if (node.contains("tag")) ReadObjectProps(holder, json{{"tag", node["tag"]}}, here);
  ReadTransform(holder, node, here);
  json item = node;
  for (const char* k : {"repeat", "position", "rotation", "scale", "name", "children", "onlyWhen"}) item.erase(k);
  for (size_t n = 0; n < places.size(); ++n) {
    json one = item;
    one["position"] = {places[n].x, places[n].y, places[n].z};
    one["name"] = name + " (" + std::to_string(n) + ")";
    BuildNode(one, &holder->transform(), here);
  }
  return holder;
}

// "onlyWhen": {"Key": 3, ...} builds an object's contents only while every saved key holds its
// value; otherwise the object stands empty and inactive in its place, so lists of its siblings
// keep their order.
bool BuildsHere(const json& node, const LoadContext& ctx) {
  if (!node.contains("onlyWhen")) return true;
  LoadContext here = ctx;
  here.objectPath = Join(ctx.objectPath, node.value("name", node.value("prefab", std::string())));
  here.field = "onlyWhen";
  const json& when = node["onlyWhen"];
  const bool wellFormed = when.is_object() && !when.empty() &&
                          std::all_of(when.begin(), when.end(), [](const json& v) { return v.is_number_integer(); });
  if (!wellFormed) here.Fail("expected an object of saved keys and the whole numbers they hold");
  return Holds(when);
}

GameObject* BuildLeftOut(const json& node, Transform* parent, LoadContext& ctx) {
  std::string name = node.value("name", std::string());
  if (name.empty() && node.contains("prefab")) {
    if (!node["prefab"].is_string()) ctx.Fail("\"prefab\" names a prefab file");
    LoadContext pc = ctx;
    name = PrefabNodeObject(node, ctx, pc).value("name", std::string());
  }
  GameObject* go = Engine::Get().CreateObject(name.empty() ? "GameObject" : name, parent);
  go->SetActive(false);
  ctx.leftOut->insert(go);
  return go;
}

GameObject* BuildNode(const json& node, Transform* parent, LoadContext& ctx) {
  if (!node.is_object()) ctx.Fail("expected an object, got " + node.dump().substr(0, 80));
  const json* nameEntry = Member(node, "name");
  if (nameEntry && !nameEntry->is_string()) ctx.Fail("\"name\" is a text");
  if (!BuildsHere(node, ctx)) return BuildLeftOut(node, parent, ctx);
  if (node.contains("repeat")) return BuildRepeat(node, parent, ctx);
  if (const json* prefab = Member(node, "prefab")) {
    if (!prefab->is_string()) ctx.Fail("\"prefab\" names a prefab file");
    return BuildPrefabInstance(node, parent, ctx);
  }
  std::string name = "GameObject";
  if (nameEntry) name = nameEntry->get<std::string>();
  GameObject* go = Engine::Get().CreateObject(name, parent);
  LoadContext here = ctx;
  here.self = go;
  here.objectPath = Join(ctx.objectPath, name);
  if (!here.fileRoot) here.fileRoot = go;
  static constexpr std::string_view kKnown[] = {"name",     "tag",   "layer",      "active",   "position",
                                                "rotation", "scale", "components", "children", "onlyWhen"};
  for (const auto& [key, v] : node.get_ref<const json::object_t&>())
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
      here.Fail("unknown entry '" + key + "'");
  ReadObjectProps(go, node, here);
  if (const json* components = Member(node, "components")) AddComponents(go, *components, here);
  if (const json* children = Member(node, "children")) {
    if (!children->is_array()) here.Fail("\"children\" is a list");
    for (const json& child : *children) BuildNode(child, &go->transform(), here);
  }
  return go;
}

// While a scene is being built its templates go under its own holder, so they belong to it.
GameObject* gBuildingTemplates = nullptr;

// During a scene build this is the scene's own template holder. Otherwise an existing root is
// reused, or an inactive one made, so templates below it do not become active in the game.
GameObject* PrefabHolder() {
  if (gBuildingTemplates) return gBuildingTemplates;
  for (GameObject* root : Engine::Get().rootObjects())
    if (root->name == kPrefabHolder) return root;
  GameObject* holder = Engine::Get().CreateObject(kPrefabHolder);
  holder->SetActive(false);
  return holder;
}

// Weak pointers keep the cache from holding a template alive after the scene that owns it is gone.
std::map<std::string, std::weak_ptr<GameObject>>& TemplateCache() {
  static std::map<std::string, std::weak_ptr<GameObject>> cache;
  return cache;
}

}  // namespace

void SceneLoader::SetDataDir(const std::filesystem::path& dir) { DataDirRef() = dir; }
const std::filesystem::path& SceneLoader::DataDir() { return DataDirRef(); }

// The error pointer may be null, but out may not. On failure *out is left as it was, since parsing
// throws before the assignment.
bool SceneLoader::ReadJsonFile(const std::filesystem::path& file, json* out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return false;
  }
  // Parsing from memory is several times faster than from the stream.
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    *out = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {  // bad syntax, or a number too large for a double
    if (error) *error = file.string() + ": not valid JSON: " + e.what();
    return false;
  }
  return true;
}

GameObject* SceneLoader::PrefabTemplate(const std::string& name, std::string* error) {
  // A scene build in progress has its own number already; raising it here would make the files be
  // checked again for each template.
  if (!gBuildingTemplates) ++gBuild;
  auto& cache = TemplateCache();
  if (auto it = cache.find(name); it != cache.end())
    if (auto live = it->second.lock(); live && !live->destroyed()) return live.get();
  LoadContext ctx;
  ctx.file = "prefab:" + name;
  ctx.prefabTemplate = [](const std::string& n) { return PrefabTemplate(n); };
  GameObject* holder = PrefabHolder();
  try {
    // Builds the template as if a file had placed the prefab with no values of its own.
    GameObject* go = BuildPrefabInstance(json{{"prefab", name}}, &holder->transform(), ctx);
    ctx.RunDeferred();
    // Stored after the deferred work has succeeded, so a refused prefab is not cached and the next
    // request tries again.
    cache[name] = SharedOf(go);
    return go;
  } catch (const LoadError& e) {
    ctx.deferred->clear();  // its entries point back at it
    if (error) *error = e.what();
    spdlog::error("prefab refused: {}", e.what());
    return nullptr;
  }
}

GameObject* SceneLoader::BuildInactive(const json& doc, const std::string& label, std::string* error) {
  ++gBuild;
  Engine& engine = Engine::Get();
  GameObject* holder = engine.CreateObject(kLoadingHolder);
  holder->SetActive(false);
  TemplateCache().clear();
  gBuildingTemplates = engine.CreateObject(kPrefabHolder, &holder->transform());
  gBuildingTemplates->SetActive(false);
  struct Reset {
    ~Reset() { gBuildingTemplates = nullptr; }
  } reset;
  LoadContext ctx;
  ctx.file = label;
  ctx.sceneRoot = holder;
  bool templateFailed = false;
  std::string templateError;
  ctx.prefabTemplate = [&](const std::string& n) {
    std::string e;
    GameObject* t = PrefabTemplate(n, &e);
    if (!t) {
      templateFailed = true;
      templateError = e;
    }
    return t;
  };
  // Three threads keep ahead of the builder; more find nothing left to do.
  const unsigned cores = std::thread::hardware_concurrency();
  std::optional<ReadAhead> readAhead;
  if (cores > 1) readAhead.emplace(std::min(3u, cores - 1));
  gReadAhead = readAhead ? &*readAhead : nullptr;
  struct StopReadingAhead {
    ~StopReadingAhead() { gReadAhead = nullptr; }
  } stopReadingAhead;
  try {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      ctx.Fail("a scene file holds a list \"objects\"");
    if (gReadAhead) {
      std::vector<const json*> conditions;
      std::vector<std::string> wanted;
      std::vector<ConditionalPrefab> conditional;
      FindPrefabs(doc["objects"], conditions, wanted, conditional);
      for (const std::string& name : wanted) Want(name);
      WantWhereHolding(conditional);
    }
    for (const json& node : doc["objects"]) {
      LoadContext top = ctx;
      top.fileRoot = nullptr;
      BuildNode(node, &holder->transform(), top);
    }
    ctx.RunDeferred();
    return holder;
  } catch (const LoadError& e) {
    ctx.deferred->clear();  // its entries point back at it
    if (error) *error = templateFailed ? templateError : e.what();
    engine.DestroyImmediate(holder);
    return nullptr;
  }
}

void SceneLoader::Wake(GameObject* holder) {
  // Detach every root first so each one's creation step can already find the others.
  std::vector<std::pair<GameObject*, bool>> roots;
  // Walks a copy of the child list, because SetParent changes the real one.
  for (Transform* t : std::vector<Transform*>(holder->transform().children())) {
    GameObject* go = t->gameObject();
    // The flag is noted before the object is switched off; otherwise leaving the inactive holder
    // would activate it at once. The template holder is among these children: it was inactive,
    // stays so, and is later found by PrefabHolder as a root.
    roots.emplace_back(go, go->activeSelf());
    go->SetActive(false);
    t->SetParent(nullptr, false);
  }
  // The holder is empty by now, so destroying it takes no scene object with it.
  Engine::Get().DestroyImmediate(holder);
  for (auto& [go, active] : roots) go->SetActive(active);
}

// The scene is built completely before anything wakes, so a refused document activates none of its
// objects.
bool SceneLoader::Load(const json& doc, const std::string& label, std::string* error) {
  GameObject* holder = BuildInactive(doc, label, error);
  if (!holder) return false;
  Wake(holder);
  return true;
}

bool SceneLoader::LoadFile(const std::filesystem::path& file, std::string* error) {
  json doc;
  if (!ReadJsonFile(file, &doc, error)) return false;
  // The path serves as the label that error messages give for this scene.
  return Load(doc, file.string(), error);
}

}  // namespace gw
