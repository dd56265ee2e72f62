/*
 * Builds one JSON value from the running world without changing it. MakeStateDump writes the
 * registered statics, then walks the root objects of each scene; DumpObject writes an object with
 * its components and calls itself for the children, so the output nests as the hierarchy does. A
 * single write context serves the whole dump and turns object references into paths, which keeps
 * linked objects from being expanded inside one another.
 */
#include "engine/app/StateDump.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codecs.h"

namespace uf {

namespace {

using json = nlohmann::json;

class DumpContext final : public WriteContext {
public:
    std::string PathOf(const Object* object) override { return Engine::PathOf(object); }
};

// Floats widen to double without loss.
json Vec(const glm::vec3& v) { return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)}; }

// Inactive objects are not filtered out; the two active flags tell them apart. Note that "scale"
// is the local scale, while position is given both ways.
json DumpObject(const GameObject& go, DumpContext& ctx) {
    const Transform* t = go.transform();
    json components = json::array();
    for (const auto& c : go.Components()) {
        const TypeInfo& type = c->GetTypeInfo();
        // Compares the exact type, by the address of its type info.
        if (&type == &Transform::StaticType()) continue;  // shown as position, rotation, scale
        json entry{{"type", type.name}};
        // Components that are not behaviours have no enabled state here, so their entry lacks the
        // key.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled();
        json fields = WriteFields(type, static_cast<const Object*>(c.get()), ctx);
        entry["fields"] = fields;
        components.push_back(std::move(entry));
    }
    json children = json::array();
    // Recursion goes as deep as the hierarchy, and children keep the transform's order.
    for (const Transform* child : t->Children()) children.push_back(DumpObject(*child->gameObject(), ctx));
    return {{"name", go.name},
            {"path", Engine::PathOf(&go)},
            {"active", go.activeSelf()},
            {"activeInHierarchy", go.activeInHierarchy()},
            {"tag", go.tag.str()},
            {"layer", go.layer},
            {"position", Vec(t->position())},
            {"localPosition", Vec(t->localPosition())},
            {"rotation", Vec(t->eulerAngles())},
            {"scale", Vec(t->localScale())},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

}  // namespace

// Clocks are sums of frame lengths; nine decimals keep them readable and still exact enough.
static double Clock(double seconds) { return std::round(seconds * 1e9) / 1e9; }

json MakeStateDump(const Engine& engine, const json& prefs) {
    DumpContext ctx;
    json statics = json::object();
    for (const auto& [name, info] : TypeRegistry::Instance().Statics())
        statics[name] = info.codec->Write(info.address, ctx);
    json objects = json::array();
    for (const auto& scene : engine.LoadedScenes())
        for (const GameObject* root : scene->GetRootGameObjects()) objects.push_back(DumpObject(*root, ctx));
    // Objects kept across scene loads live in a scene of their own and come after those of the
    // loaded scenes.
    for (const GameObject* root : engine.DontDestroyScene()->GetRootGameObjects())
        objects.push_back(DumpObject(*root, ctx));
    const Scene* active = engine.ActiveScene();
    // The clocks are rounded for output only: a sum of 0.30000000000000004 is shown as 0.3.
    // Without an active scene the index is -1.
    return {{"frame", Time::frameCount()},
            {"time", Clock(Time::timeAsDouble())},
            {"realTime", Clock(Time::realtimeAsDouble())},
            {"timeScale", static_cast<double>(Time::timeScale())},
            {"activeScene", active ? active->buildIndex : -1},
            {"statics", std::move(statics)},
            {"prefs", prefs},
            {"objects", std::move(objects)}};
}

}  // namespace uf
