/*
 * Checks the frame that prepares a renderer ahead of play: it must hold the needed kinds of
 * drawing, lie wholly out of view, and leave a shown picture as it was. The fixture first puts two
 * models into the shared mesh library, and Build then turns the mesh and picture libraries into a
 * draw list. Two tests inspect that list as plain data. The third goes through a real offscreen
 * renderer and compares pixels read before Prepare, after it and after one more frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/PictureLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/WarmUpFrame.h"
#include "tests/engine/assets/GlbFixture.h"
#include "tests/engine/render/OffscreenPicture.h"

namespace uf {
namespace {

// Each test runs in its own process beside the others: each writes its files in its own folder.
std::string WarmFolder() { return ::testing::TempDir() + "/warm-" + std::to_string(::getpid()); }

// Goes through a real file because PngFile writes to a path, while the model builder takes the
// encoded bytes. The folder is created first, and it is no error if it is there already.
std::vector<std::uint8_t> TwoByTwoPng() {
    const std::string path = WarmFolder() + "/two.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    // Twelve bytes are 2 x 2 pixels of three channels, all 200. EXPECT is used because ASSERT
    // returns without a value and does not compile in a function that returns one.
    EXPECT_TRUE(PngFile::Write(path, Picture{2, 2, std::vector<std::uint8_t>(12, 200)}, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy each byte as it is; formatted reading would skip bytes that
    // look like white space and spoil the PNG.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A library holding a skinned model (no picture) and a textured one, next to the built-in shapes.
class WarmUpFrameTest : public OffscreenScene {
protected:
    // The models must be resolved before a test calls Build, which reads the library as it stands
    // at that moment. A failed ASSERT here keeps the test body from running, but TearDown still
    // removes the folder.
    void SetUp() override {
        OffscreenScene::SetUp();
        const std::string arm = WarmFolder() + "/arm.glb", quad = WarmFolder() + "/quad.glb";
        testing::WriteFile(arm, testing::ArmModel());
        testing::WriteFile(quad, testing::PictureQuadModel(TwoByTwoPng(), {1, 1, 1, 1}));
        std::string error;
        ASSERT_NE(MeshLibrary::Instance().Resolve(arm, "", error), MeshLibrary::kNone) << error;
        ASSERT_NE(MeshLibrary::Instance().Resolve(quad + "#Quad", "", error), MeshLibrary::kNone) << error;
    }
    void TearDown() override {
        OffscreenScene::TearDown();
        std::filesystem::remove_all(WarmFolder());
    }
};

// Collects the kinds the library holds and the kinds the frame draws as sets, then compares them.
// Several meshes of one kind count once, so the frame is free to draw one mesh for each kind or
// more.
TEST_F(WarmUpFrameTest, ItMeetsEveryKindOfMeshAndPictureWithEveryBlending) {
    const MeshLibrary& meshes = MeshLibrary::Instance();
    const PictureLibrary& pictures = PictureLibrary::Instance();
    const FrameDrawList f = WarmUpFrame::Build(meshes, pictures);
    EXPECT_TRUE(f.hasCamera && f.hasSun && f.shadows && f.sky);
    using Kind = std::pair<int, bool>;  // picture, skinned
    // The wanted kinds come from the library itself, so built-in shapes are covered without being
    // listed here. Meshes with no indices have nothing to draw and are left out.
    std::set<Kind> wanted, opaque, faded;
    for (int id = 0; id < meshes.Count(); ++id)
        if (!meshes.Get(id).indices.empty()) wanted.insert({meshes.Get(id).picture, meshes.Get(id).jointCount > 0});
    // Guards the comparison below against passing on a nearly empty library. The three kinds are
    // skinned without a picture, unskinned without a picture, and unskinned with one.
    EXPECT_TRUE(wanted.count({-1, true}) && wanted.size() >= 3);  // the fixture's kinds are there
    // Items of both lists are sorted by their alpha, not by the list they came from: 1 or more
    // counts as opaque, less as faded.
    for (const auto* list : {&f.opaque, &f.transparent})
        for (const DrawItem& item : *list) {
            const MeshData& data = meshes.Get(item.mesh);
            EXPECT_EQ(item.jointCount, data.jointCount);
            if (item.jointCount > 0) {
                // Each joint takes three rows, so an item with 2 joints starting at row 6 needs at
                // least 12 rows in the frame. Fewer would make it read past the end.
                EXPECT_GE(f.jointRows.size(), static_cast<std::size_t>(item.firstJointRow + item.jointCount * 3));
            }
            (item.color.a < 1.0f ? faded : opaque).insert({data.picture, data.jointCount > 0});
        }
    // Equal sets work in both directions: no wanted kind is missing, and no kind is drawn that the
    // library does not hold.
    EXPECT_EQ(opaque, wanted);
    EXPECT_EQ(faded, wanted);
    std::set<std::pair<int, bool>> quads;  // picture, additive
    std::set<int> decals, sprites;
    for (const WorldQuad& q : f.particles) quads.insert({q.picture, q.additive});
    for (const WorldQuad& q : f.decals) decals.insert(q.picture);
    for (const PaintQuad& q : f.ui.quads()) sprites.insert(q.picture);
    // Asks only that each library picture is present, so quads with no picture (-1) may stand
    // beside them. Particles need each picture twice, once for each blending; decals and interface
    // quads need it once.
    for (int picture = 0; picture < pictures.Count(); ++picture) {
        EXPECT_TRUE(quads.count({picture, false}) && quads.count({picture, true})) << picture;
        EXPECT_TRUE(decals.count(picture) && sprites.count(picture)) << picture;
    }
    // Plain interface quads, which have no picture, must be warmed too, and so must text.
    EXPECT_TRUE(sprites.count(-1));
    EXPECT_EQ(f.ui.texts().size(), 1u);
}

// Tests the camera matrices rather than the items: if they throw every sample point out of view,
// it does not matter where an item stands.
TEST_F(WarmUpFrameTest, EveryPointOfItLiesOutsideTheView) {
    const glm::mat4 nowhere = WarmUpFrame::Nowhere();
    const FrameDrawList f = WarmUpFrame::Build(MeshLibrary::Instance(), PictureLibrary::Instance());
    // The samples are the origin, a point a million units away and an ordinary one near by, so the
    // result does not hang on one lucky position.
    for (const glm::vec3 p : {glm::vec3(0), glm::vec3(-1e6f, 3, 1e6f), glm::vec3(5, -7, 0.1f)}) {
        const glm::vec4 clip = f.projection * f.view * glm::vec4(p, 1);
        // A point is visible only while x lies between -w and w. With x above w for every corner
        // of a triangle, all corners are beyond the same side, so the whole triangle is clipped
        // and no part of it can cross the view.
        EXPECT_GT(clip.x, clip.w);
        // Compared without tolerance: Nowhere() must give the very floats that projection times
        // view gives.
        EXPECT_EQ(nowhere * glm::vec4(p, 1), clip);
    }
}

// Drawn into the frame being shown, the warm-up changes none of its pixels and leaves no state
// behind that changes the next frame.
TEST_F(WarmUpFrameTest, PreparingTouchesNoPixelAndChangesNoLaterFrame) {
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    // Forward is +z, so from z = -4 the camera looks at the box, which stays at the origin.
    camera->transform()->SetLocalPosition({0, 0, -4});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    // Shadows are on so that the shown frame includes them when it is compared before and after.
    sun->AddComponent<Light>()->shadows = true;
    GameObject::Create("Box")->AddComponent<MeshRenderer>()->color = {0.9f, 0.3f, 0.1f, 1};
    engine.Frame(1.0 / 60);
    std::string error;
    auto renderer = OffscreenRenderer::Create(kSize, error);
    ASSERT_TRUE(renderer) << error;
    FrameDrawList frame;
    engine.System<RenderSystem>()->BuildDrawList(frame, kSize);
    renderer->Render(frame);
    // A copy of the pixels, taken before Prepare, since the renderer goes on to draw over its own.
    const Picture before = renderer->Read();
    renderer->Prepare();
    // No Render comes between Prepare and this read, so a single changed byte is the work of
    // Prepare.
    EXPECT_EQ(renderer->Read().rgb, before.rgb);
    // Without this check a picture of bare background would pass the comparison above. The middle
    // shows the box, and (2, 2) near the corner shows the background.
    EXPECT_NE(before.At(kSize.x / 2, kSize.y / 2), before.At(2, 2));  // the box is in the picture
    // The next frame is drawn whole: a new background everywhere but on the box, as before.
    camera->backgroundColor = {0.8f, 0.1f, 0.2f, 1};
    // The same list and the same renderer serve again, so state left by Prepare would show in this
    // second picture.
    engine.System<RenderSystem>()->BuildDrawList(frame, kSize);
    renderer->Render(frame);
    const Picture after = renderer->Read();
    // The new background in bytes: 0.8 x 255 = 204, 0.1 x 255 = 25.5 rounded to 26, and 0.2 x 255
    // = 51.
    EXPECT_EQ(after.At(2, 2), glm::ivec3(204, 26, 51));
    // The box is opaque and its light has not changed, so its pixel must not depend on the new
    // background.
    EXPECT_EQ(after.At(kSize.x / 2, kSize.y / 2), before.At(kSize.x / 2, kSize.y / 2));
}

}  // namespace
}  // namespace uf
