#pragma once

#include <filesystem>
#include <string>

namespace uf {

// In the browser the page's file system lives in memory; the save folder is mirrored into the
// page's persistent storage (localStorage, written synchronously), so a save that was synced is
// kept when the page closes. On the desktop both calls do nothing.
class BrowserSaveMirror {
public:
    // Copies every file of `folder` to the page's storage and forgets files no longer there.
    // False with `why` when the storage refuses (full or switched off).
    static bool Store(const std::filesystem::path& folder, std::string& why);
    // Puts the stored files of `folder` back into the page's file system, before the save loads.
    static void Restore(const std::filesystem::path& folder);
};

}  // namespace uf
