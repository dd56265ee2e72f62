#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/assets/GlbFixture.h"
#include "tests/engine/render/OffscreenPicture.h"

namespace uf {
namespace {

// Offscreen pictures of the model, picture and effect drawing, checked at chosen pixels.
class ArtPicture : public OffscreenScene {
protected:
    Picture Draw() {
        engine.Frame(1.0 / 60);
        return RenderPicture(engine, kSize).value_or(Picture{});
    }
    // A 4 x 4 picture of four colours, one a quarter, as a PNG file's bytes.
    static std::vector<std::uint8_t> QuartersPng() {
        Picture p{4, 4, std::vector<std::uint8_t>(48)};
        const glm::ivec3 colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};  // TL TR BL BR
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                for (int c = 0; c < 3; ++c)
                    p.rgb[static_cast<std::size_t>((y * 4 + x) * 3 + c)] =
                        static_cast<std::uint8_t>(colours[(y / 2) * 2 + x / 2][c]);
        const std::string path = ::testing::TempDir() + "/quarters.png";
        std::string error;
        EXPECT_TRUE(PngFile::Write(path, p, error)) << error;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    glm::ivec3 PixelOf(const Picture& p, glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return p.At(static_cast<int>(s.x), kSize.y - 1 - static_cast<int>(s.y));
    }
};

TEST_F(ArtPicture, AModelsPictureIsDrawnTheRightWayRound) {
    const std::string path = ::testing::TempDir() + "/models/quad.glb";
    testing::WriteFile(path, testing::PictureQuadModel(QuartersPng(), {1, 1, 1, 1}));
    camera->transform()->SetLocalPosition({0, 0, 2});
    camera->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the model's front
    GameObject::Create("Quad")->AddComponent<MeshRenderer>()->mesh = path + "#Quad";
    const Picture p = Draw();
    // Seen from the front, the picture's top-left quarter is at the top left of the screen.
    EXPECT_TRUE(Near(PixelOf(p, {0.25f, 0.25f, 0}), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(PixelOf(p, {-0.25f, 0.25f, 0}), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(PixelOf(p, {0.25f, -0.25f, 0}), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(PixelOf(p, {-0.25f, -0.25f, 0}), {255, 255, 255}, 8));
    EXPECT_LT(PixelOf(p, {0.25f, 0.25f, 0}).x, 256);
    EXPECT_TRUE(Near(p.At(80, 5), {0, 0, 0}, 1));  // the background around it
}

TEST_F(ArtPicture, SpritesAreTintedAndFilled) {
    const std::string png = ::testing::TempDir() + "/sprite.png";
    testing::WriteFile(png, QuartersPng());
    std::string error;
    const int picture = PictureLibrary::Instance().Resolve(png, "", error);
    ASSERT_GE(picture, 0) << error;
    engine.System<RenderSystem>()->SetUiSource([picture](UiPaintList& out, glm::ivec2) {
        out.Add(PaintQuad{{{0, 0}, {80, 80}}, {1, 0.5f, 1, 1}, PaintFill::Whole, 1, 0, true, picture});
        out.Add(PaintQuad{{{80, 0}, {160, 80}}, {1, 1, 1, 1}, PaintFill::Horizontal, 0.5f, 0, true, picture});
    });
    const Picture p = Draw();
    // Rows from the top: screen y 60 (upper half of the first sprite) is picture row 59.
    EXPECT_TRUE(Near(p.At(20, 59), {255, 0, 0}, 4));       // top left: red, tint keeps red
    EXPECT_TRUE(Near(p.At(60, 59), {0, 128, 0}, 4));       // top right: green, halved by the tint
    EXPECT_TRUE(Near(p.At(60, 100), {255, 128, 255}, 4));  // bottom right: white times the tint
    EXPECT_TRUE(Near(p.At(100, 59), {255, 0, 0}, 4));      // the filled one's left half shows ...
    EXPECT_TRUE(Near(p.At(140, 59), {0, 0, 0}, 1));        // ... its right half does not
}

// The round minimap: an Ellipse fill shows the picture inside the inscribed circle, mapped over
// the whole rect, and nothing in the rect's corners.
TEST_F(ArtPicture, AnEllipseFilledSpriteShowsOnlyItsInscribedCircle) {
    const std::string png = ::testing::TempDir() + "/round.png";
    testing::WriteFile(png, QuartersPng());
    std::string error;
    const int picture = PictureLibrary::Instance().Resolve(png, "", error);
    ASSERT_GE(picture, 0) << error;
    engine.System<RenderSystem>()->SetUiSource([picture](UiPaintList& out, glm::ivec2) {
        out.Add(PaintQuad{{{40, 20}, {120, 100}}, {1, 1, 1, 1}, PaintFill::Ellipse, 1, 0, true, picture});
    });
    const Picture p = Draw();
    // Rows from the top; the circle's centre is screen (80, 60), its radius 40.
    EXPECT_TRUE(Near(p.At(65, 44), {255, 0, 0}, 4));      // inside, top left: red
    EXPECT_TRUE(Near(p.At(95, 74), {255, 255, 255}, 4));  // inside, bottom right: white
    EXPECT_TRUE(Near(p.At(44, 23), {0, 0, 0}, 1));        // the rect's top-left corner stays clear
    EXPECT_TRUE(Near(p.At(116, 95), {0, 0, 0}, 1));       // and its bottom-right one
}

TEST_F(ArtPicture, ParticlesFaceTheCameraBlendedOrAdded) {
    camera->transform()->SetLocalPosition({0, 0, -5});
    for (const bool additive : {false, true}) {
        GameObject* go = GameObject::Create(additive ? "Flash" : "Smoke");
        go->transform()->SetLocalPosition({additive ? 1.0f : -1.0f, 0, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burst = 2;
        ps->rate = 0;
        ps->speed = 0;
        ps->size = 1;
        ps->lifetime = 100;
        ps->texture = "white";
        ps->additive = additive;
        ps->color = {0.5f, 0, 0, 1};
        ps->endColor = {1, 1, 1, 1};
        ps->Stop();  // it began playing when it was made, before these settings
        ps->Clear();
        ps->Play();
    }
    const Picture p = Draw();
    // Two squares on each other: blended, the second covers the first (half red); added, they sum.
    EXPECT_TRUE(Near(PixelOf(p, {-1, 0, 0}), {128, 0, 0}, 4));
    EXPECT_TRUE(Near(PixelOf(p, {1, 0, 0}), {255, 0, 0}, 4));
    EXPECT_TRUE(Near(PixelOf(p, {0, 0, 0}), {0, 0, 0}, 1));
}

TEST_F(ArtPicture, TheSunCastsAShadowUnderABox) {
    settings->ambientLight = {0.3f, 0.3f, 0.3f, 1};
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetLocalEulerAngles({90, 0, 0});  // straight down
    sun->color = {0.7f, 0.7f, 0.7f, 1};
    sun->shadows = true;
    sun->shadowStrength = 1;
    GameObject::Create("Ground")->AddComponent<MeshRenderer>()->mesh = "plane";
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetLocalPosition({0, 2, 0});
    box->AddComponent<MeshRenderer>();
    camera->transform()->SetLocalPosition({0, 6, -6});
    camera->transform()->LookAt(glm::vec3(0, 0, 0));
    const Picture p = Draw();
    const glm::ivec3 shade = PixelOf(p, {0, 0, 0.2f}), lit = PixelOf(p, {2.5f, 0, 0.2f});
    EXPECT_TRUE(Near(lit, {255, 255, 255}, 4));
    EXPECT_TRUE(Near(shade, {77, 77, 77}, 8));  // the ambient light only
    sun->shadows = false;
    EXPECT_TRUE(Near(PixelOf(Draw(), {0, 0, 0.2f}), {255, 255, 255}, 4));
}

// The shadow pass skips the back faces of closed meshes only: a single open surface casts its
// shadow whether its front faces the sun or the ground.
TEST_F(ArtPicture, AnOpenSurfaceCastsItsShadowWhicheverWayItFaces) {
    settings->ambientLight = {0.3f, 0.3f, 0.3f, 1};
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetLocalEulerAngles({90, 0, 0});
    sun->color = {0.7f, 0.7f, 0.7f, 1};
    sun->shadows = true;
    sun->shadowStrength = 1;
    GameObject::Create("Ground")->AddComponent<MeshRenderer>()->mesh = "plane";
    GameObject* sheet = GameObject::Create("Sheet");
    sheet->transform()->SetLocalPosition({0, 2, 0});
    sheet->transform()->SetLocalScale({2, 2, 1});
    sheet->AddComponent<MeshRenderer>()->mesh = "quad";
    camera->transform()->SetLocalPosition({0, 6, -6});
    camera->transform()->LookAt(glm::vec3(0, 0, 0));
    for (const float pitch : {90.0f, -90.0f}) {  // its front up to the sun, then down to the ground
        sheet->transform()->SetLocalEulerAngles({pitch, 0, 0});
        EXPECT_TRUE(Near(PixelOf(Draw(), {0, 0, 0.2f}), {77, 77, 77}, 8)) << pitch;
    }
}

// A map camera looking straight down draws into a picture that a UI sprite shows, the right way
// up (what is ahead of it at the top), while the frame is still drawn from the main camera.
TEST_F(ArtPicture, ACameraDrawsIntoAPictureTheUserInterfaceShows) {
    camera->transform()->SetLocalPosition({0, 0, -50});  // sees nothing but the background
    Camera* map = GameObject::Create("MapCamera")->AddComponent<Camera>();
    map->transform()->SetLocalPosition({0, 20, 0});
    map->transform()->SetLocalEulerAngles({90, 0, 0});
    map->orthographic = true;
    map->orthographicSize = 4;
    map->targetTexture = "map";
    map->targetSize = 64;
    map->backgroundColor = {0, 0, 1, 1};
    const auto block = [](const char* name, glm::vec3 at, Color color) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->transform()->SetLocalPosition(at);
        r->transform()->SetLocalScale({2, 1, 2});
        r->color = color;
    };
    block("Ahead", {0, 0, 2.5f}, {1, 0, 0, 1});  // +z: the top of the map
    block("Behind", {0, 0, -2.5f}, {0, 1, 0, 1});
    std::string error;
    bool named = false;
    const int picture = PictureLibrary::Instance().ResolveSprite("target:map", "", error, named);
    ASSERT_EQ(picture, PictureLibrary::Instance().RenderTarget("map"));
    engine.System<RenderSystem>()->SetUiSource([picture](UiPaintList& out, glm::ivec2) {
        out.Add(PaintQuad{{{0, 0}, {80, 80}}, {1, 1, 1, 1}, PaintFill::Whole, 1, 0, true, picture});
    });
    EXPECT_EQ(engine.System<RenderSystem>()->RenderCamera(), camera);
    const Picture p = Draw();
    // The sprite fills screen rows 40..119 from the top; its top quarter is the block ahead.
    EXPECT_TRUE(Near(p.At(40, 50), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(p.At(40, 110), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(p.At(40, 80), {0, 0, 255}, 8));  // the map camera's background between them
    EXPECT_TRUE(Near(p.At(120, 80), {0, 0, 0}, 1));   // the frame's own camera sees nothing
}

TEST_F(ArtPicture, DecalsLieOnTheSurfaceTheyTouch) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetLocalPosition({0, 0, 3.5f});
    wall->AddComponent<MeshRenderer>();
    GameObject* hole = GameObject::Create("Hole");
    hole->transform()->SetLocalPosition({0, 0, 3.0f});  // on the wall's face
    hole->AddComponent<Decal>()->size = 0.5f;
    const Picture p = Draw();
    EXPECT_LT(p.At(80, 60).x, 40);                                          // the hole's dark middle
    EXPECT_TRUE(Near(PixelOf(p, {0.4f, 0.4f, 3.0f}), {255, 255, 255}, 2));  // the wall beside it
}

TEST_F(ArtPicture, TheSkyRunsFromTheGroundColourThroughTheHorizonToTheTop) {
    settings->sky = true;
    settings->skyColor = Color::Blue();
    settings->horizonColor = Color::White();
    settings->groundColor = Color::Green();
    camera->transform()->SetLocalEulerAngles({-89.9f, 0, 0});  // straight up
    EXPECT_TRUE(Near(Draw().At(80, 60), {0, 0, 255}, 6));
    camera->transform()->SetLocalEulerAngles({0, 0, 0});  // at the horizon
    const Picture level = Draw();
    EXPECT_TRUE(Near(level.At(80, 60), {255, 255, 255}, 12));
    EXPECT_TRUE(Near(level.At(80, 118), {0, 255, 0}, 40));  // well below the horizon
}

}  // namespace
}  // namespace uf
