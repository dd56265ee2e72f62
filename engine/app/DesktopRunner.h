#pragma once

namespace uf {

struct DesktopOptions;
struct LaunchOptions;

// The game in a window: loads the project and the first scene as a headless run does, then runs
// a frame per display refresh with the real frame time, drawing with OpenGL ES 3.0 and reading
// the keyboard, the mouse and touches. Runs until the window is closed or the game quits; with
// --frames N (or --seconds S of real time, or --screenshot alone: 600 frames) it stops after
// that many. --input, --dump, --log, --prefs, --seed and the scene options work as headless;
// --dt does not apply (frames take the time they take). Returns the exit code: 0 after a run,
// 2 when an argument, a file or the window is refused (the message is on stderr).
int RunDesktop(const LaunchOptions& launch, const DesktopOptions& desktop);

}  // namespace uf
