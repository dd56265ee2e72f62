// Frame times of the level scenes played in a window, as a player sees them on this machine
// (under xvfb-run, OpenGL ES on llvmpipe): the game binary runs each scene in a 1280 x 720
// window for a while, holding the fire button, and records every frame's real length; the
// figures are the 50th and 99th percentiles and the longest frame. The scene loads before the
// first frame (and the renderer prepares its meshes, pictures and shaders then), so every frame
// counts, the first one drawn too. Goal: no frame above 100 ms. `cpu_ms_per_frame` is the game
// process's CPU time (all of llvmpipe's threads) per frame: steadier than the frame times on a
// machine others are busy on, which stretch every frame; `load_average` is the machine's over the
// last minute, as the run ends (docs/frames.md).
//
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench_journey_frames
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path GameBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "undeadfront";
}

// The real length of every frame of a recording (its `dt` lines), in milliseconds.
std::vector<double> FrameLengths(const std::filesystem::path& recording) {
    std::vector<double> ms;
    std::ifstream in(recording);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string at, frame, kind;
        double seconds = 0;
        if (words >> at >> frame >> kind && kind == "dt" && words >> seconds) ms.push_back(seconds * 1000.0);
    }
    return ms;
}

// User and system time of the finished children so far, in milliseconds.
double ChildrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Percentile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

void PlayInWindow(benchmark::State& state, int scene, int frames) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("uf-bench-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "play.txt") << "@frame 30 press /GameController/HUD/FireButton\n";
    std::vector<double> ms;
    double cpuMs = 0;
    for (auto _ : state) {
        std::filesystem::remove(dir / "prefs.json");
        const std::string cmd = "cd " UF_SOURCE_DIR " && " + GameBinary().string() + " --windowed 1280 720 --start " +
                                std::to_string(scene) + " --frames " + std::to_string(frames) + " --prefs " +
                                (dir / "prefs.json").string() + " --input " + (dir / "play.txt").string() +
                                " --record " + (dir / "run.txt").string() + " > " + (dir / "out.txt").string() +
                                " 2>&1";
        const double cpuStart = ChildrenCpuMs();
        const int status = std::system(cmd.c_str());
        cpuMs = ChildrenCpuMs() - cpuStart;
        if (status != 0) {
            state.SkipWithError(("the game did not run: see its output in " + (dir / "out.txt").string()).c_str());
            return;
        }
        ms = FrameLengths(dir / "run.txt");
    }
    if (ms.size() < 2) {
        state.SkipWithError("the recording holds no frames");
        return;
    }
    ms.erase(ms.begin());  // the length given to the first frame, before any was measured
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(ms.size() + 1);
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    double load[1] = {0};
    state.counters["load_average"] = ::getloadavg(load, 1) == 1 ? load[0] : -1.0;
    state.counters["over_100ms"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 100.0; }));
    std::filesystem::remove_all(dir);
}

// The checkpoint campaign's first section: the opening cutscenes, the walk, the first waves.
void BM_CheckpointSectionInWindow(benchmark::State& state) { PlayInWindow(state, 1, 1200); }
// The street level: its zombies and dogs coming at the player.
void BM_StreetLevelInWindow(benchmark::State& state) { PlayInWindow(state, 2, 1200); }
// The bonus arena: a new zombie every second.
void BM_BonusLevelInWindow(benchmark::State& state) { PlayInWindow(state, 3, 1200); }

BENCHMARK(BM_CheckpointSectionInWindow)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StreetLevelInWindow)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BonusLevelInWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
