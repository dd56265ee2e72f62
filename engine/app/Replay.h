#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace uf {

class InputScript;
class InputState;
struct LaunchOptions;
struct ScriptRecording;

// Replaying a recording: the run starts as the recorded one did (seed, scene, save, screen,
// input settings) and its frames last as long as they did. The recorded save is played in a
// folder of its own, never in the player's save.
class Replay {
public:
    Replay() = default;
    ~Replay();  // removes the replay's own save folder
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Takes the recording's start into `options` (seed, start, scene, and the frames it holds
    // whole, unless --frames asks for fewer). Empty, or why it cannot replay.
    static std::string Adopt(const InputScript& script, LaunchOptions& options);
    // Writes the recorded save where the replay reads it: at --prefs when that names no file
    // yet, else in a fresh temporary folder. Empty, or why not.
    std::string PrepareSave(const InputScript& script, const std::optional<std::string>& prefsOption);
    const std::filesystem::path& savePath() const { return save_; }
    // The recorded run's input settings and screen, after the runner's own.
    static void ApplyInput(const ScriptRecording& recording, InputState& state);

private:
    std::filesystem::path folder_;  // ours to remove
    std::filesystem::path save_;
};

}  // namespace uf
