/*
 * Keeps every picture under a small integer id, its position in `pictures_`, and hands out the
 * same id whenever a name comes back. Built-in pictures, decoded files, render targets and
 * pictures added by other code share one name table, and all enter through Add. Resolve handles
 * built-in names and paths, while ResolveSprite also accepts render targets and bare sprite names.
 */
#include "engine/assets/PictureLibrary.h"

#include <filesystem>

#include "engine/assets/AssetPath.h"
#include "engine/assets/BuiltinPictures.h"
#include "engine/assets/ImageDecoder.h"

namespace uf {

const std::vector<std::string>& PictureLibrary::BuiltinNames() {
    static const std::vector<std::string> names = {"white", "particle", "smoke", "bullet_hole"};
    return names;
}

PictureLibrary& PictureLibrary::Instance() {
    static PictureLibrary library;
    return library;
}

// The built-ins go in first, so their ids are exactly those below `builtinCount_`, which BuiltinId
// relies on.
PictureLibrary::PictureLibrary() {
    for (const std::string& name : BuiltinNames()) Add(name, BuiltinPictures::Build(name));
    builtinCount_ = Count();
}

int PictureLibrary::BuiltinId(const std::string& name) const {
    const auto it = byName_.find(name);
    return it != byName_.end() && it->second < builtinCount_ ? it->second : kNone;
}

bool PictureLibrary::IsFilePath(const std::string& nameOrPath) {
    return nameOrPath.find('.') != std::string::npos || nameOrPath.find('/') != std::string::npos;
}

int PictureLibrary::ResolveSprite(const std::string& sprite, const std::string& baseFolder, std::string& error,
                                  bool& named) {
    // Tells the caller whether `sprite` was taken as a bare name; it is set before the search, so
    // it holds on failure too.
    named = false;
    // The prefix alone, with no name after it, is not a render target and goes on to the checks
    // below.
    if (sprite.rfind(kTargetPrefix, 0) == 0 && sprite.size() > std::string(kTargetPrefix).size())
        return RenderTarget(sprite.substr(std::string(kTargetPrefix).size()));
    if (BuiltinId(sprite) != kNone || IsFilePath(sprite)) return Resolve(sprite, baseFolder, error);
    named = true;
    // Every image asks every frame: a found sprite is remembered rather than looked for on disk.
    std::string key = sprite + '\n' + baseFolder;
    if (const auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    const std::string file = ResolveAssetPath("assets/ui/" + sprite + ".png", baseFolder);
    if (!std::filesystem::exists(file)) {
        error = "no picture \"" + sprite + "\" (" + file + ")";
        return kNone;
    }
    // `file` is already resolved, hence the empty base folder.
    const int id = Resolve(file, "", error);
    // Only successes are stored, so a sprite missing from disk is looked for again at the next
    // call and found once it exists.
    if (id != kNone) sprites_.emplace(std::move(key), id);
    return id;
}

// Finds the target or creates it, so whoever asks first, the user or the drawer, both get the same
// id.
int PictureLibrary::RenderTarget(const std::string& name) {
    const std::string key = kTargetPrefix + name;
    if (const auto it = byName_.find(key); it != byName_.end()) return it->second;
    RgbaImage dark;
    dark.width = dark.height = 1;
    // One opaque dark pixel, so that the id has an image from the start.
    dark.rgba = {16, 20, 26, 255};
    const int id = Add(key, std::move(dark));
    pictures_[static_cast<std::size_t>(id)].target = true;
    return id;
}

int PictureLibrary::Add(const std::string& name, RgbaImage image) {
    // The first image under a name stays; a later one is dropped and the old id returned.
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second;
    // The count before the append is the index the new entry is about to get.
    byName_[name] = Count();
    pictures_.push_back({name, std::make_unique<RgbaImage>(std::move(image))});
    return Count() - 1;
}

int PictureLibrary::Resolve(const std::string& nameOrPath, const std::string& baseFolder, std::string& error) {
    // Built-in names come before files, so "smoke" never touches the disk.
    if (const int id = BuiltinId(nameOrPath); id != kNone) return id;
    if (nameOrPath.empty()) {
        error = "no picture named";
        return kNone;
    }
    const std::string key = ResolveAssetPath(nameOrPath, baseFolder);
    if (const auto it = byName_.find(key); it != byName_.end()) return it->second;
    if (const auto it = failures_.find(key); it != failures_.end()) {
        error = it->second;
        return kNone;
    }
    std::string reason;
    std::optional<RgbaImage> image = ImageDecoder::Load(key, reason);
    if (!image) {
        // Remembered by resolved path, so a damaged file isn't decoded again at every request.
        error = failures_[key] = "picture \"" + nameOrPath + "\": " + reason;
        return kNone;
    }
    return Add(key, std::move(*image));
}

}  // namespace uf
