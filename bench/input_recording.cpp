// What recording a played run costs a frame: the frame-length line, a typical frame's input
// changes (a finger on the joystick, a key, the mouse) and the write to the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/input/InputRecorder.h"

namespace {

void RecordingAFrame(benchmark::State& state) {
    const std::string file = (std::filesystem::temp_directory_path() / "uf-bench-recording.txt").string();
    uf::InputRecorder recorder;
    std::string why;
    if (!recorder.Open(file, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    recorder.Start(uf::ScriptRecording{}, "{}");
    std::int64_t frame = 0;
    for (auto _ : state) {
        recorder.BeginFrame(frame++, 1.0 / 60.0);
        recorder.Record(uf::ScriptTouch{uf::ScriptTouch::Kind::Move, 3, {201.5f, 180.25f}});
        recorder.Record(uf::ScriptKey{uf::KeyCode::W, true});
        recorder.Record(uf::ScriptMouseDelta{{3.0f, -1.5f}});
        recorder.Record(uf::ScriptDevice{uf::InputDevice::KeyboardMouse});
    }
    recorder.End();
    std::remove(file.c_str());
}
BENCHMARK(RecordingAFrame);

}  // namespace
