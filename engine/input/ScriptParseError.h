#pragma once

#include <stdexcept>
#include <string>

namespace uf {

// Why one line of an input script was refused; the script reader adds "file:line: ".
class ScriptParseError : public std::runtime_error {
public:
    explicit ScriptParseError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace uf
