/*
 * Turns the argument words into a LaunchOptions, or into one error message at the first word that
 * does not fit. A leading "check" takes a short path of its own; otherwise a single loop reads
 * each option, pulls its value from the next word, and tests the range before storing it. Rules
 * that involve two options wait until the loop is over, so options may come in any order.
 * FrameCount later relies on the ranges enforced here.
 */
#include "engine/app/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace uf {

namespace {

// Accepts the text only if strtoll consumed all of it: "12x" stops at the x and is refused, as is
// a number too large for 64 bits. errno is cleared first because strtoll leaves it alone on
// success. On failure out is not touched.
bool ParseInt(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Works like ParseInt, but strtod also reads "nan" and "inf", hence isfinite. A NaN would slip
// through the callers' range tests, since both x < 0 and x > 1 are false for it.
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
    // Rounded to the nearest frame, because the division can land just under a whole number: 2.5 s
    // at 1/60 must give 150 and not 149. Dividing needs dt above zero, which the parser enforces
    // for --dt.
    if (seconds) return static_cast<std::int64_t>(std::llround(*seconds / dt));
    return autoplay ? kMaxFrames : 600;
}

// The result is a string literal, so callers must not free it. The defaults quoted in it are typed
// by hand and have to follow LaunchOptions when those change.
const char* UsageText() {
    return "usage:\n"
           "  undeadfront [options]             the game in a window (scene 0)\n"
           "  undeadfront --headless [options]  the same game without window or sound device\n"
           "  undeadfront check [--project FILE] FILE...  validate scene, prefab and project files\n"
           "  undeadfront --help                this text\n"
           "what to run:\n"
           "  --start N            build index of the first scene (0 menu, 1 checkpoint, 2 environment, 3 bonus)\n"
           "  --scene FILE         start with FILE, as build index --start\n"
           "  --scene-map N=FILE   build index N is FILE for this run (repeatable)\n"
           "  --project FILE       another project settings file (default scenes/project.json)\n"
           "  --frames N           stop after N frames (headless default 600)\n"
           "  --seconds S          stop after S seconds of frames\n"
           "  --dt S               length of every headless frame (default 1/60)\n"
           "  --seed N             random seed (default 1)\n"
           "input and output:\n"
           "  --prefs PATH         the save file (default $XDG_DATA_HOME/undeadfront/prefs.json)\n"
           "  --no-exit-flush      do not save when the run ends\n"
           "  --input FILE         scripted input: keys, touches, taps, calls (docs/formats.md)\n"
           "  --log FILE|-         write the game's log (- for standard output)\n"
           "  --dump FILE          write a state dump of every object when the run ends\n"
           "  --screenshot FILE    write the last frame as PNG (offscreen when headless)\n"
           "  --audio-out FILE     write the mixed sound of the run as WAV (a window: not to the speakers)\n"
           "  --ad-fill X          simulated ads fill with probability X (0..1)\n"
           "  --dev                development keys in a window: C completes, Space next, N next checkpoint\n"
           "  --touch              on-screen touch controls even with a mouse and keyboard\n"
           "window:\n"
           "  --windowed W H       window (or headless picture) size in pixels (default 1280 720)\n"
           "  --fullscreen         start fullscreen (F11 toggles)\n"
           "  --record FILE        save the recording of this window run (docs/replay.md)\n"
           "  --replay FILE        play a recording back in the window\n";
}

std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    // Recognised as the first word only; later on the line it would be an unknown argument.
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
        // Moves the loop's own i, so the value is not read again as an option. The next word is
        // taken whatever it looks like: "--log -" works, and "--log --dev" names a file "--dev".
        // The reference a was bound before i moved and still holds the option's name for messages.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                error = a + ": missing value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Returns nullopt so that a caller can set the message and leave the parser in one
        // statement.
        auto bad = [&](const std::string& v, const std::string& what) {
            error = a + ": expected " + what + ", got \"" + v + "\"";
            return std::nullopt;
        };
        std::string v;
        std::int64_t n = 0;
        double x = 0;
        // The last of --headless and --help decides the mode. Neither ends the parsing, so a bad
        // word after --help is still an error.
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
            // Split at the first equals sign, so the file name may contain more: "3=a=b.json" maps
            // 3 to "a=b.json". Both "=x" and "3=" are refused, and a repeated index replaces the
            // earlier file.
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
            // Zero must be refused because the frame count divides by dt.
            if (!ParseNumber(v, x) || x <= 0 || x > 10) return bad(v, "a frame length in seconds");
            o.dt = x;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0) return bad(v, "a non-negative seed");
            // Parsed as a signed number, so the largest seed accepted is 2^63 - 1.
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
            // Refusing an empty word means that a file option set here always holds a name.
            if (v.empty()) return bad(v, "a file");
            // The final else stands for --project. An option added to the condition above needs
            // its own branch here, or its value would end up in o.project.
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
    // Tested after the loop so that --autoplay may follow the options that need it. The optionals
    // are tested for presence and not value, so --autoplay-skill 0 counts as given.
    if ((o.autoplayReport || o.autoplayLevels || o.autoplaySkill) && !o.autoplay) {
        error = std::string(o.autoplayReport   ? "--autoplay-report"
                            : o.autoplayLevels ? "--autoplay-levels"
                                               : "--autoplay-skill") +
                ": only with --autoplay";
        return std::nullopt;
    }
    // Checked once every option is known: --dt may come after --seconds.
    if (o.seconds && *o.seconds / o.dt > static_cast<double>(LaunchOptions::kMaxFrames)) {
        // At the default 1/60 the limit is about 1,666,667 seconds; at --dt 0.001 it is 100,000.
        // The comparison is made in double, before FrameCount converts the quotient to an integer.
        // It applies even when --frames is given too and decides the count.
        error = "--seconds: that many seconds of --dt frames is more than " +
                std::to_string(LaunchOptions::kMaxFrames) + " frames";
        return std::nullopt;
    }
    return o;
}

}  // namespace uf
