#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/Operation.h"

namespace uf {

// An ordered list of callbacks filled from scene data: each a target, an operation and at most
// one fixed argument. Invoke calls each once, in order; a callback whose target is gone is
// skipped.
class CustomEvents {
public:
    struct Callback {
        Ref<Object> target;
        std::string call;
        Operation operation;
        Value arg;
        nlohmann::json argJson;  // as written, for dumps
    };

    void Invoke() const;
    bool empty() const { return callbacks_.empty(); }
    std::size_t size() const { return callbacks_.size(); }
    const std::vector<Callback>& Callbacks() const { return callbacks_; }

private:
    friend class CustomEventsCodec;
    std::vector<Callback> callbacks_;
};

class CustomEventsCodec final : public FieldCodec {
public:
    std::string Describe() const override { return "event list"; }
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override;
    nlohmann::json Write(const void* field, WriteContext& ctx) const override;
};

template <>
struct CodecOf<CustomEvents> {
    static const FieldCodec& Get() {
        static const CustomEventsCodec codec;
        return codec;
    }
};

}  // namespace uf
