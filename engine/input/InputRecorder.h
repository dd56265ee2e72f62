#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/input/ScriptEvent.h"

namespace uf {

// Writes a played run as a recording in the scripted-input format: how it started, the save it
// started from, every frame's real length, and every input change at its frame, raw, in the
// order the sources made it. Each frame's lines reach the file when the next frame begins, so a
// game that dies leaves a recording that replays up to its last whole frame. The text is also
// kept in memory (up to kMemoryLimit) for a problem report.
class InputRecorder {
public:
    static constexpr std::size_t kMemoryLimit = 64u << 20;

    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // An empty file keeps the recording in memory only. False with `why` when it cannot be made.
    bool Open(const std::string& file, std::string& why);
    void Start(const ScriptRecording& how, const std::string& prefsJson);
    void BeginFrame(std::int64_t frame, double seconds);
    void Record(const ScriptAction& change);
    void End();  // the run ended normally after the frames begun so far

    const std::string& text() const { return text_; }
    bool memoryFull() const { return memoryFull_; }

    // One event as a script line's words after `@frame N` (the parser reads them back the same).
    static std::string Format(const ScriptAction& action);

private:
    void Line(const std::string& words);
    void Flush();

    std::FILE* file_ = nullptr;
    std::string text_;
    std::string unflushed_;
    std::int64_t frame_ = 0;
    bool memoryFull_ = false;
    bool ended_ = false;
};

}  // namespace uf
