/*
 * Loads the project settings from one JSON file, all or nothing. LoadProjectFile fills a fresh
 * ProjectSettings key by key and gathers problems as it goes instead of stopping at the first.
 * Scene entries go through ReadSceneEntry and physics values through ReadSetting, which runs the
 * field codecs behind a ProjectReadContext. All of them append to the same error list, and the
 * caller's settings are replaced only if that list ends up empty.
 */
#include "engine/scene/ProjectFile.h"

#include <filesystem>

#include "engine/core/ProjectSettings.h"
#include "engine/reflect/Codecs.h"
#include "engine/scene/JsonFile.h"

namespace uf {

namespace fs = std::filesystem;

namespace {
// Reads the project file's numbers with the scene fields' codecs, so they meet the same rules.
class ProjectReadContext final : public ReadContext {
public:
    // The context owns its prefix but only refers to the error list, so the list must outlive it.
    ProjectReadContext(std::string base, std::vector<std::string>& errors) : base_(std::move(base)), errors_(errors) {}
    void Error(const std::string& reason) override { errors_.push_back(base_ + Pointer() + ": " + reason); }
    // A project file has no objects to point at, so a reference is refused and the output is left
    // untouched.
    bool ResolveRef(const std::string&, const TypeInfo&, Object*&) override { return false; }

private:
    std::string base_;
    std::vector<std::string>& errors_;
};

// Success is judged by whether the error list grew during the read: two errors before and two
// after means the value was good. Reading into a temporary keeps the default in `out` when the
// codec complains.
template <class T>
bool ReadSetting(const nlohmann::json& value, T& out, const std::string& where, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    ProjectReadContext ctx(where, errors);
    T read{};
    CodecFor<T>().Read(value, &read, ctx);
    if (errors.size() != before) return false;
    out = read;
    return true;
}
// One build index: a file name, or a list of the files the index may stand for (its variants).
template <class Fail>
void ReadSceneEntry(const nlohmann::json& entry, const std::string& pointer, const fs::path& base, ProjectSettings& out,
                    Fail& fail) {
    // Names are relative to the project file's folder, not the working directory: "../maps/a.json"
    // in scenes/project.json becomes "maps/a.json". The path is tidied as text only, without
    // looking at the disk.
    auto resolve = [&](const nlohmann::json& name) {
        return (base / name.get<std::string>()).lexically_normal().string();
    };
    std::vector<std::string> variants;
    if (entry.is_array()) {
        if (entry.empty()) fail(pointer, "expected at least one scene file name");
        for (std::size_t v = 0; v < entry.size(); ++v) {
            if (entry[v].is_string()) variants.push_back(resolve(entry[v]));
            else fail(pointer + "/" + std::to_string(v), "expected a file name");
        }
    } else if (!entry.is_string()) {
        fail(pointer, "expected a file name or a list of file names");
    }
    // Both lists grow by one even for a faulty entry, so a position in them stays the build index
    // and later pointers stay right. A list of one file counts as a plain name and gets no
    // variants; with two files the first is also the scene itself. The empty string put in for a
    // bad entry never reaches the caller, because an error was recorded with it.
    out.scenes.push_back(entry.is_string() ? resolve(entry) : variants.empty() ? std::string() : variants.front());
    out.sceneVariants.push_back(variants.size() > 1 ? variants : std::vector<std::string>{});
}

}  // namespace

std::vector<std::string> LoadProjectFile(const std::string& path, ProjectSettings& settings) {
    std::vector<std::string> errors;
    auto fail = [&](const std::string& pointer, const std::string& reason) {
        errors.push_back(path + ":" + pointer + ": " + reason);
    };
    std::string readError;
    auto json = ReadJsonFile(path, readError);
    // The two colons enclose an empty JSON pointer, which means the whole document.
    if (!json) return {path + ":: " + readError};
    if (!json->is_object()) return {path + ":: expected a JSON object"};

    // Keys absent from the file end up with the defaults of ProjectSettings, not with what the
    // caller's object held before.
    ProjectSettings out;
    const fs::path base = fs::path(path).parent_path();
    for (const auto& [key, value] : json->items()) {
        if (key == "scenes") {
            if (!value.is_array()) {
                fail("/scenes", "expected an array of scene file names");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i)
                ReadSceneEntry(value[i], "/scenes/" + std::to_string(i), base, out, fail);
        } else if (key == "tags") {
            if (!value.is_array()) {
                fail("/tags", "expected an array of tag names");
                continue;
            }
            // The file's list replaces the default tags, but "Untagged" stays first. Repeated
            // tags, "Untagged" among them, are dropped without an error.
            out.tags = {"Untagged"};
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) {
                    fail("/tags/" + std::to_string(i), "expected a tag name");
                    continue;
                }
                if (!out.HasTag(value[i].get<std::string>())) out.tags.push_back(value[i].get<std::string>());
            }
        } else if (key == "layers") {
            if (!value.is_object()) {
                fail("/layers", "expected an object of layer number to name");
                continue;
            }
            for (const auto& [number, name] : value.items()) {
                int index = -1;
                try {
                    index = std::stoi(number);
                } catch (...) {}
                // A key that is no number leaves the index at -1. Comparing the text again catches
                // what stoi lets through: "07" parses as 7 and "3x" as 3, yet neither matches its
                // key.
                if (index < 0 || index > 31 || std::to_string(index) != number) {
                    fail("/layers/" + number, "layer numbers are 0 to 31");
                    continue;
                }
                if (!name.is_string()) {
                    fail("/layers/" + number, "expected a layer name");
                    continue;
                }
                out.layers[static_cast<std::size_t>(index)] = name.get<std::string>();
            }
        } else if (key == "physics") {
            if (!value.is_object()) {
                fail("/physics", "expected an object");
                continue;
            }
            for (const auto& [pk, pv] : value.items()) {
                const std::string where = path + ":/physics/" + pk;
                if (pk == "fixedDeltaTime") {
                    float step = 0;
                    if (ReadSetting(pv, step, where, errors)) {
                        if (step > 0) out.fixedDeltaTime = step;
                        else fail("/physics/" + pk, "expected a positive step in seconds");
                    }
                } else if (pk == "queriesHitTriggers") ReadSetting(pv, out.queriesHitTriggers, where, errors);
                else if (pk == "gravity") ReadSetting(pv, out.gravity, where, errors);
                else fail("/physics/" + pk, "unknown physics setting");
            }
        } else {
            fail("/" + key, "unknown project setting");
        }
    }
    if (errors.empty()) settings = out;
    return errors;
}

// The first path depends on the working directory, the second is fixed at compile time and is
// returned without checking that it exists.
std::string DefaultProjectFile() {
    if (fs::exists("scenes/project.json")) return "scenes/project.json";
    return std::string(UF_SOURCE_DIR) + "/scenes/project.json";
}

}  // namespace uf
