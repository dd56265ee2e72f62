#include "engine/nav/NavMeshCache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/nav/NavHasher.h"

namespace uf {

namespace {
constexpr std::uintmax_t kLargestFile = 256u << 20;  // far beyond any level; refuses junk

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}
}  // namespace

std::string NavMeshCache::DefaultDirectory() {
    std::string base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty()) return {};
        base = home + "/.cache";
    }
    return base + "/undeadfront/navmesh";
}

std::string NavMeshCache::PathFor(std::uint64_t key) const {
    return directory_ + "/" + NavHasher::Hex(key) + ".bin";
}

bool NavMeshCache::Load(std::uint64_t key, NavMeshData& out) const {
    if (directory_.empty()) return false;
    const std::string path = PathFor(key);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestFile) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    return NavMeshData::Deserialize(bytes, key, out);
}

bool NavMeshCache::Store(std::uint64_t key, const NavMeshData& data) const {
    if (directory_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) return false;
    const std::string path = PathFor(key);
    const std::string temp = path + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    const std::vector<unsigned char> bytes = data.Serialize(key);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
