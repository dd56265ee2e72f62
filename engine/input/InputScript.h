#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptEvent.h"

namespace uf {

// A scripted input file, read whole before the run: every event in file order, or, if any line
// is refused, every refused line as "file:line: reason" and no events at all.
class InputScript {
public:
    static InputScript Parse(std::string_view text, std::string fileName);
    static InputScript Load(const std::string& path);  // a file that cannot be read is one error

    bool ok() const { return errors_.empty(); }
    const std::string& fileName() const { return fileName_; }
    const std::vector<ScriptEvent>& events() const { return events_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // A recording (its first line `@frame 0 recording ...`): how the run started, the save it
    // started from, each frame's real length, and how many frames it holds whole. A recording cut
    // short (the game was killed) ends at its last whole frame; its cut last line is dropped.
    const ScriptRecording* recording() const { return recording_ ? &*recording_ : nullptr; }
    const std::optional<std::string>& recordedPrefs() const { return prefs_; }
    const std::vector<double>& frameLengths() const { return frameLengths_; }
    std::int64_t wholeFrames() const;

private:
    void CheckRecording();

    std::string fileName_;
    std::vector<ScriptEvent> events_;
    std::vector<std::string> errors_;
    std::optional<ScriptRecording> recording_;
    std::optional<std::string> prefs_;
    std::vector<double> frameLengths_;
    bool ended_ = false;
};

}  // namespace uf
