/*
 * Turns a JSON array of event entries into callbacks that are ready to run, runs them, and writes
 * them back for dumps. Read resolves the target first, because the operation is looked up on the
 * target's own type, and then converts the argument to the kind that operation takes. Invoke
 * therefore needs no parsing or name lookup. An entry that fails a check is left out, while the
 * entries after it are still read.
 */
#include "engine/reflect/CustomEvents.h"

#include "engine/base/Object.h"

namespace uf {

void CustomEvents::Invoke() const {
    // Copy first: a callback may reload, destroy or otherwise touch the owner of this list.
    const std::vector<Callback> callbacks = callbacks_;
    for (const Callback& cb : callbacks) {
        Object* target = cb.target.get();
        if (!target || !cb.operation) continue;
        Value arg = cb.arg;
        cb.operation.Call(target, arg);
    }
}

void CustomEventsCodec::Read(const nlohmann::json& json, void* field, ReadContext& ctx) const {
    auto& events = *static_cast<CustomEvents*>(field);
    // Cleared before the first check, so a value that is not an array leaves an empty list rather
    // than the old callbacks.
    events.callbacks_.clear();
    if (!json.is_array()) return ctx.Error("expected an array of events, got " + JsonKindName(json));
    for (std::size_t i = 0; i < json.size(); ++i) {
        PointerScope item(ctx, i);
        const nlohmann::json& e = json[i];
        if (!e.is_object()) {
            ctx.Error("expected an event {\"target\", \"call\", \"arg\"}, got " + JsonKindName(e));
            continue;
        }
        // An unknown key does not end the checks: the rest of the entry is still examined, so its
        // other errors show in the same pass, and this flag keeps it off the list at the end.
        bool ok = true;
        for (const auto& [key, value] : e.items())
            if (key != "target" && key != "call" && key != "arg") {
                PointerScope k(ctx, key);
                ctx.Error("unknown key \"" + key + "\" in an event");
                ok = false;
            }
        if (!e.contains("call") || !e["call"].is_string()) {
            ctx.Error("an event needs \"call\": the operation name");
            continue;
        }
        if (!e.contains("target") || !e["target"].is_string()) {
            ctx.Error("an event needs \"target\": a reference \"@id\"");
            continue;
        }
        CustomEvents::Callback cb;
        cb.call = e["call"].get<std::string>();
        Object* target = nullptr;
        {
            PointerScope t(ctx, "target");
            if (!ctx.ResolveRef(e["target"].get<std::string>(), Object::StaticType(), target) || !target) continue;
        }
        cb.target = target;
        cb.operation = Operation::Find(target->GetTypeInfo(), cb.call);
        if (!cb.operation) {
            PointerScope c(ctx, "call");
            ctx.Error("unknown operation \"" + cb.call + "\" of " + target->GetTypeInfo().name);
            continue;
        }
        // A missing "arg" gives a null pointer, a written null gives a pointer to a JSON null.
        // Convert tells them apart: for an object parameter the first is an error, the second a
        // null reference.
        const nlohmann::json* arg = e.contains("arg") ? &e["arg"] : nullptr;
        {
            // Without an "arg" in the data there is no such place to point at, so the error is
            // reported at "call".
            PointerScope a(ctx, arg ? "arg" : "call");
            if (!cb.operation.Convert(arg, ctx, cb.arg)) continue;
        }
        if (arg) cb.argJson = *arg;
        if (ok) events.callbacks_.push_back(std::move(cb));
    }
}

nlohmann::json CustomEventsCodec::Write(const void* field, WriteContext& ctx) const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& cb : static_cast<const CustomEvents*>(field)->Callbacks()) {
        nlohmann::json e{{"target", cb.target ? nlohmann::json(ctx.PathOf(cb.target.get())) : nlohmann::json(nullptr)},
                         {"call", cb.call}};
        // An object argument is written as the path of the object it holds now; other kinds repeat
        // the JSON that was read.
        if (cb.arg.kind == ArgKind::Object)
            e["arg"] = cb.arg.object ? nlohmann::json(ctx.PathOf(cb.arg.object.get())) : nlohmann::json(nullptr);
        else if (!cb.argJson.is_null()) e["arg"] = cb.argJson;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace uf
