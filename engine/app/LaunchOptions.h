#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace uf {

// What the command line asked for.
struct LaunchOptions {
    // The longest run asked for by --frames or --seconds: about 19 days of 60 Hz frames, and a
    // frame number every part of the engine can count in 32 bits.
    static constexpr std::int64_t kMaxFrames = 100'000'000;

    enum class Mode { Desktop, Headless, Check, Help };
    Mode mode = Mode::Desktop;
    std::vector<std::string> checkFiles;

    int start = 0;
    std::map<int, std::string> sceneMap;
    std::optional<std::string> scene;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::optional<std::string> prefs;
    bool noExitFlush = false;
    std::optional<std::string> input;
    std::optional<std::string> log;
    std::optional<std::string> dump;
    std::optional<double> adFill;
    std::optional<std::string> project;
    std::optional<std::string> audioOut;
    bool dev = false;                            // development keys in a window (a headless run always reads them)
    bool touch = false;                          // the on-screen touch controls stay on whatever the last device
    bool autoplay = false;                       // the game's bot plays (through the touch controls)
    std::optional<std::string> autoplayReport;   // where the bot writes its JSON report
    std::optional<std::int64_t> autoplayLevels;  // the bot quits after this many levels
    std::optional<double> autoplaySkill;         // 0 a newcomer .. 1 a sharp player

    // The frames to run: --frames, else --seconds of --dt frames, else 600 (with --autoplay and
    // neither, kMaxFrames: the bot ends the run when its plan is done).
    std::int64_t FrameCount() const;
};

// Parses argv (without the program name). Returns the options, or sets `error` to one clear
// message.
std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace uf
