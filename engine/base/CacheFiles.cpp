/*
 * Works out the cache folder for a kind of file and moves whole files in and out of it.
 * DirectoryFor only builds a path; Write is what creates the folders. Failures come back as an
 * empty string or false, and the filesystem calls take an error_code so that they report errors
 * instead of throwing them.
 */
#include "engine/base/CacheFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace uf {
namespace {

// Unset, empty and relative values all come back empty, so the caller treats them alike.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string CacheFiles::DirectoryFor(const std::string& kind) {
    std::string base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty()) return {};
        base = home + "/.cache";
    }
    return base + "/undeadfront/" + kind;
}

bool CacheFiles::Read(const std::string& path, std::uintmax_t maxBytes, std::vector<unsigned char>& out) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the resize, so an oversized file costs no memory.
    if (ec || size > maxBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.resize(static_cast<std::size_t>(size));
    // Fails if the file shrank after its size was taken; out is already resized by then, so its
    // contents count only when this returns true.
    return bool(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
}

bool CacheFiles::Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return false;
    // The process id keeps two runs from sharing a temporary file, and staying in the target's
    // folder lets the rename replace it in one step.
    const std::string temp = path + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write error is seen before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace uf
