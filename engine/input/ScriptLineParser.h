#pragma once

#include <optional>
#include <string_view>

#include "engine/input/ScriptEvent.h"

namespace uf {

// Parses one line of an input script (the scripted input format): `@frame N` or `@time S`, then
// one event. Returns nothing for a blank or comment-only line; throws ScriptParseError with the
// reason (without the file and line) for a line that is refused.
class ScriptLineParser {
public:
    static std::optional<ScriptEvent> Parse(std::string_view line, int lineNumber);
};

}  // namespace uf
