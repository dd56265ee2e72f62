#pragma once
#include <string>

#include "engine/base/TypeMacros.h"
#include "engine/reflect/Codecs.h"

namespace uf {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
UF_ENUM(AnimatorParameterType, {"Float", (int)AnimatorParameterType::Float}, {"Int", (int)AnimatorParameterType::Int},
        {"Bool", (int)AnimatorParameterType::Bool}, {"Trigger", (int)AnimatorParameterType::Trigger});

// A value the game sets and transitions test. In scene data
// {"name": "walk", "type": "Bool", "default": false}; "default" is a bool for Bool and Trigger,
// an integer for Int, a number for Float, and may be left out (false / 0).
struct AnimatorParameter {
    UF_RECORD(AnimatorParameter)
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    double defaultValue = 0.0;  // bools as 0 / 1
};

template <>
struct CodecOf<AnimatorParameter> {
    static const FieldCodec& Get();
};

}  // namespace uf
