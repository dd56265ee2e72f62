#include "engine/input/InputScript.h"

#include <algorithm>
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
        const bool lastUnended = end == std::string_view::npos;
        if (lastUnended) end = text.size();
        ++lineNumber;
        try {
            if (auto event = ScriptLineParser::Parse(text.substr(start, end - start), lineNumber)) {
                script.events_.push_back(std::move(*event));
            }
        } catch (const ScriptParseError& error) {
            // A recording's last line without its line end was cut by the game's end; drop it.
            const bool cutRecording = lastUnended && !script.events_.empty() &&
                                      std::holds_alternative<ScriptRecording>(script.events_.front().action);
            if (!cutRecording)
                script.errors_.push_back(script.fileName_ + ":" + std::to_string(lineNumber) + ": " + error.what());
        }
        start = end + 1;
    }
    script.CheckRecording();
    // A refused script must not run in part.
    if (!script.errors_.empty()) script.events_.clear();
    return script;
}

void InputScript::CheckRecording() {
    auto refuse = [&](const ScriptEvent& event, const std::string& reason) {
        errors_.push_back(fileName_ + ":" + std::to_string(event.line) + ": " + reason);
    };
    bool lengthsBroken = false;  // one gap in the frame lengths is reported, not every line after it
    for (const ScriptEvent& event : events_) {
        const bool first = &event == &events_.front();
        if (const auto* r = std::get_if<ScriptRecording>(&event.action)) {
            if (!first || event.trigger != ScriptEvent::Trigger::Frame || event.frame != 0)
                refuse(event, "recording: only the first line of a file, at @frame 0, says how a run was recorded");
            else if (r->format != ScriptRecording::kFormat) {
                // Nothing else in it can be read as this build reads it: that one reason is given.
                errors_.clear();
                refuse(event, "recording: made by a build that writes recording format " + std::to_string(r->format) +
                                  "; this one replays format " + std::to_string(ScriptRecording::kFormat));
                break;
            } else recording_ = *r;
        } else if (const auto* p = std::get_if<ScriptPrefs>(&event.action)) {
            if (!recording_ || prefs_) refuse(event, "prefs: one save content, in a recording, after its first line");
            else prefs_ = p->json;
        } else if (const auto* dt = std::get_if<ScriptFrameLength>(&event.action)) {
            if (lengthsBroken) continue;
            if (event.trigger != ScriptEvent::Trigger::Frame || event.frame != static_cast<int>(frameLengths_.size())) {
                refuse(event, "dt: frame lengths come once a frame, in frame order, from @frame 0 (expected @frame " +
                                  std::to_string(frameLengths_.size()) + ")");
                lengthsBroken = true;
            } else {
                frameLengths_.push_back(dt->seconds);
            }
        } else if (std::holds_alternative<ScriptEnd>(event.action)) {
            ended_ = true;
        }
        if (recording_ && event.trigger != ScriptEvent::Trigger::Frame)
            refuse(event, "a recording counts frames: @time has no place in it");
    }
    if (!errors_.empty()) events_.clear();
}

std::int64_t InputScript::wholeFrames() const {
    const auto lengths = static_cast<std::int64_t>(frameLengths_.size());
    // Without its end line, the last frame may have been cut in the middle of its input.
    return ended_ ? lengths : std::max<std::int64_t>(0, lengths - 1);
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
