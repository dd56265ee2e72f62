#include "engine/ui/ValueEvents.h"

#include "engine/base/Object.h"

namespace uf {

void DynamicEvents::InvokeWith(const Value& newValue) const {
    // Copy first: a callback may destroy or reload the owner of this list.
    const std::vector<CustomEvents::Callback> callbacks = events_.Callbacks();
    for (const CustomEvents::Callback& cb : callbacks) {
        Object* target = cb.target.get();
        if (!target || !cb.operation) continue;
        cb.operation.Call(target, TakesNewValue(cb) ? newValue : cb.arg);
    }
}

std::string DynamicEventsCodec::Describe() const { return std::string("event list passing a ") + ArgKindName(kind_); }

// Resolving the target here and again in the ordinary reading reports a bad reference twice
// with the same text and place; the scene builder keeps one copy of each problem.
bool DynamicEventsCodec::TakesNewValue(const nlohmann::json& e, ReadContext& ctx) const {
    if (!e.is_object() || e.contains("arg") || !e.contains("call") || !e["call"].is_string() || !e.contains("target") ||
        !e["target"].is_string())
        return false;
    Object* target = nullptr;
    {
        PointerScope t(ctx, "target");
        if (!ctx.ResolveRef(e["target"].get<std::string>(), Object::StaticType(), target) || !target) return false;
    }
    return Operation::Find(target->GetTypeInfo(), e["call"].get<std::string>()).arg == kind_;
}

void DynamicEventsCodec::Read(const nlohmann::json& json, void* field, ReadContext& ctx) const {
    auto& list = *static_cast<DynamicEvents*>(field);
    if (!json.is_array()) return CodecFor<CustomEvents>().Read(json, &list.events_, ctx);
    nlohmann::json filled = json;
    for (std::size_t i = 0; i < filled.size(); ++i) {
        PointerScope item(ctx, i);
        if (TakesNewValue(filled[i], ctx))
            filled[i]["arg"] = kind_ == ArgKind::Bool ? nlohmann::json(false) : nlohmann::json(0);
    }
    CodecFor<CustomEvents>().Read(filled, &list.events_, ctx);
}

nlohmann::json DynamicEventsCodec::Write(const void* field, WriteContext& ctx) const {
    const auto& list = *static_cast<const DynamicEvents*>(field);
    nlohmann::json out = CodecFor<CustomEvents>().Write(&list.events_, ctx);
    const auto& callbacks = list.events_.Callbacks();
    for (std::size_t i = 0; i < callbacks.size() && i < out.size(); ++i)
        if (list.TakesNewValue(callbacks[i])) out[i].erase("arg");
    return out;
}

}  // namespace uf
