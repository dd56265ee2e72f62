#pragma once
#include <string>

#include "engine/reflect/Codecs.h"

namespace uf {

// A record read field by field like any other, then checked as a whole by R::Check(record, ctx),
// so that a state without a length or a clip without a name is refused with the file position.
template <class R>
class CheckedRecordCodec final : public FieldCodec {
public:
    std::string Describe() const override { return "record " + R::StaticType().name; }
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override {
        if (!json.is_object()) return ctx.Error("expected an object (" + Describe() + "), got " + JsonKindName(json));
        R& record = *static_cast<R*>(field);
        ReadFields(R::StaticType(), json, &record, ctx);
        R::Check(record, ctx);
    }
    nlohmann::json Write(const void* field, WriteContext& ctx) const override {
        return WriteFields(R::StaticType(), field, ctx);
    }
};

// Beside the record's definition, in its header, before anything reads the record.
#define UF_CHECKED_RECORD_CODEC(R)                    \
    template <>                                       \
    struct CodecOf<R> {                               \
        static const FieldCodec& Get() {              \
            static const CheckedRecordCodec<R> codec; \
            return codec;                             \
        }                                             \
    }

}  // namespace uf
