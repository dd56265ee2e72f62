/*
 * Resolves the object paths of scripted events and acts on what they name. A call goes from path
 * to object, then to the component if a type is given, then to an operation found by reflection,
 * whose argument passes through JSON so that the operation's own conversion can check it. Each
 * failed step logs an error with the script position and returns before anything is changed.
 * Pointer events are handed to the `pointer` callback, and dumps to the writer given at
 * construction.
 */
#include "engine/app/ScriptRunner.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Operation.h"

namespace uf {

namespace {

// Script arguments are converted like event-list arguments; an object parameter takes an
// object path.
class ScriptArgContext final : public ReadContext {
public:
    ScriptArgContext(Engine& engine, std::string where) : engine_(engine), where_(std::move(where)) {}
    void Error(const std::string& reason) override { Debug::LogError(where_ + ": " + reason); }
    // The declared parameter type decides what the path yields: the object itself for a GameObject
    // or plain Object parameter, its transform, or else a component of that type. A missing object
    // and a missing component give the same error.
    bool ResolveRef(const std::string& ref, const TypeInfo& declared, Object*& out) override {
        GameObject* go = engine_.FindByPath(ref);
        out = nullptr;
        if (go) {
            if (declared.IsGameObject() || &declared == &Object::StaticType()) out = go;
            else if (declared.IsTransform()) out = go->transform();
            else out = go->GetComponent(declared);
        }
        if (!out) Error("no " + declared.name + " at \"" + ref + "\"");
        return out != nullptr;
    }

private:
    Engine& engine_;
    std::string where_;
};

// Keeps whole numbers whole, so that 5 becomes the integer 5 and not 5.0. The limit 9.0e15 lies
// just under 2^53, up to which a double holds every integer exactly; larger values stay doubles.
// For a string parameter, "@home" becomes "@@home", so the text is not taken for an object path.
nlohmann::json ArgToJson(const ScriptArg& arg, ArgKind wanted) {
    if (const bool* b = std::get_if<bool>(&arg)) return *b;
    if (const ScriptNumber* n = std::get_if<ScriptNumber>(&arg)) {
        if (n->wasInteger && std::abs(n->value) < 9.0e15) return static_cast<std::int64_t>(n->value);
        return n->value;
    }
    const std::string& s = std::get<std::string>(arg);
    // A path names an object for an object parameter; otherwise a string is plain text.
    if (wanted == ArgKind::String && !s.empty() && s[0] == '@') return "@" + s;
    return s;
}

}  // namespace

void ScriptRunner::Call(const std::string& path, const std::string& typeName, const std::string& operation,
                        const std::optional<ScriptArg>& arg) {
    GameObject* go = engine_.FindByPath(path);
    if (!go) return Debug::LogError(where() + ": call: no object at \"" + path + "\"");
    Object* target = go;
    // With no type name, the operation is looked up on the GameObject itself.
    if (!typeName.empty()) {
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) return Debug::LogError(where() + ": call: unknown type \"" + typeName + "\"");
        target = type->IsTransform() ? static_cast<Object*>(go->transform()) : go->GetComponent(*type);
        // Covers both an absent component and one whose real type does not derive from the type
        // asked for.
        if (!target || !target->GetTypeInfo().IsA(*type))
            return Debug::LogError(where() + ": call: " + path + " has no " + typeName);
    }
    // Looked up on the target's real type, so operations of a derived class are found when the
    // script names its base.
    const Operation op = Operation::Find(target->GetTypeInfo(), operation);
    if (!op)
        return Debug::LogError(where() + ": call: " + target->GetTypeInfo().name + " has no operation \"" + operation +
                               "\"");
    ScriptArgContext ctx(engine_, where() + ": call " + operation);
    Value value;
    if (arg) {
        const nlohmann::json j = ArgToJson(*arg, op.arg);
        if (!op.Convert(&j, ctx, value)) return;
    } else if (!op.Convert(nullptr, ctx, value)) {
        return;
    }
    op.Call(target, value);
}

void ScriptRunner::Move(const std::string& path, glm::vec3 worldPosition) {
    GameObject* go = engine_.FindByPath(path);
    if (!go) return Debug::LogError(where() + ": move: no object at \"" + path + "\"");
    go->transform()->SetPosition(worldPosition);
}

// The object is checked before the callback, so a wrong path is reported even when no user
// interface is attached. `pointer` is empty until someone sets it.
void ScriptRunner::Pointer(const std::string& verb, const std::string& path) {
    GameObject* go = engine_.FindByPath(path);
    if (!go) return Debug::LogError(where() + ": " + verb + ": no object at \"" + path + "\"");
    if (!pointer) return Debug::LogError(where() + ": " + verb + ": no user interface is running to take it");
    pointer(verb, go);
}

void ScriptRunner::Tap(const std::string& path) { Pointer("tap", path); }
void ScriptRunner::Press(const std::string& path) { Pointer("press", path); }
void ScriptRunner::Release(const std::string& path) { Pointer("release", path); }
void ScriptRunner::Dump(const std::string& file) { dump_(file); }
// Only requests the end; the engine decides when to stop.
void ScriptRunner::Quit() { engine_.RequestQuit(); }
void ScriptRunner::ScriptError(const std::string& message) { Debug::LogError(message); }

}  // namespace uf
