#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/RgbaImage.h"

namespace uf {

// Every picture the process draws (model textures, UI sprites, particle and decal pictures), by
// a small id the renderers upload once. Built-in pictures come first: "white", "particle" (a
// soft round spot), "smoke" (a soft cloud) and "bullet_hole". Picture files are read once; a
// file that could not be read keeps its error rather than being read again every frame.
class PictureLibrary {
public:
    static constexpr int kNone = -1;
    static constexpr int kWhite = 0;

    static PictureLibrary& Instance();

    // A built-in name, or a PNG file path (relative paths against `baseFolder`). Returns the id,
    // or kNone with `error` set (naming the file and the reason).
    int Resolve(const std::string& nameOrPath, const std::string& baseFolder, std::string& error);
    // A UI sprite: a built-in name, a PNG path, or a picture name ("coin") that stands for
    // assets/ui/NAME.png of the project. A name without such a file yet is kNone
    // with `named` set, so that it can be drawn as a plain rect without an error.
    int ResolveSprite(const std::string& sprite, const std::string& baseFolder, std::string& error, bool& named);
    static bool IsFilePath(const std::string& nameOrPath);
    // The picture a camera draws into (Camera.targetTexture), made on first ask by either the
    // camera or a sprite "target:NAME". Until a renderer draws it, it is one dark pixel.
    int RenderTarget(const std::string& name);
    bool IsRenderTarget(int id) const {
        return id >= 0 && id < Count() && pictures_[static_cast<std::size_t>(id)].target;
    }
    static constexpr const char* kTargetPrefix = "target:";
    int BuiltinId(const std::string& name) const;  // kNone for anything else
    // A decoded picture of a model, kept under `name` (unique, e.g. "file.glb#image3").
    int Add(const std::string& name, RgbaImage image);
    const RgbaImage& Get(int id) const { return *pictures_[static_cast<std::size_t>(id)].image; }
    const std::string& NameOf(int id) const { return pictures_[static_cast<std::size_t>(id)].name; }
    int Count() const { return static_cast<int>(pictures_.size()); }
    static const std::vector<std::string>& BuiltinNames();

private:
    PictureLibrary();
    struct Entry {
        std::string name;
        std::unique_ptr<RgbaImage> image;
        bool target = false;
    };
    std::vector<Entry> pictures_;
    std::map<std::string, int> byName_;
    std::map<std::string, std::string> failures_;
    std::map<std::string, int> sprites_;  // sprite names found, by name and scene folder
    int builtinCount_ = 0;
};

}  // namespace uf
