// Fuzz target: the browser's stored save folder as the page packs it, put back into a save
// folder and then loaded as the game loads its save. Nothing is ever written outside the save
// folder, whatever the stored names; every refusal says why.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/BrowserSaveMirror.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/support/FuzzScratch.h"

namespace {
namespace fs = std::filesystem;

void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The save folder sits two levels down, so an escape upwards (or a sibling) would show.
    const fs::path root = uf::fuzz::FuzzScratch::Folder() / "websave";
    const fs::path folder = root / "page" / "save";
    fs::remove_all(root);
    fs::create_directories(root / "page");
    const auto problems =
        uf::BrowserSaveMirror::Unpack(folder, std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& problem : problems) Require(!problem.empty());
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path() == folder || entry.path() == folder.parent_path()) continue;
        Require(entry.path().parent_path() == folder && entry.symlink_status().type() == fs::file_type::regular);
    }
    bool silentRefusal = false;
    uf::PrefsStore store(folder / "prefs.json", [&](const std::string& message) { silentRefusal |= message.empty(); });
    Require(!silentRefusal);
    return 0;
}
