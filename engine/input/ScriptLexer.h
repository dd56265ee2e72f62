#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace uf {

struct ScriptToken {
    std::string text;       // quotes removed, escapes resolved
    bool quoted = false;    // written in double quotes: always a string
    std::size_t begin = 0;  // offsets in the line, quotes included
    std::size_t end = 0;
};

// Splits one script line into words. Words are separated by blanks; `#` outside quotes starts a
// comment. A word in double quotes may hold blanks and `#`; inside, \" is a quote and \\ a
// backslash. Throws ScriptParseError for an unclosed quote, an unknown escape, or a quote stuck
// to other text.
class ScriptLexer {
public:
    static std::vector<ScriptToken> Split(std::string_view line);
};

}  // namespace uf
