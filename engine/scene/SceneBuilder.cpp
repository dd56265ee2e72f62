/*
 * Turns scene JSON into objects in two passes. Build first counts what the scene expands to, then
 * BuildObject walks the tree, passing prefab entries to BuildPrefabInstance, which calls back into
 * it with a new id scope. The walk makes objects and components but only queues component fields
 * and overrides in pending_. ReadPendingFields reads them afterwards, when the ids and children
 * that references name are in place. Queued entries point into the JSON documents, so document_
 * and prefabs_ must keep those alive until then. Problems gather in errors_, and most faults skip
 * just the part they concern.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codecs.h"
#include "engine/scene/JsonDocumentCache.h"

namespace uf {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Bounds the recursion. A child and the step into a prefab each add one level; top-level objects
// are at 0, so level 64 is still built and 65 is refused.
constexpr int kMaxDepth = 64;

// Escapes a key for use in a JSON pointer, where a slash separates steps: "a/b~c" becomes
// "a~1b~0c".
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

// Reads fields of one file: errors carry the file and the JSON pointer, references resolve
// against the file's ids.
class SceneReadContext final : public ReadContext {
public:
    SceneReadContext(const SceneBuilder::FileScope& scope, const std::string& base, std::vector<std::string>& errors)
        : scope_(scope), base_(base), errors_(errors) {}

    void Error(const std::string& reason) override {
        errors_.push_back(scope_.file + ":" + base_ + Pointer() + ": " + reason);
    }

    // Splits the text, finds the object by id, walks to a child if a path follows, then picks the
    // object or component wanted. With "@door/Hinge:Light" the head is "door/Hinge", the id
    // "door", the child path "Hinge" and the type "Light". `out` stays null unless every step
    // succeeds, and each failure records one error.
    bool ResolveRef(const std::string& ref, const TypeInfo& declared, Object*& out) override {
        out = nullptr;
        if (ref.size() < 2 || ref[0] != '@' || ref[1] == '@') {
            Error("expected a reference \"@id\", \"@id/Child\" or \"@id:Type\", got \"" + ref + "\"");
            return false;
        }
        const std::size_t colon = ref.find(':');
        // The head starts at position 1, after the "@", so its length up to the colon is colon -
        // 1.
        const std::string head = ref.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
        const std::string typeName = colon == std::string::npos ? "" : ref.substr(colon + 1);
        const std::size_t slash = head.find('/');
        const std::string id = head.substr(0, slash);
        auto it = scope_.ids.find(id);
        if (it == scope_.ids.end()) {
            Error("dangling reference \"" + ref + "\": no object has id \"" + id + "\"");
            return false;
        }
        GameObject* go = it->second;
        if (slash != std::string::npos) {
            Transform* t = go->transform()->Find(head.substr(slash + 1));
            if (!t) {
                Error("dangling reference \"" + ref + "\": no child \"" + head.substr(slash + 1) + "\" under @" + id);
                return false;
            }
            go = t->gameObject();
        }
        // Without an explicit type the field's declared type decides what is looked up on the
        // object.
        const TypeInfo* wanted = &declared;
        if (!typeName.empty()) {
            wanted = TypeRegistry::Instance().Find(typeName);
            if (!wanted) {
                Error("unknown type \"" + typeName + "\" in reference \"" + ref + "\"");
                return false;
            }
        }
        Object* result = nullptr;
        // The order matters: a field declared as plain Object takes the game object itself, and
        // transforms come from transform() rather than from a component search. A more specific
        // transform type matches only if the object's transform really is of that type.
        if (wanted == &Object::StaticType() || wanted->IsGameObject()) result = go;
        else if (wanted->IsTransform() && go->transform()->GetTypeInfo().IsA(*wanted)) result = go->transform();
        else if (wanted->IsComponent()) result = go->GetComponent(*wanted);
        if (!result) {
            Error("dangling reference \"" + ref + "\": " + Engine::PathOf(go) + " has no " + wanted->name);
            return false;
        }
        // An explicit type may name something the field cannot hold, so what was found is still
        // checked against the declared type.
        if (!result->GetTypeInfo().IsA(declared)) {
            Error("reference \"" + ref + "\" is a " + result->GetTypeInfo().name + ", not a " + declared.name);
            return false;
        }
        out = result;
        return true;
    }

private:
    const SceneBuilder::FileScope& scope_;
    const std::string& base_;  // the caller's, alive while the fields are read
    std::vector<std::string>& errors_;
};

// A short quote of a scalar for an error message.
std::string Excerpt(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Reads one of an object's own vector keys with the field codec of its type, so it is held to
// the same rules (three finite numbers in float range) as the Transform fields it sets.
template <class T>
bool ReadObjectValue(const json& value, T& out, const SceneBuilder::FileScope& scope, const std::string& pointer,
                     std::vector<std::string>& errors) {
    // The codec reports only through the error list, so a longer list means failure. `out` is then
    // left as it was, and the caller skips setting the transform.
    const std::size_t before = errors.size();
    SceneReadContext ctx(scope, pointer, errors);
    T read{};
    CodecFor<T>().Read(value, &read, ctx);
    if (errors.size() != before) return false;
    out = read;
    return true;
}

// ApplyObjectKeys reports any key not listed here. "components", "children", "prefab" and "set"
// are listed although it does nothing with them, since the build functions read them; a new key
// must be added here too.
const std::vector<std::string> kObjectKeys = {"id",       "name",     "tag",      "layer", "active",
                                              "static",   "position", "rotation", "scale", "components",
                                              "children", "prefab",   "set"};

}  // namespace

void SceneBuilder::Error(const std::string& file, const std::string& pointer, const std::string& reason) {
    errors_.push_back(file + ":" + pointer + ": " + reason);
}

// Faults that leave nothing to walk return at once; others, such as an unknown key or a wrong
// format number, are recorded and building goes on to find more. Errors and queued fields are not
// cleared at the start, so use a new builder for each scene.
std::vector<std::string> SceneBuilder::Build(const std::string& path) {
    std::string readError;
    document_ = JsonDocumentCache::Instance().Read(path, readError);
    if (!document_) return {path + ":: " + readError};
    const json* doc = document_.get();
    if (!doc->is_object()) return {path + ":: expected a JSON object with \"format\" and \"objects\""};
    for (const auto& [key, value] : doc->items())
        if (key != "format" && key != "objects") Error(path, "/" + Escape(key), "unknown key \"" + key + "\"");
    // The presence test must come first: on a const document, operator[] requires the key to
    // exist.
    if (!doc->contains("format") || (*doc)["format"] != 1) Error(path, "/format", "expected \"format\": 1");
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Error(path, "/objects", "expected \"objects\": an array of objects");
        return errors_;
    }
    const json& objects = (*doc)["objects"];
    // CountPrefab uses the stack to end cycles, so it starts with the scene itself. Counting comes
    // before the first object is made, which means an oversized scene is refused with nothing
    // staged. The stack is then emptied, because the building pass tracks its own chain of
    // prefabs.
    prefabStack_ = {path};
    if (CountObjects(objects, path, 0) > kMaxObjects) {
        Error(path, "/objects",
              "the scene expands to more than " + std::to_string(kMaxObjects) + " objects (prefab instances included)");
        return errors_;
    }
    prefabStack_.clear();
    // Shared, because queued fields still need the ids after the walk has left the file.
    auto scope = std::make_shared<FileScope>();
    scope->file = path;
    for (std::size_t i = 0; i < objects.size(); ++i)
        BuildObject(objects[i], "/objects/" + std::to_string(i), scope, nullptr, 0);
    ReadPendingFields();
    // One faulty prefab used many times reports its faults once.
    std::vector<std::string> unique;
    // Errors inside a prefab carry the prefab's own file and pointer, so each instance yields
    // identical text. The search keeps the first occurrence and the order in which the faults were
    // found.
    for (const std::string& e : errors_)
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    return unique;
}

GameObject* SceneBuilder::BuildObject(const json& j, const std::string& pointer,
                                      const std::shared_ptr<FileScope>& scope, GameObject* parent, int depth) {
    if (!j.is_object()) {
        Error(scope->file, pointer, "expected an object, got " + JsonKindName(j));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Error(scope->file, pointer, "objects are nested too deeply");
        return nullptr;
    }
    if (j.contains("prefab")) return BuildPrefabInstance(j, pointer, scope, parent, depth);
    // The transform's type has to be known when the object is created, so the component list is
    // searched ahead of time. If several transform types are listed, the last one wins.
    // BuildComponents later meets the same entry and queues its fields.
    const TypeInfo* transformType = nullptr;
    if (j.contains("components") && j["components"].is_array())
        for (const json& c : j["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string())
                if (const TypeInfo* t = TypeRegistry::Instance().Find(c["type"].get<std::string>());
                    t && t->IsTransform())
                    transformType = t;
    GameObject* go = engine_.CreateObject("GameObject", nullptr, transformType);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    if (j.contains("set")) Error(scope->file, pointer + "/set", "\"set\" is only for prefab instances");
    ApplyObjectKeys(go, j, pointer, scope, false);
    if (j.contains("components")) BuildComponents(go, j["components"], pointer + "/components", scope);
    if (j.contains("children")) BuildChildren(go, j["children"], pointer + "/children", scope, depth);
    return go;
}

// Builds the prefab's single object first, then lays the instance's own keys over it. Those keys
// use the scope of the file that places the instance: an "id" given there can be referenced from
// that file, while ids inside the prefab stay private to it. Null is returned if the prefab cannot
// be used, after an error.
GameObject* SceneBuilder::BuildPrefabInstance(const json& j, const std::string& pointer,
                                              const std::shared_ptr<FileScope>& scope, GameObject* parent, int depth) {
    if (!j["prefab"].is_string()) {
        Error(scope->file, pointer + "/prefab", "expected the path of a prefab file");
        return nullptr;
    }
    // The path is relative to the file that names the prefab, which may itself be a prefab.
    // Normalizing makes "fx/../fx/a.json" and "fx/a.json" the same key for the cycle check and the
    // caches.
    const std::string prefabPath =
        (fs::path(scope->file).parent_path() / j["prefab"].get<std::string>()).lexically_normal().string();
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabPath) != prefabStack_.end()) {
        Error(scope->file, pointer + "/prefab", "prefab \"" + prefabPath + "\" includes itself");
        return nullptr;
    }
    const json* prefab = LoadPrefab(prefabPath, scope->file + ":" + pointer + "/prefab");
    if (!prefab) return nullptr;
    // A new scope for every instance lets the same prefab be placed many times without its ids
    // clashing.
    auto prefabScope = std::make_shared<FileScope>();
    prefabScope->file = prefabPath;
    // The stack holds only the prefabs being opened right now. Two instances side by side are
    // therefore fine, and only a prefab nested in itself is refused. It is popped before the
    // instance's own children are built, as these belong to the outer file.
    prefabStack_.push_back(prefabPath);
    GameObject* root = BuildObject((*prefab)["objects"][0], "/objects/0", prefabScope, parent, depth + 1);
    prefabStack_.pop_back();
    if (!root) return nullptr;
    ApplyObjectKeys(root, j, pointer, scope, true);
    if (j.contains("components")) BuildComponents(root, j["components"], pointer + "/components", scope);
    if (j.contains("children")) BuildChildren(root, j["children"], pointer + "/children", scope, depth);
    // Overrides come last, so their paths can also reach children and components the instance
    // added. They are queued behind the prefab's own fields and read after them, which is why
    // their values win; with nested prefabs the outermost override wins likewise.
    if (j.contains("set")) RecordOverrides(root, j["set"], pointer + "/set", scope);
    return root;
}

std::size_t SceneBuilder::CountObjects(const json& j, const std::string& file, int depth) {
    // Sums stop at kMaxObjects + 1, that is 500001, enough to show that the limit is passed. As
    // both operands are capped, the addition cannot overflow.
    const auto add = [](std::size_t a, std::size_t b) { return std::min(a + b, kMaxObjects + 1); };
    if (j.is_array()) {
        std::size_t total = 0;
        for (const json& item : j) total = add(total, CountObjects(item, file, depth));
        return total;
    }
    if (!j.is_object() || depth > kMaxDepth) return 0;
    std::size_t total = 1;
    // An instance counts as its prefab's objects in place of the initial 1, because the prefab's
    // root is the instance. A prefab of three objects, placed with one extra child, gives 3 + 1 =
    // 4.
    if (auto prefab = j.find("prefab"); prefab != j.end() && prefab->is_string())
        total = CountPrefab((fs::path(file).parent_path() / prefab->get<std::string>()).lexically_normal().string(),
                            depth + 1);
    if (auto children = j.find("children"); children != j.end() && children->is_array())
        for (const json& child : *children) total = add(total, CountObjects(child, file, depth + 1));
    return total;
}

// Remembers the total of each readable prefab, so nesting does not multiply the work: in a chain
// of 20 prefabs that each hold two copies of the next, each is counted once, though together they
// expand to about a million objects. A prefab already on the stack adds nothing, which ends a
// cycle.
std::size_t SceneBuilder::CountPrefab(const std::string& path, int depth) {
    if (auto known = prefabCounts_.find(path); known != prefabCounts_.end()) return known->second;
    if (std::find(prefabStack_.begin(), prefabStack_.end(), path) != prefabStack_.end()) return 0;
    std::string problem;
    const json* prefab = ReadPrefab(path, problem);
    if (!prefab) return 0;
    prefabStack_.push_back(path);
    const std::size_t count = CountObjects((*prefab)["objects"], path, depth);
    prefabStack_.pop_back();
    return prefabCounts_[path] = count;
}

// `problem` must be empty on entry, since it alone decides the result. A failed read is cached as
// a null document with its reason, so later uses give the same message without reading the file
// again.
const json* SceneBuilder::ReadPrefab(const std::string& path, std::string& problem) {
    auto it = prefabs_.find(path);
    if (it == prefabs_.end()) {
        std::string readError;
        auto doc = JsonDocumentCache::Instance().Read(path, readError);
        if (!doc) prefabErrors_[path] = readError;
        it = prefabs_.emplace(path, std::move(doc)).first;
    }
    const json* doc = it->second.get();
    if (!doc) problem = prefabErrors_[path];
    else if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array() ||
             (*doc)["objects"].size() != 1)
        problem = "a prefab file holds exactly one object in \"objects\"";
    else if (!doc->contains("format") || (*doc)["format"] != 1) problem = "expected \"format\": 1";
    return problem.empty() ? doc : nullptr;
}

const json* SceneBuilder::LoadPrefab(const std::string& path, const std::string& where) {
    std::string problem;
    const json* prefab = ReadPrefab(path, problem);
    if (prefab) return prefab;
    // The reason is told once; every further use just names the file.
    const bool first = prefabReported_.insert(path).second;
    // `where` already holds file and pointer, so the text is added directly rather than through
    // Error.
    errors_.push_back(where + ": unreadable prefab \"" + path + "\"" + (first ? ": " + problem : ""));
    return nullptr;
}

// Touches only what the JSON mentions, so on a prefab instance the values set by the prefab remain
// for all other keys. A bad value is reported and skipped, and the remaining keys still apply.
void SceneBuilder::ApplyObjectKeys(GameObject* go, const json& j, const std::string& pointer,
                                   const std::shared_ptr<FileScope>& scope, bool /*keepUnset*/) {
    const ProjectSettings& project = ProjectSettings::Current();
    auto bad = [&](const std::string& key, const std::string& reason) {
        Error(scope->file, pointer + "/" + Escape(key), reason);
    };
    for (const auto& [key, value] : j.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            bad(key, "unknown object key \"" + key + "\"");
        } else if (key == "id") {
            // emplace does not overwrite: on a duplicate the first object keeps the id.
            if (!value.is_string() || value.get<std::string>().empty()) bad(key, "expected a non-empty string id");
            else if (!scope->ids.emplace(value.get<std::string>(), go).second)
                bad(key, "duplicate id \"" + value.get<std::string>() + "\"");
        } else if (key == "name") {
            if (!value.is_string()) bad(key, "expected a string");
            else go->name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string()) bad(key, "expected a tag name");
            else if (!project.HasTag(value.get<std::string>()))
                bad(key, "unknown tag \"" + value.get<std::string>() + "\"");
            else go->tag = value.get<std::string>();
        } else if (key == "layer") {
            // The range is checked in 64 bits before narrowing to int, so a huge number cannot
            // wrap into a valid layer. A number written as 3.0 is not an integer in the JSON and
            // ends up as an unknown layer.
            if (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 31)
                go->layer = value.get<int>();
            else if (value.is_string() && project.LayerIndex(value.get<std::string>()) >= 0)
                go->layer = project.LayerIndex(value.get<std::string>());
            else if (value.is_structured()) bad(key, "expected a layer name or number, got " + JsonKindName(value));
            else bad(key, "unknown layer " + Excerpt(value));
        } else if (key == "active" || key == "static") {
            if (!value.is_boolean()) bad(key, "expected a bool");
            else if (key == "active") go->SetActive(value.get<bool>());
            else go->isStatic = value.get<bool>();
        } else if (key == "position" || key == "scale") {
            glm::vec3 v;
            if (!ReadObjectValue(value, v, *scope, pointer + "/" + key, errors_)) continue;
            if (key == "position") go->transform()->SetLocalPosition(v);
            else go->transform()->SetLocalScale(v);
        } else if (key == "rotation") {
            glm::quat q;
            if (ReadObjectValue(value, q, *scope, pointer + "/" + key, errors_)) go->transform()->SetLocalRotation(q);
        }
    }
}

// Adds the listed components and queues their fields; a faulty entry is skipped while the rest are
// still built. Only "type" and "enabled" are used at once.
void SceneBuilder::BuildComponents(GameObject* go, const json& list, const std::string& pointer,
                                   const std::shared_ptr<FileScope>& scope) {
    if (!list.is_array()) return Error(scope->file, pointer, "expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = pointer + "/" + std::to_string(i);
        const json& entry = list[i];
        if (!entry.is_object()) {
            Error(scope->file, at, "expected a component object");
            continue;
        }
        if (!entry.contains("type") || !entry["type"].is_string()) {
            Error(scope->file, at + "/type", "a component needs \"type\": a type name");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->IsComponent()) {
            Error(scope->file, at + "/type", "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* component = nullptr;
        // The object already has its transform, so such an entry adds nothing and only supplies
        // fields. A base type is accepted for a derived transform, but not the reverse: an
        // instance cannot change the transform type its prefab chose.
        if (type->IsTransform()) {
            if (!go->transform()->GetTypeInfo().IsA(*type)) {
                Error(scope->file, at + "/type", "this object's transform is not a " + typeName);
                continue;
            }
            component = go->transform();
        } else if (!type->create) {
            Error(scope->file, at + "/type", "\"" + typeName + "\" cannot be placed on an object");
            continue;
        } else {
            component = go->AddComponent(*type);
        }
        if (entry.contains("enabled")) {
            // Only a Behaviour has an enabled switch; for other components the key is an error,
            // yet their fields are still queued below.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!entry["enabled"].is_boolean()) Error(scope->file, at + "/enabled", "expected a bool");
            else if (!behaviour) Error(scope->file, at + "/enabled", typeName + " cannot be switched off");
            else behaviour->SetEnabled(entry["enabled"].get<bool>());
        }
        // The entry is kept by address, not copied. The empty last member marks it as a whole
        // object of fields rather than an override.
        pending_.push_back({scope, at, component, type, &entry, ""});
    }
}

// Children share their parent's scope, so ids must be unique across the whole file, not just among
// siblings.
void SceneBuilder::BuildChildren(GameObject* go, const json& list, const std::string& pointer,
                                 const std::shared_ptr<FileScope>& scope, int depth) {
    if (!list.is_array()) return Error(scope->file, pointer, "expected an array of objects");
    for (std::size_t i = 0; i < list.size(); ++i)
        BuildObject(list[i], pointer + "/" + std::to_string(i), scope, go, depth + 1);
}

// Splits each key and queues one value for one field. "Arm/Hand:Light.color" gives the path
// "Arm/Hand", the type "Light" and the field "color"; ":Light.color" has an empty path and means
// the prefab's root.
void SceneBuilder::RecordOverrides(GameObject* root, const json& set, const std::string& pointer,
                                   const std::shared_ptr<FileScope>& scope) {
    if (!set.is_object()) return Error(scope->file, pointer, "expected an object of \"Child/Path:Type.field\": value");
    for (const auto& [key, value] : set.items()) {
        const std::string at = pointer + "/" + Escape(key);
        // Taking the last colon and the first dot after it lets child names contain both
        // characters.
        const std::size_t colon = key.rfind(':');
        const std::size_t dot = colon == std::string::npos ? std::string::npos : key.find('.', colon);
        if (colon == std::string::npos || dot == std::string::npos) {
            Error(scope->file, at, "override keys look like \"Child/Path:Type.field\"");
            continue;
        }
        const std::string path = key.substr(0, colon);
        const std::string typeName = key.substr(colon + 1, dot - colon - 1);
        const std::string fieldName = key.substr(dot + 1);
        GameObject* target = root;
        if (!path.empty()) {
            Transform* t = root->transform()->Find(path);
            if (!t) {
                Error(scope->file, at, "the prefab has no child \"" + path + "\"");
                continue;
            }
            target = t->gameObject();
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->IsComponent()) {
            Error(scope->file, at, "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* component = type->IsTransform() ? target->transform() : target->GetComponent(*type);
        if (!component || !component->GetTypeInfo().IsA(*type)) {
            Error(scope->file, at, Engine::PathOf(target) + " has no " + typeName);
            continue;
        }
        const FieldInfo* field = type->FindField(fieldName);
        // A field that exists but is not open to scenes is reported just like a missing one.
        if (!field || !field->fromScene) {
            Error(scope->file, at, "unknown field \"" + fieldName + "\" of " + typeName);
            continue;
        }
        pending_.push_back({scope, at, component, type, &value, fieldName});
    }
}

// Runs after the whole tree is built, in queue order, so that a later entry for the same field
// replaces an earlier one.
void SceneBuilder::ReadPendingFields() {
    for (const PendingFields& p : pending_) {
        SceneReadContext ctx(*p.scope, p.pointer, errors_);
        if (p.overrideField.empty()) {
            // "type" and "enabled" were dealt with by BuildComponents and are not fields.
            ReadFields(*p.type, *p.json, p.owner, ctx, {"type", "enabled"});
        } else {
            const FieldInfo* field = p.type->FindField(p.overrideField);
            // The codec writes to the address that Change hands it, not to the owner directly.
            field->Change(p.owner, [&](void* at) { field->codec->Read(*p.json, at, ctx); });
        }
    }
    // Checks wait for a second loop so that they see final values, overrides included. Override
    // entries are passed over, since a component made from a list has an entry of its own.
    for (const PendingFields& p : pending_)
        if (p.overrideField.empty()) {
            SceneReadContext ctx(*p.scope, p.pointer, errors_);
            static_cast<const Component*>(p.owner)->CheckFields(ctx);
        }
}

}  // namespace uf
