#include "engine/input/InputScript.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/input/ScriptLineParser.h"
#include "engine/input/ScriptParseError.h"

namespace uf {

InputScript InputScript::Parse(std::string_view text, std::string fileName) {
    InputScript script;
    script.fileName_ = std::move(fileName);
    // Some editors start a text file with a byte order mark; it is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        try {
            if (auto event = ScriptLineParser::Parse(text.substr(start, end - start), lineNumber)) {
                script.events_.push_back(std::move(*event));
            }
        } catch (const ScriptParseError& error) {
            script.errors_.push_back(script.fileName_ + ":" + std::to_string(lineNumber) + ": " + error.what());
        }
        start = end + 1;
    }
    // A refused script must not run in part.
    if (!script.errors_.empty()) script.events_.clear();
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Opening a directory succeeds; reading it is what fails (and sets badbit).
    if (!in.is_open() || in.bad()) {
        const int error = errno;
        InputScript failed;
        failed.fileName_ = path;
        failed.errors_.push_back(path + ": cannot read the input script (" + std::strerror(error) + ")");
        return failed;
    }
    return Parse(text, path);
}

}  // namespace uf
