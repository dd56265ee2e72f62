/*
 * Reads the command line in two passes, picks the kind of run and returns its exit code. Window
 * options are taken first, then the same argument list goes to the general parser; an error in
 * either prints the usage and gives 2. A desktop run without a display falls back to a headless
 * one.
 */
#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/DesktopOptions.h"
#include "engine/app/DesktopRunner.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/LaunchOptions.h"

namespace {
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    // A variable that is set but empty counts as no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

int Run(std::vector<std::string> args) {
    std::string error;
    const auto display = uf::TakeDesktopOptions(args, error);
    if (!display) {
        std::cerr << "undeadfront: " << error << "\n" << uf::UsageText();
        return 2;
    }
    auto options = uf::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "undeadfront: " << error << "\n" << uf::UsageText();
        return 2;
    }
    switch (options->mode) {
        case uf::LaunchOptions::Mode::Help: std::cout << uf::UsageText(); return 0;
        case uf::LaunchOptions::Mode::Check: return uf::RunCheck(*options);
        case uf::LaunchOptions::Mode::Desktop:
            if (!HasDisplay()) {
                std::cerr << "undeadfront: no display here, so the game runs headless and prints its log.\n"
                             "  For a window, start it on a desktop session, or in a virtual one: xvfb-run ./play\n";
                // Fills in standard output only when no log was named, so an explicit choice
                // survives the fallback.
                if (!options->log) options->log = "-";
                return uf::RunHeadless(*options, *display);
            }
            return uf::RunDesktop(*options, *display);
        case uf::LaunchOptions::Mode::Headless: return uf::RunHeadless(*options, *display);
    }
    // Reached only if the mode matches none of the cases.
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    // Skips the program's name. Run has returned, and its locals are gone, before SDL is shut
    // down.
    const int code = Run(std::vector<std::string>(argv + 1, argv + argc));
    // The window and the sound device shut their own parts down; this releases what SDL keeps
    // for the whole process (its D-Bus connection among them).
    SDL_Quit();
    return code;
}
