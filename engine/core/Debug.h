#pragma once
#include <functional>
#include <string>
#include <vector>

namespace uf {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: one entry per call, the text as given. Entries are kept for tests and
// handed to any sinks (the headless runner's --log, the desktop console).
class Debug {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static const std::vector<LogEntry>& Entries();
    static void Clear();
    // Keeping entries costs memory on long runs; tests keep them, the game may not.
    static void SetKeepEntries(bool keep);
    // "error: text" / "warning: text" / "text", the form of the --log file.
    static std::string Format(const LogEntry& entry);

private:
    static std::vector<LogEntry>& Store();
};

}  // namespace uf
