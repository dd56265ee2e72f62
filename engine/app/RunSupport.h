#pragma once
#include <string>
#include <vector>

namespace uf {

class Engine;
struct LaunchOptions;

// What the headless and the desktop runs share.

// Prints "undeadfront: message" on stderr; returns the exit code for a refused start (2).
int Refuse(const std::string& message);
std::string JoinLines(const std::vector<std::string>& lines);
// Reads the project file the options name (or the default). Returns the problems.
std::vector<std::string> LoadProjectSettings(const LaunchOptions& options);
// The options that reach code above the engine (see LaunchSettings), and whether this run has a
// display (a headless run opens no browser).
void ApplyLaunchSettings(const LaunchOptions& options, bool headless);
// --dev and --touch, and the device a run starts with; after the engine is made (it resets input).
void ApplyInputSettings(const LaunchOptions& options, bool headless);
// Installs the scene loader and the build table with the options' overrides.
void ConfigureScenes(Engine& engine, const LaunchOptions& options);
// Writes the state dump of section 5 (prefs without the file's header). False when it cannot.
bool WriteStateDump(const Engine& engine, const std::string& file);

// Ends the session with the save file (saving first when `flush`). A run whose saves all failed
// ends with exit code 2 even when all else went well; otherwise `code` stands.
int CloseSaves(bool flush, int code);

// A long run keeps no log entries in memory; they come back on every way out.
class KeepNoLogEntries {
public:
    KeepNoLogEntries();
    ~KeepNoLogEntries();
    KeepNoLogEntries(const KeepNoLogEntries&) = delete;
    KeepNoLogEntries& operator=(const KeepNoLogEntries&) = delete;
};

}  // namespace uf
