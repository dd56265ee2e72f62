#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace uf {

// Writes scene-chosen text to the engine's log, for event lists.
class LogWriter : public Behaviour {
    UF_OBJECT(LogWriter)
public:
    void Log(const std::string& text);
    void LogWarning(const std::string& text);
    void LogError(const std::string& text);
};

}  // namespace uf
