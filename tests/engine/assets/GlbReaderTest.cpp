/*
 * Checks the glb reader and the picture decoder from both sides: good input must come out with the
 * expected content, and damaged input must give no result and an error. For most refusals a fresh
 * arm model is spoiled by one entry of a table, by changing its bytes, by editing its JSON and
 * packing it again, or by putting a JSON-only file in its place. The helpers rely on the layout
 * GlbBuilder::Bytes() writes: JSON from byte 20, then the 8-byte head of the binary chunk, then
 * the buffer.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/assets/GlbReader.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/render/PngFile.h"
#include "tests/engine/assets/GlbFixture.h"

namespace uf {
namespace {

using testing::ArmModel;
using testing::GlbBuilder;

// The name given here is the one errors start with, as the refusal tests check; the content comes
// from `bytes` alone.
GlbReader::Result Parse(const std::vector<std::uint8_t>& bytes) {
    return GlbReader::Parse(bytes.data(), bytes.size(), "arm.glb");
}

TEST(GlbReader, ReadsTheHierarchySkinAndClipsInEngineAxes) {
    const auto read = Parse(ArmModel());
    ASSERT_TRUE(read.model) << read.error;
    const ModelData& m = *read.model;
    ASSERT_EQ(m.nodes.size(), 5u);
    // Nodes keep the file's order. The file lists children, and the reader turns that into a
    // parent index: Lower is node 2 and its parent, Upper, is node 1.
    EXPECT_EQ(m.nodes[2].name, "Lower");
    EXPECT_EQ(m.nodes[2].parent, 1);
    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints, (std::vector<int>{1, 2}));
    ASSERT_EQ(m.meshes.size(), 1u);
    EXPECT_EQ(m.meshes[0].name, "ArmMesh");
    EXPECT_EQ(m.meshes[0].skin, 0);
    EXPECT_EQ(m.meshes[0].data.jointCount, 2);
    EXPECT_EQ(m.meshes[0].data.triangleCount(), 4u);
    // The file's x is mirrored: its vertex at x = -0.1 sits at +0.1 here.
    EXPECT_EQ(m.meshes[0].data.vertices[0].position, glm::vec3(0.1f, 1, 0));
    EXPECT_EQ(m.ClipNames(), (std::vector<std::string>{"bend", "reach"}));
    // A clip's length is the time of its last key, 2 s here.
    EXPECT_FLOAT_EQ(m.FindClip("reach")->duration, 2.0f);
    EXPECT_EQ(m.FindClip("missing"), nullptr);
}

// Normals as written, however tiny or huge, come out unit length (their squares would underflow
// or overflow in a plain normalise); a zero normal points up.
TEST(GlbReader, WrittenNormalsComeOutUnitLength) {
    // In float, 1e-25 squared is 0, 1e-19 squared is so small that it loses digits, and 1e30
    // squared is infinite. 1e-3 and 1 are ordinary lengths, and 0 has no direction at all.
    for (const float size : {1e-25f, 1e-19f, 1e-3f, 1.0f, 1e30f, 0.0f}) {
        GlbBuilder b;
        const int positions = b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
        // One normal along an axis and two along diagonals, whose length is 1.41 times `size`, so
        // dividing by the largest component would not be enough to pass.
        const int normals = b.Floats({0, 0, size, size, size, 0, 0, size, size}, "VEC3", 3);
        // There are no "indices" here, so this also needs the reader to take plain vertices in
        // order.
        b.doc["meshes"] = {
            {{"name", "Tri"}, {"primitives", {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}}}}}}}};
        b.doc["nodes"] = {{{"name", "TriNode"}, {"mesh", 0}}};
        const auto read = Parse(b.Bytes());
        ASSERT_TRUE(read.model) << read.error;
        for (const MeshData::Vertex& v : read.model->meshes[0].data.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f) << size;
            if (size == 0.0f) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
        }
    }
}

// Mirroring x turns triangles round; swapping corners keeps them facing out of their front.
TEST(GlbReader, TrianglesStillFaceTheFileFront) {
    const auto read = Parse(testing::PictureQuadModel({}, {1, 1, 1, 1}));
    ASSERT_FALSE(read.model);  // an empty picture is refused ...
    std::string error;
    // Three bytes a pixel: 2 * 2 * 3 = 12.
    Picture picture{2, 2, std::vector<std::uint8_t>(12, 200)};
    // The model needs the picture as encoded PNG bytes, so it is written to a file and read back
    // whole.
    const std::string png = ::testing::TempDir() + "/quad_picture.png";
    ASSERT_TRUE(PngFile::Write(png, picture, error)) << error;
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto quad = Parse(testing::PictureQuadModel(bytes, {1, 0.5f, 1, 1}));  // ... a real one is read
    ASSERT_TRUE(quad.model) << quad.error;
    const MeshData& mesh = quad.model->meshes[0].data;
    const auto& v = mesh.vertices;
    // The cross product points to the side from which the corners run counterclockwise. The file's
    // corners 0, 1, 2 do so seen from +z; with x negated they would run clockwise and give z = -1,
    // unless two of them are swapped.
    const glm::vec3 face = glm::cross(v[mesh.indices[1]].position - v[mesh.indices[0]].position,
                                      v[mesh.indices[2]].position - v[mesh.indices[0]].position);
    EXPECT_GT(face.z, 0.0f);
    EXPECT_EQ(v[0].normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(v[0].color, glm::vec4(1, 0.5f, 1, 1));  // the base colour factor
    // An ASSERT, so that the test ends here instead of passing a negative index to Get below.
    ASSERT_GE(mesh.picture, 0);
    EXPECT_EQ(PictureLibrary::Instance().Get(mesh.picture).width, 2);
}

// One way to ruin a good file. `spoil` changes the bytes in place, and `name` becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* reason;  // part of the error
};

// Overwrites four bytes, low byte first, as glb stores its numbers. The index is not checked, so
// `at + 3` has to lie inside the vector.
void SetWord(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes the file again with its JSON edited and the same binary chunk.
void EditJson(std::vector<std::uint8_t>& b, const std::function<void(nlohmann::json&)>& edit) {
    // Bytes 12 to 15 hold the JSON chunk's length, low byte first. The top byte is widened before
    // its shift, because as an int a byte of 0x80 or more would run into the sign bit.
    const std::uint32_t length = b[12] | b[13] << 8 | b[14] << 16 | static_cast<std::uint32_t>(b[15]) << 24;
    GlbBuilder rebuilt;
    // JSON starts after the 12-byte header and the chunk's own 8 bytes. The length takes in the
    // padding spaces, which the parser skips.
    rebuilt.doc = nlohmann::json::parse(b.begin() + 20, b.begin() + 20 + length);
    // The buffer is already padded to a multiple of 4, so Bytes() adds nothing to it and the
    // views' offsets stay right.
    rebuilt.bin.assign(b.begin() + 20 + length + 8, b.end());
    edit(rebuilt.doc);
    // The lengths in the headers are worked out anew, so the edit is what the reader trips over
    // and not a wrong length. Bytes() keeps "buffers" as edited.
    b = rebuilt.Bytes();
}

// A file of only a JSON chunk written as text (numbers and nesting no JSON value can hold).
std::vector<std::uint8_t> GlbOfJsonText(std::string json) {
    while (json.size() % 4) json += ' ';
    // Room for the 12-byte header and one chunk head; the words below fill it in, and no binary
    // chunk follows.
    std::vector<std::uint8_t> b(20);
    SetWord(b, 0, 0x46546C67);
    SetWord(b, 4, 2);
    SetWord(b, 8, static_cast<std::uint32_t>(20 + json.size()));
    SetWord(b, 12, static_cast<std::uint32_t>(json.size()));
    SetWord(b, 16, 0x4E4F534A);
    b.insert(b.end(), json.begin(), json.end());
    return b;
}

// Sets the first number of the binary chunk (the arm's first position's x) to these bits.
void SetFirstBinaryWord(std::vector<std::uint8_t>& b, std::uint32_t bits) {
    // The JSON's size varies, so the buffer is found through the length at byte 12. Changing a
    // number in place leaves the file's lengths valid.
    const std::uint32_t length = b[12] | b[13] << 8 | b[14] << 16 | static_cast<std::uint32_t>(b[15]) << 24;
    SetWord(b, 20 + length + 8, bits);
}

class GlbRefusal : public ::testing::TestWithParam<Damage> {};

// Each entry starts from its own fresh arm, so damages do not add up. Searching backwards from
// position 0 can match only at the start, which makes the first check one for a prefix.
TEST_P(GlbRefusal, NamesTheFileAndTheReason) {
    std::vector<std::uint8_t> bytes = ArmModel();
    GetParam().spoil(bytes);
    const auto read = GlbReader::Parse(bytes.data(), bytes.size(), "zombie.glb");
    ASSERT_FALSE(read.model);
    EXPECT_EQ(read.error.rfind("zombie.glb: ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

// Byte 0 starts the magic, byte 4 the version and byte 12 the JSON length; byte 21 is the second
// character of the JSON. Accessor 0 is the arm's positions: 4000 of them would need 48000 bytes
// where the view has 72. Accessor 1 is the joints, four numbers each, which cannot serve as
// indices.
INSTANTIATE_TEST_SUITE_P(
    Damages, GlbRefusal,
    ::testing::Values(
        Damage{"Truncated", [](auto& b) { b.resize(b.size() / 2); }, "truncated"},
        Damage{"NoHeader", [](auto& b) { b.resize(10); }, "truncated"},
        Damage{"WrongMagic", [](auto& b) { b[0] = 'X'; }, "wrong magic"},
        Damage{"Version1", [](auto& b) { SetWord(b, 4, 1); }, "version 1"},
        Damage{"JsonPastTheEnd", [](auto& b) { SetWord(b, 12, 1u << 30); }, "JSON chunk"},
        Damage{"GarbledJson", [](auto& b) { b[21] = '#'; }, "JSON"},
        Damage{"NestedTooDeep",
               [](auto& b) {
                   // 300 arrays inside one another go past the limit of 256. They sit in "extras",
                   // where glTF allows any value, so depth is the only thing to refuse.
                   b = GlbOfJsonText(R"({"asset":{"version":"2.0"},"extras":)" + std::string(300, '[') +
                                     std::string(300, ']') + "}");
               },
               "nested deeper than 256 levels"},
        Damage{
            "NumberBeyondDouble",
            [](auto& b) { b = GlbOfJsonText(R"({"asset":{"version":"2.0"},"nodes":[{"translation":[1e400,0,0]}]})"); },
            "number out of range"},
        Damage{"ViewPastTheBuffer",
               [](auto& b) { EditJson(b, [](nlohmann::json& d) { d["bufferViews"][0]["byteLength"] = 99999; }); },
               "past the end"},
        Damage{"OutsideBuffer",
               [](auto& b) { EditJson(b, [](nlohmann::json& d) { d["buffers"][0]["uri"] = "../../etc/x"; }); },
               "outside file"},
        Damage{"AccessorPastItsView",
               [](auto& b) { EditJson(b, [](nlohmann::json& d) { d["accessors"][0]["count"] = 4000; }); },
               "accessor 0"},
        Damage{"IndicesOfTheWrongType",
               [](auto& b) { EditJson(b, [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["indices"] = 1; }); },
               "4 numbers an element"},
        Damage{"JointBeyondTheSkin",
               [](auto& b) {
                   // With the skin cut to one joint, the vertices that use slot 1 point past its
                   // end. The matrices go too, so that two of them for one joint cannot be the
                   // reason instead.
                   EditJson(b, [](nlohmann::json& d) {
                       d["skins"][0]["joints"] = nlohmann::json::array({1});
                       d["skins"][0].erase("inverseBindMatrices");
                   });
               },
               "joint 1 of a skin of 1"},
        Damage{"VertexBeyondReach", [](auto& b) { SetFirstBinaryWord(b, 0x7149F2CA); },
               "vertex 0 lies beyond the largest coordinate"},  // 1e30
        Damage{"VertexNotANumber", [](auto& b) { SetFirstBinaryWord(b, 0x7FC00000); },
               "accessor 0 holds a number that is not finite"},
        Damage{"ColourAccessorMissing",
               [](auto& b) {
                   EditJson(b,
                            [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 99; });
               },
               "COLOR_0 names accessor 99, which does not exist"},
        Damage{"HierarchyLoop",
               [](auto& b) {
                   // Hand gets Root as its child, which closes the ring 0, 1, 2, 4, 0.
                   EditJson(b, [](nlohmann::json& d) { d["nodes"][4]["children"] = nlohmann::json::array({0}); });
               },
               "loop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlbReader, RefusesSkinsOfMoreJointsThanTheShaderHolds) {
    GlbBuilder b;
    b.doc["nodes"] = nlohmann::json::array();
    nlohmann::json joints = nlohmann::json::array();
    // One joint over the limit. The text expected below says 65, so it fits a kMaxJoints of 64 and
    // has to change along with it.
    for (int i = 0; i < ModelData::kMaxJoints + 1; ++i) {
        b.doc["nodes"].push_back({{"name", "j" + std::to_string(i)}});
        joints.push_back(i);
    }
    b.doc["skins"] = {{{"joints", joints}}};
    // No view refers to these bytes; they give the file a binary chunk that is not empty.
    b.bin.assign(16, 0);
    const std::vector<std::uint8_t> bytes = b.Bytes();
    const auto read = GlbReader::Parse(bytes.data(), bytes.size(), "big.glb");
    ASSERT_FALSE(read.model);
    EXPECT_NE(read.error.find("65 joints"), std::string::npos) << read.error;
}

TEST(ImageDecoder, RefusesDamagedPicturesWithTheirReason) {
    std::string error;
    const std::string path = ::testing::TempDir() + "/decoder.png";
    ASSERT_TRUE(PngFile::Write(path, Picture{3, 2, std::vector<std::uint8_t>(18, 90)}, error)) << error;
    auto good = ImageDecoder::Load(path, error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->width, 3);
    // The picture was given as three bytes a pixel; the decoder returns four and fills the alpha
    // with 255.
    EXPECT_EQ(good->rgba[3], 255);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so a cut
    // at 40 leaves the header whole and breaks off what follows.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + 40);
    EXPECT_FALSE(ImageDecoder::Decode(truncated.data(), truncated.size(), error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    std::vector<std::uint8_t> wrong = bytes;
    wrong[1] = 'Q';
    EXPECT_FALSE(ImageDecoder::Decode(wrong.data(), wrong.size(), error));
    EXPECT_NE(error.find("wrong magic"), std::string::npos) << error;
    std::vector<std::uint8_t> huge = bytes;
    // SetWord puts the low byte first, so the bytes become 00 00 C0 00, which PNG reads from the
    // high end as 0xC000.
    SetWord(huge, 16, 0x00C00000);  // the header's width, big-endian: 49152 pixels
    // The header's checksum is not renewed, so more than one reason to refuse would fit, and the
    // test asks just for some error text.
    EXPECT_FALSE(ImageDecoder::Decode(huge.data(), huge.size(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ImageDecoder::Load(::testing::TempDir() + "/none.png", error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace uf
