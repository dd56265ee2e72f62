// Fuzz target: a PNG picture file, read as the game reads pictures (RGB, 8 bits a channel).
// Whatever is accepted holds exactly width x height pixels.
#include <cstdint>
#include <cstdlib>

#include "engine/render/PngFile.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = uf::fuzz::FuzzScratch::Write("picture.png", data, size);
    std::string error;
    const auto picture = uf::PngFile::Read(file, error);
    if (!picture) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (picture->width <= 0 || picture->height <= 0 ||
        picture->rgb.size() != static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 3)
        std::abort();
    return 0;
}
