#pragma once
#include "engine/reflect/CustomEvents.h"

namespace uf {

// An event list that carries a new value (a toggle's state, a slider's value). A callback whose
// operation takes that kind of value gets the new value, and needs no "arg" in scene data (one
// given is ignored); any other callback gets its fixed argument, as in CustomEvents.
class DynamicEvents {
public:
    explicit DynamicEvents(ArgKind kind) : kind_(kind) {}

    ArgKind kind() const { return kind_; }
    const CustomEvents& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }
    // Calls each callback once, in order; a callback whose target is gone is skipped.
    void InvokeWith(const Value& newValue) const;
    // True when the callback gets the new value rather than its own argument.
    bool TakesNewValue(const CustomEvents::Callback& cb) const { return cb.operation.arg == kind_; }

private:
    friend class DynamicEventsCodec;
    ArgKind kind_;
    CustomEvents events_;
};

template <class T>
class ValueEvents;

template <>
class ValueEvents<bool> : public DynamicEvents {
public:
    ValueEvents() : DynamicEvents(ArgKind::Bool) {}
    void Invoke(bool value) const { InvokeWith(Value::Bool(value)); }
};

template <>
class ValueEvents<float> : public DynamicEvents {
public:
    ValueEvents() : DynamicEvents(ArgKind::Float) {}
    void Invoke(float value) const { InvokeWith(Value::Float(value)); }
};

// Reads like an event list; an event without "arg" whose operation takes the list's kind gets a
// stand-in argument so the ordinary event reading accepts it.
class DynamicEventsCodec final : public FieldCodec {
public:
    explicit DynamicEventsCodec(ArgKind kind) : kind_(kind) {}
    std::string Describe() const override;
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override;
    nlohmann::json Write(const void* field, WriteContext& ctx) const override;

private:
    bool TakesNewValue(const nlohmann::json& event, ReadContext& ctx) const;
    ArgKind kind_;
};

template <class T>
struct CodecOf<ValueEvents<T>> {
    static const FieldCodec& Get() {
        static const DynamicEventsCodec codec(ValueEvents<T>().kind());
        return codec;
    }
};

}  // namespace uf
