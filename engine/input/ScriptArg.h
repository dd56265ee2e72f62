#pragma once

#include <string>
#include <variant>

namespace uf {

// A number from a script, remembering whether it was written as a whole number, so that the
// caller can refuse "2.5" for an int parameter but take "3" for a float one.
struct ScriptNumber {
    double value = 0.0;
    bool wasInteger = false;
    bool operator==(const ScriptNumber&) const = default;
};

// The argument of a scripted `call`: true/false, a number, or a string.
using ScriptArg = std::variant<bool, ScriptNumber, std::string>;

}  // namespace uf
