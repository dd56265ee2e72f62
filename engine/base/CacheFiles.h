#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace uf {

// Files the game keeps between runs only to save time (baked navmeshes, synthesized sounds).
// Every failure is a plain miss: a missing, unreadable or unwritable folder costs time, never a
// run, and nothing is logged, so that a run's log does not depend on what was cached before.
class CacheFiles {
public:
    // <base>/undeadfront/<kind> with base $XDG_CACHE_HOME, else ~/.cache; empty (no cache) when
    // neither variable is set to an absolute path.
    static std::string DirectoryFor(const std::string& kind);

    // The whole file, or false for no file, a file larger than maxBytes or a failed read.
    static bool Read(const std::string& path, std::uintmax_t maxBytes, std::vector<unsigned char>& out);
    // Writes beside the final name and renames over it, so a reader (another run at the same
    // moment included) never sees half a file. Creates the folder. False when it failed.
    static bool Write(const std::string& path, const std::vector<unsigned char>& bytes);
};

}  // namespace uf
