#pragma once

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

private:
    std::string fileName_;
    std::vector<ScriptEvent> events_;
    std::vector<std::string> errors_;
};

}  // namespace uf
