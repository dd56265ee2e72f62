/*
 * Builds a synthetic frame with small items for the different drawing states: meshes grouped by
 * picture and skinning, then quads for each picture, then a plain rect and a letter. Nowhere
 * serves as the projection, so the meshes land outside the view.
 */
#include "engine/render/WarmUpFrame.h"

#include <map>
#include <utility>

#include "engine/assets/PictureLibrary.h"
#include "engine/render/MeshLibrary.h"

namespace uf {

glm::mat4 WarmUpFrame::Nowhere() {
    // With the first three columns zero, a point's coordinates cancel out and (x, y, z, 1) becomes
    // (2, 0, 0, 1).
    glm::mat4 m(0.0f);
    m[3] = glm::vec4(2, 0, 0, 1);
    return m;
}

FrameDrawList WarmUpFrame::Build(const MeshLibrary& meshes, const PictureLibrary& pictures) {
    FrameDrawList f;
    f.hasCamera = f.hasSun = f.shadows = f.sky = f.fog = true;
    f.view = glm::mat4(1.0f);
    f.projection = Nowhere();
    // The smallest mesh of each picture, rigid and skinned: what is drawn does not matter, only
    // the state it is drawn with.
    std::map<std::pair<int, bool>, int> smallest;
    int joints = 0;
    for (int id = 0; id < meshes.Count(); ++id) {
        const MeshData& data = meshes.Get(id);
        if (data.indices.empty()) continue;
        const auto key = std::make_pair(data.picture, data.jointCount > 0);
        const auto it = smallest.find(key);
        // On equal index counts the lower id stays.
        if (it == smallest.end() || meshes.Get(it->second).indices.size() > data.indices.size()) smallest[key] = id;
        joints = std::max(joints, data.jointCount);
    }
    // Three rows per joint, sized for the largest joint count, so the skinned items can all start
    // at row 0; 20 joints give 60 rows.
    f.jointRows.assign(static_cast<std::size_t>(joints) * 3, glm::vec4(0.0f));
    for (const auto& [key, id] : smallest) {
        DrawItem item{id};
        if (key.second) {
            item.firstJointRow = 0;
            item.jointCount = meshes.Get(id).jointCount;
        }
        f.opaque.push_back(item);
        // The opaque list already holds its own copy, so this changes only the see-through one.
        item.color.a = 0.5f;
        f.transparent.push_back(item);
    }
    for (int picture = 0; picture < pictures.Count(); ++picture) {
        WorldQuad quad{{glm::vec3(0), glm::vec3(0), glm::vec3(0), glm::vec3(0)}, glm::vec4(1.0f), picture};
        f.decals.push_back(quad);
        f.particles.push_back(quad);
        quad.additive = true;
        f.particles.push_back(quad);
        PaintQuad sprite;
        sprite.rect = {{0, 0}, {8, 8}};
        sprite.picture = picture;
        f.ui.Add(sprite);
    }
    PaintQuad plain;
    plain.rect = {{0, 0}, {8, 8}};
    f.ui.Add(plain);
    PaintText text;
    text.rect = {{0, 0}, {8, 8}};
    text.text = "A";
    f.ui.Add(text);
    return f;
}

}  // namespace uf
