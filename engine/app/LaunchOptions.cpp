#include "engine/app/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace uf {

namespace {

bool ParseInt(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::int64_t LaunchOptions::FrameCount() const {
    if (frames) return *frames;
    if (seconds) return static_cast<std::int64_t>(std::llround(*seconds / dt));
    return autoplay ? kMaxFrames : 600;
}

const char* UsageText() {
    return "usage:\n"
           "  undeadfront                       the game in a window (scene 0)\n"
           "  undeadfront --headless [options]  the same game without window or sound device\n"
           "  undeadfront check FILE...         validate scene and prefab files\n"
           "options: --start N  --scene-map N=FILE  --scene FILE  --frames N  --seconds S  --dt S\n"
           "         --seed N  --prefs PATH  --no-exit-flush  --input FILE  --log FILE|-  --dump FILE\n"
           "         --ad-fill X  --project FILE  --audio-out FILE.wav\n"
           "         --dev (development keys C, Space, N in a window)  --touch (on-screen controls always)\n"
           "         --autoplay (the bot plays: menu and levels, or the --start scene)  --autoplay-report FILE.json\n"
           "         --autoplay-levels N (the bot quits after N levels)  --autoplay-skill X (0 newcomer .. 1 sharp)\n";
}

std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    if (!args.empty() && args[0] == "check") {
        o.mode = LaunchOptions::Mode::Check;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--project" && i + 1 < args.size()) o.project = args[++i];
            else o.checkFiles.push_back(args[i]);
        }
        if (o.checkFiles.empty()) {
            error = "check: give one or more scene or prefab files";
            return std::nullopt;
        }
        return o;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                error = a + ": missing value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto bad = [&](const std::string& v, const std::string& what) {
            error = a + ": expected " + what + ", got \"" + v + "\"";
            return std::nullopt;
        };
        std::string v;
        std::int64_t n = 0;
        double x = 0;
        if (a == "--headless") o.mode = LaunchOptions::Mode::Headless;
        else if (a == "--help" || a == "-h") o.mode = LaunchOptions::Mode::Help;
        else if (a == "--no-exit-flush") o.noExitFlush = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--touch") o.touch = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--start") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0 || n > 1000) return bad(v, "a build index");
            o.start = static_cast<int>(n);
        } else if (a == "--scene-map") {
            if (!value(v)) return std::nullopt;
            const auto eq = v.find('=');
            if (eq == std::string::npos || !ParseInt(v.substr(0, eq), n) || n < 0 || n > 1000 || eq + 1 == v.size())
                return bad(v, "N=FILE");
            o.sceneMap[static_cast<int>(n)] = v.substr(eq + 1);
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0 || n > LaunchOptions::kMaxFrames)
                return bad(v, "a frame count up to " + std::to_string(LaunchOptions::kMaxFrames));
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, x) || x < 0) return bad(v, "seconds");
            o.seconds = x;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, x) || x <= 0 || x > 10) return bad(v, "a frame length in seconds");
            o.dt = x;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0) return bad(v, "a non-negative seed");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--autoplay-levels") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 1 || n > 1'000'000) return bad(v, "a number of levels");
            o.autoplayLevels = n;
        } else if (a == "--autoplay-skill") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, x) || x < 0 || x > 1) return bad(v, "a skill 0..1");
            o.autoplaySkill = x;
        } else if (a == "--ad-fill") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, x) || x < 0 || x > 1) return bad(v, "a fill rate 0..1");
            o.adFill = x;
        } else if (a == "--scene" || a == "--prefs" || a == "--input" || a == "--log" || a == "--dump" ||
                   a == "--project" || a == "--audio-out" || a == "--autoplay-report") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a file");
            if (a == "--scene") o.scene = v;
            else if (a == "--prefs") o.prefs = v;
            else if (a == "--input") o.input = v;
            else if (a == "--log") o.log = v;
            else if (a == "--dump") o.dump = v;
            else if (a == "--audio-out") o.audioOut = v;
            else if (a == "--autoplay-report") o.autoplayReport = v;
            else o.project = v;
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    if ((o.autoplayReport || o.autoplayLevels || o.autoplaySkill) && !o.autoplay) {
        error = std::string(o.autoplayReport ? "--autoplay-report" : o.autoplayLevels ? "--autoplay-levels" : "--autoplay-skill") +
                ": only with --autoplay";
        return std::nullopt;
    }
    // Checked once every option is known: --dt may come after --seconds.
    if (o.seconds && *o.seconds / o.dt > static_cast<double>(LaunchOptions::kMaxFrames)) {
        error = "--seconds: that many seconds of --dt frames is more than " +
                std::to_string(LaunchOptions::kMaxFrames) + " frames";
        return std::nullopt;
    }
    return o;
}

}  // namespace uf
