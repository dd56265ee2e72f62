/*
 * Loads a whole file into memory within a size limit and, for ReadJsonFile, hands the text to the
 * parser. A failed read gives nullopt with the reason in error.
 */
#include "engine/scene/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/JsonText.h"

namespace uf {

namespace {
// Reads at most kMaxJsonFileBytes + 1 bytes, so an endless source (a device, a pipe) ends too.
bool ReadBounded(std::ifstream& in, std::string& text) {
    char chunk[1 << 16];
    while (in && text.size() <= kMaxJsonFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return text.size() <= kMaxJsonFileBytes;
}
}  // namespace

std::optional<std::string> ReadJsonFileText(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux a directory can be opened as a stream and fails only when read, so it is refused
    // first. A missing path gives false here and is reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read file: is a directory";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read file: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    if (!ReadBounded(in, text)) {
        error = "file larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB";
        return std::nullopt;
    }
    // Reaching the end sets the fail bit too, so only bad() marks a real read error.
    if (in.bad()) {
        error = std::string("cannot read file: ") + std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = ReadJsonFileText(path, error);
    if (!text) return std::nullopt;
    return JsonText::Parse(*text, error);
}

}  // namespace uf
