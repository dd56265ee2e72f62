#include "fuzz/support/FuzzScratch.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/ProjectFile.h"

namespace uf::fuzz {

namespace fs = std::filesystem;

namespace {

// Removed when the process ends normally, so replay runs in ./test leave nothing in /tmp; a
// crashing run keeps its folder for a look. remove_all drops the prefab link, not its target.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() : path(fs::temp_directory_path() / ("uf-fuzz-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
        std::error_code ignored;
        fs::create_directory_symlink(fs::path(UF_SOURCE_DIR) / "scenes" / "prefabs", path / "prefabs", ignored);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const fs::path& FuzzScratch::Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

std::string FuzzScratch::Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
}

void FuzzScratch::PrepareGame() {
    static const bool prepared = [] {
        Debug::SetKeepEntries(false);  // millions of inputs would keep millions of log lines
        LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
        return true;
    }();
    (void)prepared;
}

}  // namespace uf::fuzz
