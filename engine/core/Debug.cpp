/*
 * Hands each log entry to the sinks in the order they were added, then stores it if entries are
 * kept. The sink and entry lists are function-local statics, so logging works even during another
 * file's static initialization.
 */
#include "engine/core/Debug.h"

#include <utility>

namespace uf {

namespace {
struct SinkEntry {
    int id;
    Debug::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
bool keepEntries = true;
}  // namespace

std::vector<LogEntry>& Debug::Store() {
    static std::vector<LogEntry> entries;
    return entries;
}

void Debug::Log(const std::string& text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, const std::string& text) {
    LogEntry entry{level, text};
    // Walks the live list, so a sink must not add or remove sinks while it is called, and one that
    // logs would re-enter itself.
    for (const SinkEntry& s : Sinks()) s.sink(entry);
    if (keepEntries) Store().push_back(std::move(entry));
}

int Debug::AddSink(Sink sink) {
    Sinks().push_back({nextSinkId, std::move(sink)});
    // Ids only count up, so an id already removed does not match a later sink.
    return nextSinkId++;
}

void Debug::RemoveSink(int id) {
    std::erase_if(Sinks(), [id](const SinkEntry& s) { return s.id == id; });
}

const std::vector<LogEntry>& Debug::Entries() { return Store(); }
void Debug::Clear() { Store().clear(); }
// Affects later entries only; those already stored stay until Clear.
void Debug::SetKeepEntries(bool keep) { keepEntries = keep; }

std::string Debug::Format(const LogEntry& entry) {
    switch (entry.level) {
        case LogLevel::Error: return "error: " + entry.text;
        case LogLevel::Warning: return "warning: " + entry.text;
        default: return entry.text;
    }
}

}  // namespace uf
