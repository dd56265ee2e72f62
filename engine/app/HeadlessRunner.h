#pragma once

namespace uf {

struct DesktopOptions;
struct LaunchOptions;

// Runs the game without window or sound device for a fixed number of frames of fixed length,
// with scripted input: what tests, benchmarks and autoplay use. Returns the exit code (0 after a
// run, 2 when an argument or a file is refused; the message is on stderr).
int RunHeadless(const LaunchOptions& options, const DesktopOptions& display);

// `undeadfront check FILE...`: prints every problem, one per line; 1 when there are any.
int RunCheck(const LaunchOptions& options);

}  // namespace uf
