/*
 * Looks a name up among the registered clips, then the synthesized sounds, then the WAV files,
 * which are kept by normalized path. Clips are handed out as shared pointers, so a caller's clip
 * outlives its removal here.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <filesystem>

#include "engine/audio/WavReader.h"
#include "engine/core/Debug.h"

namespace uf {

void AudioClipLibrary::Register(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    if (clip) registered_[name] = std::move(clip);
    else registered_.erase(name);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name, const std::string& baseDir) {
    if (name.empty()) return nullptr;
    if (auto it = registered_.find(name); it != registered_.end()) return it->second;
    if (SynthClips::Has(name)) return synth_.Get(name);
    return LoadFile(name, baseDir);
}

void AudioClipLibrary::ReleaseUnused() {
    synth_.ReleaseUnused();
    // A use count of 1 means only this map holds the clip. Null entries stay, or a failed file
    // would be read and reported again.
    std::erase_if(files_, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

std::string AudioClipLibrary::FilePathOf(const std::string& name, const std::string& baseDir) {
    const std::filesystem::path given(name);
    if (given.is_absolute() || baseDir.empty()) return given.lexically_normal().string();
    // Normalizing lets "x/../hit.wav" and "hit.wav" share one entry in files_.
    return (std::filesystem::path(baseDir) / given).lexically_normal().string();
}

std::shared_ptr<const AudioClip> AudioClipLibrary::LoadFile(const std::string& name, const std::string& baseDir) {
    const std::string path = FilePathOf(name, baseDir);
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    WavLoadResult loaded = WavReader::Load(path);
    if (!loaded.clip) {
        Debug::LogError("sound \"" + name + "\" is not a synthesized sound nor a usable sound file: " + loaded.error);
    }
    // Stored even when null, which stops a second attempt.
    files_.emplace(path, loaded.clip);
    return loaded.clip;
}

}  // namespace uf
