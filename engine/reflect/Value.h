#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace uf {

// The kinds of the one fixed argument an operation may take from an event list or a script.
enum class ArgKind { None, Bool, Int, Float, String, Object };

// One argument value, already converted to the operation's parameter kind.
struct Value {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    Ref<Object> object;

    static Value None() { return {}; }
    static Value Bool(bool v) {
        Value x;
        x.kind = ArgKind::Bool;
        x.b = v;
        return x;
    }
    static Value Int(int v) {
        Value x;
        x.kind = ArgKind::Int;
        x.i = v;
        return x;
    }
    static Value Float(float v) {
        Value x;
        x.kind = ArgKind::Float;
        x.f = v;
        return x;
    }
    static Value String(std::string v) {
        Value x;
        x.kind = ArgKind::String;
        x.s = std::move(v);
        return x;
    }
    static Value ObjectRef(Object* v) {
        Value x;
        x.kind = ArgKind::Object;
        x.object = v;
        return x;
    }
};

const char* ArgKindName(ArgKind kind);

}  // namespace uf
