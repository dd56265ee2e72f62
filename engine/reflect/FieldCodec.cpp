/*
 * Tracks where in the scene data a reader stands, as a JSON pointer that grows and shrinks with
 * nesting, and words JSON kinds for error messages. Each Push notes the old length of the pointer,
 * and Pop cuts back to it, so the two must be paired.
 */
#include "engine/reflect/FieldCodec.h"

namespace uf {

namespace {
// Works in a single pass, so the "~" of an added escape is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

void ReadContext::Push(const std::string& key) {
    marks_.push_back(pointer_.size());
    pointer_ += "/" + EscapePointerToken(key);
}

void ReadContext::Push(std::size_t index) {
    marks_.push_back(pointer_.size());
    pointer_ += "/" + std::to_string(index);
}

// Needs an earlier Push that is still open; marks_ must not be empty here.
void ReadContext::Pop() {
    pointer_.resize(marks_.back());
    marks_.pop_back();
}

std::string JsonKindName(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace uf
