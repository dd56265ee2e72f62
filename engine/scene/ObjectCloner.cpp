/*
 * Copies an object tree in two passes. CopyShape first creates the objects and components and
 * records which copy belongs to which source in counterpart; only then does Instantiate copy the
 * field values through their codecs, so a reference to something later in the tree already has its
 * copy to point at. The root stays inactive until fields, parent and placement are set, and is
 * switched on last.
 */
#include "engine/scene/ObjectCloner.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

namespace {

// Field values travel through their codecs as scene data would, with every reference written
// as a numbered token that the reading side turns into the copy's counterpart (inside the tree)
// or the same object (outside it).
class CloneContext final : public WriteContext, public ReadContext {
public:
    explicit CloneContext(const std::map<const Object*, Object*>& counterpart) : counterpart_(counterpart) {}

    // The token is the object's index in seen_, so the fourth reference written becomes "@3".
    std::string PathOf(const Object* object) override {
        seen_.push_back(object);
        return "@" + std::to_string(seen_.size() - 1);
    }
    bool ResolveRef(const std::string& ref, const TypeInfo&, Object*& out) override {
        out = nullptr;
        const std::size_t index = std::stoul(ref.substr(1));
        if (index >= seen_.size()) return false;
        const Object* source = seen_[index];
        auto it = counterpart_.find(source);
        out = it != counterpart_.end() ? it->second : const_cast<Object*>(source);
        return true;
    }
    void Error(const std::string& reason) override { Debug::LogError("Instantiate: " + reason); }

private:
    // Held by reference, so the map must outlive the context.
    const std::map<const Object*, Object*>& counterpart_;
    std::vector<const Object*> seen_;
};

struct Pair {
    const GameObject* source;
    GameObject* copy;
};

// The tree's shape and its components, fields not yet copied.
GameObject* CopyShape(Engine& engine, const GameObject& source, Transform* parent, std::vector<Pair>& pairs,
                      std::map<const Object*, Object*>& counterpart) {
    // The transform's type is passed on so the copy gets the same kind; it comes with the object,
    // which is why the component loop below skips it.
    GameObject* copy = engine.CreateObject(source.name, nullptr, &source.transform()->GetTypeInfo());
    if (!parent) copy->SetActive(false);  // the root stays off until its fields are in
    else copy->transform()->SetParent(parent, false);
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->isStatic = source.isStatic;
    pairs.push_back({&source, copy});
    counterpart[&source] = copy;
    counterpart[source.transform()] = copy->transform();
    for (const auto& component : source.Components()) {
        if (component.get() == source.transform()) continue;
        // A component that could not be added gets no counterpart, and Instantiate then skips its
        // fields.
        if (Component* c = engine.AddComponent(copy, component->GetTypeInfo())) counterpart[component.get()] = c;
    }
    for (Transform* child : source.transform()->Children())
        CopyShape(engine, *child->gameObject(), copy->transform(), pairs, counterpart);
    return copy;
}

void CopyFields(const Object& source, Object& copy, CloneContext& ctx) {
    source.GetTypeInfo().ForEachField([&](const FieldInfo& field) {
        if (!field.fromScene) return;
        void* from = field.address(const_cast<Object*>(&source));
        // The same context writes and reads, since a token means something only against the seen_
        // list that issued it.
        nlohmann::json value = field.codec->Write(from, ctx);
        field.Change(&copy, [&](void* at) { field.codec->Read(value, at, ctx); });
    });
}

}  // namespace

GameObject* ObjectCloner::Instantiate(const GameObject& original, Transform* parent) {
    return Instantiate(original, original.transform()->position(), original.transform()->rotation(), parent);
}

GameObject* ObjectCloner::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                      Transform* parent) {
    Engine& engine = Engine::Current();
    std::vector<Pair> pairs;
    std::map<const Object*, Object*> counterpart;
    GameObject* root = CopyShape(engine, original, nullptr, pairs, counterpart);
    CloneContext ctx(counterpart);
    for (const Pair& pair : pairs) {
        for (const auto& component : pair.source->Components()) {
            auto it = counterpart.find(component.get());
            if (it == counterpart.end()) continue;
            CopyFields(*component, *it->second, ctx);
            auto* sourceBehaviour = dynamic_cast<const Behaviour*>(component.get());
            // The cast is checked only on the source; the copy was made from the same type info.
            if (sourceBehaviour && !sourceBehaviour->enabled()) static_cast<Behaviour*>(it->second)->SetEnabled(false);
        }
        // The root is left out because its active state is settled at the end.
        if (pair.source != &original && !pair.source->activeSelf()) pair.copy->SetActive(false);
    }
    // Placement follows the field copy, so values copied into the root's transform cannot replace
    // the position and rotation asked for.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    root->transform()->SetLocalScale(original.transform()->localScale());
    // An inactive original gives an inactive copy.
    if (original.activeSelf()) root->SetActive(true);
    return root;
}

}  // namespace uf
