/*
 * Checks the outer structure of a binary glTF file held in memory and returns the first fault as
 * text, or an empty string. Check walks the header, the JSON chunk and the optional binary chunk
 * by their stated lengths, then parses the JSON and hands it to CheckBuffers with the binary
 * chunk's length. CheckBuffers compares the buffers, views and pictures the JSON describes with
 * what is really there. Each length is tested before the bytes it covers are read, so the order of
 * the checks matters.
 */
#include "engine/assets/GlbContainer.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/JsonText.h"

namespace uf {

namespace {

constexpr std::uint32_t kMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

// Copies the bytes instead of casting the pointer, since p need not be aligned for a 32-bit read.
std::uint32_t Word(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // the format is little-endian, as are the machines we run on
}

// False means the key is there but is not an unsigned integer, such as a negative number, a
// fraction or a string. An absent key is no fault here: callers pass ~0 as the fallback for a
// required key, so that a later range check refuses it.
bool Unsigned(const nlohmann::json& object, const char* key, std::uint64_t fallback, std::uint64_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_number_unsigned()) return false;
    out = it->get<std::uint64_t>();
    return true;
}

std::string CheckBuffers(const nlohmann::json& doc, std::uint64_t binLength) {
    const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& buffers = doc.contains("buffers") ? doc["buffers"] : empty;
    const nlohmann::json& views = doc.contains("bufferViews") ? doc["bufferViews"] : empty;
    if (!buffers.is_array() || !views.is_array()) return "\"buffers\" and \"bufferViews\" must be arrays";
    std::vector<std::uint64_t> lengths;
    for (const nlohmann::json& b : buffers) {
        std::uint64_t length = 0;
        if (!b.is_object() || !Unsigned(b, "byteLength", 0, length)) return "a buffer without a byte length";
        if (b.contains("uri")) return "a buffer refers to an outside file; models must be self-contained .glb files";
        // From here on lengths has at most one entry, so a view can only name buffer 0.
        if (!lengths.empty()) return "more than one buffer; a .glb file holds one";
        if (length > binLength) return "the buffer is longer than the file's binary chunk (truncated file?)";
        lengths.push_back(length);
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        const nlohmann::json& v = views[i];
        std::uint64_t buffer = 0, offset = 0, length = 0;
        if (!v.is_object() || !Unsigned(v, "buffer", ~0ull, buffer) || !Unsigned(v, "byteOffset", 0, offset) ||
            !Unsigned(v, "byteLength", ~0ull, length) || buffer >= lengths.size())
            return "buffer view " + std::to_string(i) + " is malformed";
        // The offset is compared first so that the subtraction cannot wrap. With a buffer of 100
        // bytes, offset 90 and length 20 fail because 20 > 10. A missing byteLength, read as ~0,
        // is also refused here.
        if (offset > lengths[buffer] || length > lengths[buffer] - offset)
            return "buffer view " + std::to_string(i) + " reaches past the end of its buffer";
    }
    if (doc.contains("images") && doc["images"].is_array())
        for (const nlohmann::json& image : doc["images"]) {
            std::uint64_t view = 0;
            if (!image.is_object() || image.contains("uri") || !Unsigned(image, "bufferView", ~0ull, view) ||
                view >= views.size())
                return "a picture is not stored inside the file";
        }
    return {};
}

}  // namespace

std::string GlbContainer::Check(const std::uint8_t* bytes, std::size_t size) {
    if (size > kMaxFileBytes) return "the file is larger than 64 MiB";
    // 20 bytes are the 12-byte file header and the first chunk's 8-byte header, which the reads
    // below rely on.
    if (size < 20) return "the file is truncated (no header)";
    if (Word(bytes) != kMagic) return "not a binary glTF file (wrong magic number)";
    if (Word(bytes + 4) != 2) return "glTF version " + std::to_string(Word(bytes + 4)) + " is not supported (2 is)";
    // The length the header states, not size, bounds the chunks below; bytes after it are ignored.
    const std::uint64_t total = Word(bytes + 8);
    if (total > size)
        return "the file is truncated (" + std::to_string(size) + " of " + std::to_string(total) + " bytes)";
    const std::uint64_t jsonLength = Word(bytes + 12);
    if (Word(bytes + 16) != kJsonChunk) return "the first chunk is not the JSON chunk";
    if (20 + jsonLength > total) return "the JSON chunk reaches past the end of the file (truncated file?)";
    std::uint64_t binLength = 0;
    // Chunks start on multiples of 4: with 5 bytes of JSON the text ends at 25 and the next chunk
    // is looked for at 28.
    const std::uint64_t binAt = (20 + jsonLength + 3) & ~3ull;
    // With no room for another chunk header the binary length stays 0, and CheckBuffers then
    // refuses a buffer that claims bytes.
    if (binAt + 8 <= total) {
        binLength = Word(bytes + binAt);
        if (Word(bytes + binAt + 4) != kBinChunk) return "the second chunk is not the binary chunk";
        if (binAt + 8 + binLength > total) return "the binary chunk reaches past the end of the file (truncated file?)";
    }
    // The same limits as every JSON the game reads: the glTF parser walks the text once per
    // level of nesting (extras may nest anything), so a deep file would run the stack out there.
    std::string error;
    const auto doc = JsonText::Parse(std::string_view(reinterpret_cast<const char*>(bytes + 20), jsonLength), error);
    if (!doc) return "the JSON chunk: " + error;
    if (!doc->is_object()) return "the JSON chunk is not a JSON object";
    return CheckBuffers(*doc, binLength);
}

}  // namespace uf
