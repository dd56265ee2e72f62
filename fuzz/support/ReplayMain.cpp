// Replays inputs through a fuzz target without libFuzzer: each argument is a file or a folder
// of files, and every file is fed to the target once. The test suite runs every target over its
// committed corpus and regression inputs this way, with the build's own compiler.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
namespace fs = std::filesystem;

std::set<fs::path> Inputs(const fs::path& arg) {
    if (!fs::is_directory(arg)) return {arg};
    std::set<fs::path> files;  // sorted: the same order on every machine
    for (const auto& entry : fs::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) files.insert(entry.path());
    return files;
}
}  // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::fprintf(stderr, "replay: %s does not exist\n", argv[i]);
            return 2;
        }
        for (const fs::path& file : Inputs(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return replayed > 0 ? 0 : 2;
}
