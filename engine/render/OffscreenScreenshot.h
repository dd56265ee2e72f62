#pragma once
#include <string>

namespace uf {

class Engine;

// Draws the engine's world as it is now (main camera, lights, user interface) into a
// width x height picture without any window, and writes it as a PNG file. No frame is run: the
// game does not move. The user interface is laid out for the input state's screen size, so give
// the same size as the run's screen. False with `error` set when there is no offscreen GLES 3
// context, the size is unusable or the file cannot be written.
bool RenderOffscreenScreenshot(Engine& engine, int width, int height, const std::string& file, std::string& error);

}  // namespace uf
