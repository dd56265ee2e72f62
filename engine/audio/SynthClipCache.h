#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace uf {

// Synthesized sounds kept between runs, one file per key: <dir>/<key as hex>.clip holding the
// samples exactly as made (bit for bit), so a cached sound is the same sound, only sooner. The
// key names the recipe and the code that ran it. A missing, damaged or foreign file is a miss
// (see CacheFiles: nothing is logged).
class SynthClipCache {
public:
    // $XDG_CACHE_HOME/undeadfront/sounds, else ~/.cache/undeadfront/sounds; empty for none (and
    // always in the browser, which keeps no files between visits).
    static std::string DefaultDirectory();

    explicit SynthClipCache(std::string directory) : directory_(std::move(directory)) {}

    std::string PathFor(std::uint64_t key) const;
    // The cached clip named `name`, or nullptr on a miss.
    std::shared_ptr<const AudioClip> Load(std::uint64_t key, const std::string& name) const;
    bool Store(std::uint64_t key, const AudioClip& clip) const;

private:
    std::string directory_;
};

}  // namespace uf
