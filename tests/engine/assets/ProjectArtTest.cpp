/*
 * Checks the art in the source tree's assets directory against what the reader and decoder accept
 * and what a table expects by name. Each .glb must load and hold a mesh; one listed in the table
 * must also have a skin and the clips and bones named there. Each .png must decode. Without models
 * the first test is skipped, and without pictures the second passes with nothing to check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/GlbReader.h"
#include "engine/assets/ImageDecoder.h"

namespace uf {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesEndingIn(const std::string& ending) {
    std::vector<std::string> out;
    const fs::path root = fs::path(UF_SOURCE_DIR) / "assets";
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().string().ends_with(ending)) out.push_back(entry.path().string());
    // Directory iteration has no set order; sorting makes runs visit the files alike.
    std::sort(out.begin(), out.end());
    return out;
}

// The clips and bones the game's scenes and code ask for by name.
const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>>& Named() {
    static const std::vector<std::string> zombie = {"idle",    "walk", "run",  "attack",
                                                    "attack1", "hit0", "hit1", "death"};
    static const std::vector<std::string> soldier = {"idle", "walk", "run", "shoot", "Death"};
    // Keys are paths below assets/; each pair holds the clips first, then the bones.
    static const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> named = {
        {"characters/zombie_civilian.glb", {zombie, {"Head", "Hips"}}},
        {"characters/zombie_soldier.glb", {zombie, {"Head", "Hips"}}},
        {"characters/zombie_hazmat.glb", {zombie, {"Head", "Hips"}}},
        {"characters/zombie_dog.glb", {{"walk", "run", "attack1", "hit0", "hit1", "death"}, {"Head", "Jaw"}}},
        {"characters/soldier_enemy.glb", {soldier, {"Neck", "Head", "Muzzle"}}},
        {"characters/soldier_companion.glb", {soldier, {"Neck", "Head", "Muzzle"}}},
    };
    return named;
}

TEST(ProjectArt, EveryModelLoadsAndHasTheClipsAndBonesTheGameNames) {
    const std::vector<std::string> models = FilesEndingIn(".glb");
    if (models.empty()) GTEST_SKIP() << "no assets/ in this tree";
    std::set<std::string> seen;
    for (const std::string& path : models) {
        const GlbReader::Result read = GlbReader::Load(path);
        // Ends the whole test at the first unreadable model, while the EXPECT checks below carry
        // on and report each miss.
        ASSERT_TRUE(read.model) << read.error;
        EXPECT_FALSE(read.model->meshes.empty()) << path;
        const std::string relative = fs::relative(path, fs::path(UF_SOURCE_DIR) / "assets").string();
        const auto it = Named().find(relative);
        if (it == Named().end()) continue;
        seen.insert(relative);
        for (const std::string& clip : it->second.first)
            EXPECT_NE(read.model->FindClip(clip), nullptr) << path << ": " << clip;
        for (const std::string& bone : it->second.second)
            EXPECT_GE(read.model->FindNode(bone), 0) << path << ": " << bone;
        EXPECT_FALSE(read.model->skins.empty()) << path;
    }
    // Catches a listed model that is missing or renamed, which the loop would pass over in
    // silence.
    EXPECT_EQ(seen.size(), Named().size());
}

TEST(ProjectArt, EveryPictureDecodes) {
    for (const std::string& path : FilesEndingIn(".png")) {
        std::string error;
        EXPECT_TRUE(ImageDecoder::Load(path, error)) << error;
    }
}

}  // namespace
}  // namespace uf
