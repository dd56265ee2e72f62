/*
 * Writes and reads RGB pictures as PNG files through stb_image. Write checks that the pixel buffer
 * fits the stated size before handing it over. Read loads the file into memory under a size limit,
 * removes empty data chunks, checks the picture's dimensions and only then decodes it.
 */
#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdint>
#include <fstream>

namespace uf {

bool PngFile::Write(const std::string& path, const Picture& image, std::string& error) {
    if (image.empty() ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        error = path + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

namespace {

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Empty image-data chunks are allowed but carry nothing; stb_image copies such a chunk into a
// buffer it has not made yet (a null pointer), so they are taken out first.
void DropEmptyImageChunks(std::string& bytes) {
    std::size_t at = 8;  // after the signature
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte checksum, so 12 bytes is
    // the smallest one.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian32(bytes, at);
        if (length == 0 && bytes.compare(at + 4, 4, "IDAT") == 0) {
            bytes.erase(at, 12);
            // The next chunk has moved to the same place, so at stays put and a run of empty
            // chunks goes one by one.
            continue;
        }
        // Compared by subtraction, which cannot wrap because the loop made sure 12 bytes remain.
        if (length > bytes.size() - at - 12) break;  // cut short: stb_image reports it
        at += 12 + length;
    }
}

}  // namespace

std::optional<Picture> PngFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in) {
        // One byte over the limit is asked for, so an oversized file shows itself without being
        // read whole.
        bytes.resize(kMaxFileBytes + 1);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A file shorter than the buffer ends in both fail and eof, which is the normal case; failure
    // without eof means it could not be opened or read.
    if (!in && !in.eof()) {
        error = path + ": cannot read the PNG file";
        return std::nullopt;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = path + ": the PNG file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return std::nullopt;
    }
    DropEmptyImageChunks(bytes);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header alone gives the dimensions, so a small file that unpacks to a huge picture is
    // refused before memory is spent on it.
    if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
        static_cast<long long>(width) * height > kMaxPixels) {
        error = path + ": the picture is larger than " + std::to_string(kMaxPixels) + " pixels";
        return std::nullopt;
    }
    // The final 3 asks for RGB whatever the file holds, which the size of the copy below relies
    // on.
    unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 3);
    if (!pixels) {
        error = path + ": cannot read the PNG file (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Picture image{width, height,
                  std::vector<std::uint8_t>(
                      pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
    stbi_image_free(pixels);
    return image;
}

}  // namespace uf
