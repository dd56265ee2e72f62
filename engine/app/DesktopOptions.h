#pragma once
#include <optional>
#include <string>
#include <vector>

namespace uf {

// What the command line says about the picture: the window (or offscreen picture) size,
// fullscreen, and a screenshot of the last frame.
//   --windowed W H     a window of W x H pixels (default 1280 x 720); headless pictures too
//   --fullscreen       start fullscreen (F11 toggles at any time)
//   --screenshot FILE  write the last frame as a PNG file (with --frames N: frame N's)
//   --record FILE      write the run as a recording (a window only; see docs/replay.md)
//   --replay FILE      play a recording back in the window, to watch it
struct DesktopOptions {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMaxSide = 8192;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool sizeGiven = false;
    bool fullscreen = false;
    std::optional<std::string> screenshot;
    std::optional<std::string> record;
    std::optional<std::string> replay;
};

// Takes these options out of `args` (leaving the rest for ParseCommandLine) and returns them, or
// nullopt with `error` set to one clear message.
std::optional<DesktopOptions> TakeDesktopOptions(std::vector<std::string>& args, std::string& error);

}  // namespace uf
