#include "engine/core/JsonText.h"

namespace uf {

namespace {

using json = nlohmann::json;

// The byte offset of the bracket that opens level `maxDepth + 1`. Strings are skipped; text that
// is not JSON is left for the parser to describe.
std::optional<std::size_t> FirstTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's tree builder, keeping where and why parsing stopped instead of throwing: its
// number overflow is not a parse_error and would otherwise escape a catch of parse errors.
class RecordingBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit RecordingBuilder(json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        position_ = position;
        overflow_ = std::is_same_v<Exception, nlohmann::detail::out_of_range>;
        token_ = token;
        reason_ = ex.what();
        return json_sax_dom_parser::parse_error(position, token, ex);
    }

    std::string Describe(std::string_view text) const {
        if (overflow_)  // the place of the number's first digit
            return "number out of range at " +
                   JsonText::Place(text, position_ >= token_.size() ? position_ - token_.size() : 0) + ": " + token_;
        const std::string place = JsonText::Place(text, position_ > 0 ? position_ - 1 : 0);
        std::string what = reason_;
        // The library says "[json.exception...] parse error at line L, column C: reason"; keep the reason.
        if (auto p = what.find("parse error"); p != std::string::npos)
            if (auto colon = what.find(": ", p); colon != std::string::npos) what = what.substr(colon + 2);
        return "invalid JSON at " + place + ": " + what;
    }

private:
    std::size_t position_ = 0;
    bool overflow_ = false;
    std::string token_, reason_;
};

}  // namespace

std::string JsonText::Place(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<json> JsonText::Parse(std::string_view text, std::string& error, int maxDepth) {
    if (auto deep = FirstTooDeep(text, maxDepth)) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels at " + Place(text, *deep);
        return std::nullopt;
    }
    json root;
    RecordingBuilder builder(root);
    try {
        if (json::sax_parse(text, &builder)) return root;
    } catch (const json::exception& e) {  // not expected with exceptions off; never let one out
        error = std::string("invalid JSON: ") + e.what();
        return std::nullopt;
    }
    error = builder.Describe(text);
    return std::nullopt;
}

}  // namespace uf
