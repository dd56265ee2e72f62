#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace uf {

// In the browser the page's file system lives in memory; the save folder is mirrored into the
// page's persistent storage (localStorage, written synchronously), so a save that was synced is
// kept when the page closes. On the desktop Store and Restore do nothing.
//
// The page's storage is outside input (any script of the page's origin, or the player, may
// change it), so what comes back is checked here, in code the desktop builds and tests too: the
// page hands over the stored files packed (see Unpack) and only plain file names of the save
// folder are written; whatever their content, the save reader judges it as it judges any file.
class BrowserSaveMirror {
public:
    // Copies every file of `folder` to the page's storage and forgets files no longer there.
    // False with `why` when the storage refuses (full or switched off).
    static bool Store(const std::filesystem::path& folder, std::string& why);
    // Puts the stored files of `folder` back into the page's file system, before the save loads.
    // Returns what could not be put back, one message each (nothing on the desktop).
    static std::vector<std::string> Restore(const std::filesystem::path& folder);

    // The stored files as the page packs them: for each, its name's length (4 bytes, little
    // endian), the name (UTF-8), the content's length and the content. Writes every file whose
    // name is a plain file name into `folder` and returns a message for each one refused (a name
    // with a path in it, a packing cut short...).
    static std::vector<std::string> Unpack(const std::filesystem::path& folder, std::string_view packed);

    // A name the mirror writes: not empty, not "." or "..", no folder separator or NUL, at
    // most 255 bytes.
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace uf
