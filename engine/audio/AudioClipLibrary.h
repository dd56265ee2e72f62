#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthClips.h"

namespace uf {

// Turns the clip names that scenes and components use into clips. A name is, in this order:
// a clip registered from code, one of the synthesized sounds, or a WAV file path (a relative path
// is taken from the given base folder, the scene file's). Files are read once and shared; a name
// that is none of these is reported in the log once and plays nothing from then on.
class AudioClipLibrary {
public:
    // Makes `name` play `clip` (replacing an earlier one of that name); a null clip removes it.
    void Register(const std::string& name, std::shared_ptr<const AudioClip> clip);

    // The clip, or nullptr: silently for an empty name, with one log error per unusable name.
    std::shared_ptr<const AudioClip> Find(const std::string& name, const std::string& baseDir);

    // Lets go of the clips no source or voice holds any more (called when a scene has replaced
    // the last): they are read again when asked for. Names that failed stay remembered.
    void ReleaseUnused();

    // Where a file name is looked for: as given when absolute or without a base, else under it.
    static std::string FilePathOf(const std::string& name, const std::string& baseDir);

private:
    std::shared_ptr<const AudioClip> LoadFile(const std::string& name, const std::string& baseDir);

    SynthClips synth_;
    std::map<std::string, std::shared_ptr<const AudioClip>> registered_;
    // By file path; a null entry is a file that failed (and was reported) already.
    std::map<std::string, std::shared_ptr<const AudioClip>> files_;
};

}  // namespace uf
