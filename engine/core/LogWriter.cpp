/*
 * Forwards each call to the Debug function of the same severity and registers the three methods
 * under their names, so that they can be reached through reflection.
 */
#include "engine/core/LogWriter.h"

#include "engine/core/Debug.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(LogWriter, Behaviour) {
    t.Method("Log", &LogWriter::Log);
    t.Method("LogWarning", &LogWriter::LogWarning);
    t.Method("LogError", &LogWriter::LogError);
}

void LogWriter::Log(const std::string& text) { Debug::Log(text); }
void LogWriter::LogWarning(const std::string& text) { Debug::LogWarning(text); }
void LogWriter::LogError(const std::string& text) { Debug::LogError(text); }

}  // namespace uf
