/*
 * Builds small glTF models in memory as binary .glb bytes, for tests to parse directly or write to
 * disk first. A model function fills one GlbBuilder: number lists go into the shared binary buffer
 * and come back as accessor indices, which the function then wires into the JSON's meshes, skins
 * and animations. Bytes() comes last, since it pads the buffer, records its length and packs JSON
 * and buffer into one file. Indices follow the order of the calls, and the reader tests lean on
 * that order when they damage a particular accessor.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace uf::testing {

// Writes small binary glTF files for tests: JSON built in place, one binary buffer.
class GlbBuilder {
public:
    // Public, so that tests can add or overwrite any part of the JSON, even with values a reader
    // has to refuse; nothing here checks it.
    nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};
    std::vector<std::uint8_t> bin;

    // Returns the index of the new view. The padding goes in before the offset is taken, so a view
    // starts on a multiple of 4, while byteLength stays unpadded: after a 70-byte picture the next
    // view starts at 72.
    int AddView(const void* data, std::size_t bytes) {
        while (bin.size() % 4) bin.push_back(0);
        const std::size_t offset = bin.size();
        bin.resize(offset + bytes);
        if (bytes > 0) std::memcpy(bin.data() + offset, data, bytes);  // an empty list has no data pointer
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }
    // Floats as an accessor of `type` ("SCALAR", "VEC2", "VEC3", "VEC4", "MAT4").
    int Floats(const std::vector<float>& values, const char* type, int perElement) {
        const int view = AddView(values.data(), values.size() * sizeof(float));
        // The count is in elements, not floats: 18 floats at 3 an element give 6. `perElement` has
        // to agree with `type`, as neither is checked against the other.
        doc["accessors"].push_back({{"bufferView", view},
                                    {"componentType", 5126},
                                    {"count", values.size() / static_cast<std::size_t>(perElement)},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    // The unsigned 16-bit twin of Floats, for joint slots and triangle indices. An odd number of
    // shorts leaves the buffer off a multiple of 4, and the next AddView or Bytes() fills the gap.
    int Shorts(const std::vector<std::uint16_t>& values, const char* type, int perElement) {
        const int view = AddView(values.data(), values.size() * sizeof(std::uint16_t));
        doc["accessors"].push_back({{"bufferView", view},
                                    {"componentType", 5123},
                                    {"count", values.size() / static_cast<std::size_t>(perElement)},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    // Returns the texture's index, not the image's, because materials refer to textures. The bytes
    // are stored unchecked, so a test can put in an empty picture, which makes a view of length 0.
    int Image(const std::vector<std::uint8_t>& png) {
        const int view = AddView(png.data(), png.size());
        doc["images"].push_back({{"bufferView", view}, {"mimeType", "image/png"}});
        doc["textures"].push_back({{"source", static_cast<int>(doc["images"].size()) - 1}});
        return static_cast<int>(doc["textures"].size()) - 1;
    }

    // Call this after the last view is added: it changes the builder, padding the buffer and
    // fixing its recorded byteLength.
    std::vector<std::uint8_t> Bytes() {
        while (bin.size() % 4) bin.push_back(0);
        // An entry already there is kept, which lets the reader tests pass a damaged "buffers"
        // through unchanged.
        if (!doc.contains("buffers")) doc["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
        // The JSON is padded with spaces, which a parser skips, and the buffer with zeros; both
        // chunk lengths below include the padding.
        std::string json = doc.dump();
        while (json.size() % 4) json += ' ';
        std::vector<std::uint8_t> out;
        // Writes the low byte first, as the format asks, whatever the host's own order: 2 becomes
        // 02 00 00 00.
        const auto word = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        word(0x46546C67);
        word(2);
        // The length of the whole file: a 12-byte header, then 8 bytes of length and type before
        // each chunk. With 100 bytes of JSON and 72 of buffer it is 12 + 8 + 100 + 8 + 72 = 200.
        word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        word(static_cast<std::uint32_t>(json.size()));
        word(0x4E4F534A);
        out.insert(out.end(), json.begin(), json.end());
        word(static_cast<std::uint32_t>(bin.size()));
        word(0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }
};

// Replaces an older file at `path`. The stream is a temporary that closes at the end of its
// statement, so a reader can open the file as soon as the call returns.
inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An arm of two joints standing up the y axis (file axes): "Upper" at y = 1 and "Lower" at y = 2
// under "Root", a thin strip of skin from y = 1 to 3 ("Arm"), an empty "Hand" below "Lower", and
// two clips: "bend" turns Upper 90 degrees about the file's z over one second (linear) and
// steps Lower's offset from 1 to 2 at 0.5 s; "reach" slides Upper 2 along the file's x over 2 s.
inline std::vector<std::uint8_t> ArmModel() {
    GlbBuilder b;
    const float c45 = std::sqrt(0.5f);
    // Positions and joints have to stay the first two accessors: the reader tests damage accessor
    // 0 as the positions, pass accessor 1 off as indices, and overwrite the buffer's first word as
    // the first x.
    const int positions =
        b.Floats({-0.1f, 1, 0, 0.1f, 1, 0, -0.1f, 2, 0, 0.1f, 2, 0, -0.1f, 3, 0, 0.1f, 3, 0}, "VEC3", 3);
    // Four slots a vertex, which are places in the skin's joint list and not node indices: the two
    // vertices at y = 1 follow slot 0 (Upper), the four above them slot 1 (Lower). The weights put
    // the full 1 on the first slot.
    const int joints = b.Shorts({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
    const int weights = b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
    const int indices = b.Shorts({0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}, "SCALAR", 1);
    // Matrices run column by column, so the translation is in the 13th to 15th numbers. The -1 and
    // -2 undo the rest heights of Upper and Lower: a vertex at y = 3 lies 1 above Lower.
    const int ibm = b.Floats(
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 0, 1}, "MAT4", 16);
    const int bendTimes = b.Floats({0, 1}, "SCALAR", 1);
    // Quaternions are x, y, z, w and hold half the angle, so sin 45 and cos 45 make the turn of 90
    // degrees.
    const int bendTurns = b.Floats({0, 0, 0, 1, 0, 0, c45, c45}, "VEC4", 4);
    const int stepTimes = b.Floats({0, 0.5f}, "SCALAR", 1);
    const int stepOffsets = b.Floats({0, 1, 0, 0, 2, 0}, "VEC3", 3);
    const int reachTimes = b.Floats({0, 2}, "SCALAR", 1);
    // Keys replace the node's translation instead of adding to it, so y = 1 is repeated to keep
    // Upper at its height.
    const int reachPlaces = b.Floats({0, 1, 0, 2, 1, 0}, "VEC3", 3);
    // A node's place in this list is its index, used by "children", by the skin's joints 1 and 2
    // and by the channel targets; moving a node means changing all of these.
    b.doc["nodes"] = nlohmann::json::array({
        {{"name", "Root"}, {"children", {1, 3}}},
        {{"name", "Upper"}, {"translation", {0, 1, 0}}, {"children", {2}}},
        {{"name", "Lower"}, {"translation", {0, 1, 0}}, {"children", {4}}},
        {{"name", "Arm"}, {"mesh", 0}, {"skin", 0}},
        {{"name", "Hand"}, {"translation", {0, 1, 0}}},
    });
    // The JSON library makes a braced list an object when every entry is a pair starting with a
    // string, and an array otherwise. The extra outer braces are what make this an array of one
    // scene.
    b.doc["scenes"] = {{{"nodes", {0}}}};
    b.doc["meshes"] = {{{"name", "ArmMesh"},
                        {"primitives",
                         {{{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
                           {"indices", indices}}}}}};
    b.doc["skins"] = {{{"joints", {1, 2}}, {"inverseBindMatrices", ibm}}};
    // The first sampler names no interpolation, which in glTF means linear. Its last key, at 1 s,
    // is later than the step sampler's at 0.5 s, so it sets the clip's length.
    b.doc["animations"] = {{{"name", "bend"},
                            {"samplers",
                             {{{"input", bendTimes}, {"output", bendTurns}},
                              {{"input", stepTimes}, {"output", stepOffsets}, {"interpolation", "STEP"}}}},
                            {"channels",
                             {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}},
                              {{"sampler", 1}, {"target", {{"node", 2}, {"path", "translation"}}}}}}},
                           {{"name", "reach"},
                            {"samplers", {{{"input", reachTimes}, {"output", reachPlaces}}}},
                            {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
    return b.Bytes();
}

// A one-metre square in the file's x-y plane facing the file's +z (the engine's front), with
// the picture `png` over it and a base colour factor.
inline std::vector<std::uint8_t> PictureQuadModel(const std::vector<std::uint8_t>& png,
                                                  const std::vector<float>& factor) {
    GlbBuilder b;
    const int positions = b.Floats({-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0}, "VEC3", 3);
    const int normals = b.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
    // In glTF v runs down from the picture's top, so the lower left corner takes (0, 1) and the
    // upper left (0, 0).
    const int uvs = b.Floats({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2", 2);
    // Both triangles run counterclockwise seen from +z, the side glTF takes as the front, in
    // agreement with the normals.
    const int indices = b.Shorts({0, 1, 2, 0, 2, 3}, "SCALAR", 1);
    const int texture = b.Image(png);
    b.doc["materials"] = {
        {{"pbrMetallicRoughness", {{"baseColorFactor", factor}, {"baseColorTexture", {{"index", texture}}}}}}};
    b.doc["meshes"] = {{{"name", "Quad"},
                        {"primitives",
                         {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uvs}}},
                           {"indices", indices},
                           {"material", 0}}}}}};
    b.doc["nodes"] = {{{"name", "QuadNode"}, {"mesh", 0}}};
    b.doc["scenes"] = {{{"nodes", {0}}}};
    return b.Bytes();
}

}  // namespace uf::testing

namespace uf::testing {

// A character-sized skinned model for benchmarks: `joints` bones in a branching tree, a box of
// skin around each (12 triangles, corners shared between two joints), and a looping clip "walk"
// turning every joint back and forth with 31 keys over a second.
inline std::vector<std::uint8_t> CharacterModel(int joints, int boxesPerJoint) {
    GlbBuilder b;
    std::vector<float> positions, weights, ibm, times, turns;
    std::vector<std::uint16_t> jointIds, indices;
    nlohmann::json nodes = nlohmann::json::array();
    for (int j = 0; j < joints; ++j) {
        // Bones 1 and 2 hang from 0, bones 3 and 4 from 1, and so on. A parent's number is lower
        // than its child's, so its node already exists when the child is listed in it below.
        const int parent = j == 0 ? -1 : (j - 1) / 2;
        nlohmann::json node = {{"name", "Bone" + std::to_string(j)}, {"translation", {0, j == 0 ? 1.0f : 0.2f, 0}}};
        nodes.push_back(node);
        if (parent >= 0) nodes[static_cast<std::size_t>(parent)]["children"].push_back(j);
        // The bone's height at rest: 1 for bone 0 and 0.2 more for each link, so bone 5 (5, 2, 0)
        // stands at 1.4. It has to match the translations above, because its negative is the
        // inverse bind offset; otherwise the skin would be displaced at rest.
        float depth = 1.0f;
        for (int p = j; p > 0; p = (p - 1) / 2) depth += 0.2f;
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -depth, 0, 1};
        ibm.insert(ibm.end(), m, m + 16);
        for (int k = 0; k < boxesPerJoint; ++k) {
            // Indices are 16-bit and a box takes 8 vertices, so `joints` times `boxesPerJoint` has
            // to stay below 8192.
            const auto base = static_cast<std::uint16_t>(positions.size() / 3);
            const float x = 0.05f * static_cast<float>(k), y = depth;
            // The bits of `c` pick the corner's side: 1 for x, 2 for y, 4 for z. Corner 5 is at
            // +x, -y, +z.
            for (int c = 0; c < 8; ++c) {
                positions.insert(positions.end(),
                                 {x + (c & 1 ? 0.05f : -0.05f), y + (c & 2 ? 0.1f : -0.1f), c & 4 ? 0.05f : -0.05f});
                // Bone 0 has no parent and names itself twice, so the 0.6 and 0.4 of its lower
                // corners still add up to 1. The upper four corners follow their own bone alone.
                const auto other = static_cast<std::uint16_t>(parent < 0 ? j : parent);
                jointIds.insert(jointIds.end(), {static_cast<std::uint16_t>(j), other, 0, 0});
                weights.insert(weights.end(), {c & 2 ? 1.0f : 0.6f, c & 2 ? 0.0f : 0.4f, 0, 0});
            }
            // Two triangles a side, in the order -z, +z, -y, +y, -x, +x, each counterclockwise
            // seen from outside the box.
            const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                      {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
            for (const auto& f : faces)
                for (const int c : f) indices.push_back(static_cast<std::uint16_t>(base + c));
        }
    }
    // 30 steps need 31 keys, the last at 1 s. The sine has come full circle there, so the last
    // pose meets the first and the loop has no jump. The turn is about x and stays within 0.3
    // radians.
    for (int k = 0; k <= 30; ++k) {
        times.push_back(static_cast<float>(k) / 30.0f);
        const float a = 0.3f * std::sin(6.2831853f * static_cast<float>(k) / 30.0f);
        turns.insert(turns.end(), {std::sin(a * 0.5f), 0, 0, std::cos(a * 0.5f)});
    }
    const int pos = b.Floats(positions, "VEC3", 3), jid = b.Shorts(jointIds, "VEC4", 4),
              wts = b.Floats(weights, "VEC4", 4);
    const int idx = b.Shorts(indices, "SCALAR", 1), inv = b.Floats(ibm, "MAT4", 16);
    const int keyTimes = b.Floats(times, "SCALAR", 1), keyTurns = b.Floats(turns, "VEC4", 4);
    // Added after the bones, so its index is `joints`, which the scene below lists as a second
    // root beside bone 0.
    nodes.push_back({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    b.doc["nodes"] = nodes;
    nlohmann::json skinJoints = nlohmann::json::array(), samplers = nlohmann::json::array(),
                   channels = nlohmann::json::array();
    for (int j = 0; j < joints; ++j) skinJoints.push_back(j);
    // One sampler serves all the channels, so each bone makes the same turn relative to its
    // parent, and the turns add up down the tree.
    samplers.push_back({{"input", keyTimes}, {"output", keyTurns}});
    for (int j = 0; j < joints; ++j)
        channels.push_back({{"sampler", 0}, {"target", {{"node", j}, {"path", "rotation"}}}});
    b.doc["skins"] = {{{"joints", skinJoints}, {"inverseBindMatrices", inv}}};
    b.doc["meshes"] = {
        {{"name", "Body"},
         {"primitives",
          {{{"attributes", {{"POSITION", pos}, {"JOINTS_0", jid}, {"WEIGHTS_0", wts}}}, {"indices", idx}}}}}};
    b.doc["animations"] = {{{"name", "walk"}, {"samplers", samplers}, {"channels", channels}}};
    b.doc["scenes"] = {{{"nodes", {0, joints}}}};
    return b.Bytes();
}

}  // namespace uf::testing

namespace uf::testing {

// A gun moved by whole parts, without a skin: "Gun" (a triangle) with a child "Slide" (a
// triangle, 0.1 m up) and an empty "Muzzle" 0.5 m ahead; its clip "fire" pulls the slide 0.2 m
// back along z over 0.1 s.
inline std::vector<std::uint8_t> GunModel() {
    GlbBuilder b;
    const int positions = b.Floats({0, 0, 0, 0.1f, 0, 0, 0, 0, 0.3f}, "VEC3", 3);
    const int times = b.Floats({0, 0.1f}, "SCALAR", 1);
    // These keys replace Slide's own translation, so both repeat its height of 0.1.
    const int places = b.Floats({0, 0.1f, 0, 0, 0.1f, -0.2f}, "VEC3", 3);
    const nlohmann::json primitive = {{"attributes", {{"POSITION", positions}}}};
    // Both meshes use the same three positions, and without "indices" the vertices are taken in
    // order as one triangle.
    b.doc["meshes"] = {{{"name", "GunMesh"}, {"primitives", {primitive}}},
                       {{"name", "SlideMesh"}, {"primitives", {primitive}}}};
    b.doc["nodes"] = {{{"name", "Gun"}, {"mesh", 0}, {"children", {1, 2}}},
                      {{"name", "Slide"}, {"mesh", 1}, {"translation", {0, 0.1f, 0}}},
                      {{"name", "Muzzle"}, {"translation", {0, 0, 0.5f}}}};
    b.doc["scenes"] = {{{"nodes", {0}}}};
    b.doc["animations"] = {{{"name", "fire"},
                            {"samplers", {{{"input", times}, {"output", places}}}},
                            {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
    return b.Bytes();
}

}  // namespace uf::testing
