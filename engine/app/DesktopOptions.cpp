/*
 * Splits the command line in one pass: window, screenshot and recording options go into a struct,
 * and other arguments are kept in order for the next parser. `args` is replaced only on success,
 * so after an error it still holds the full line. When an option is repeated, the last one counts.
 */
#include "engine/app/DesktopOptions.h"

#include <charconv>

namespace uf {

namespace {

bool ParseSide(const std::string& text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "640px" stops short of the end and is refused, leaving
    // `out` as it was.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > DesktopOptions::kMaxSide)
        return false;
    out = value;
    return true;
}

}  // namespace

std::optional<DesktopOptions> TakeDesktopOptions(std::vector<std::string>& args, std::string& error) {
    DesktopOptions o;
    std::vector<std::string> rest;
    // `check FILE...` takes file names only: a file may be called --fullscreen.
    if (!args.empty() && args[0] == "check") return o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--windowed") {
            if (i + 2 >= args.size()) {
                error = "--windowed: expected a width and a height";
                return std::nullopt;
            }
            if (!ParseSide(args[i + 1], o.width) || !ParseSide(args[i + 2], o.height)) {
                error = "--windowed: expected a width and a height of 1.." + std::to_string(DesktopOptions::kMaxSide) +
                        " pixels, got \"" + args[i + 1] + "\" \"" + args[i + 2] + "\"";
                return std::nullopt;
            }
            o.sizeGiven = true;
            i += 2;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot" || a == "--record" || a == "--replay") {
            // The next argument is taken as the file whatever it looks like, even with leading
            // dashes.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + ": expected a file";
                return std::nullopt;
            }
            (a == "--screenshot" ? o.screenshot : a == "--record" ? o.record : o.replay) = args[++i];
        } else {
            rest.push_back(a);
        }
    }
    // Checked after the loop, so the order of the two does not matter.
    if (o.record && o.replay) {
        error = "--record and --replay: a replay is not recorded again; choose one";
        return std::nullopt;
    }
    args = std::move(rest);
    return o;
}

}  // namespace uf
