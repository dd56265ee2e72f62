/*
 * Renders the loaded showcase scene to a PNG file, reads it back and checks single pixels or
 * counts of white ones against what the scene should show. SetUp does the whole round trip for
 * every test, so a fault in rendering, writing or reading shows up in the same picture. World
 * points and widget rects count y from the bottom while picture rows count from the top, so
 * AtWorld and RectOf flip y before a pixel is looked up. The last test needs no scene and checks
 * only how a screenshot is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenScreenshot.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/render/OffscreenPicture.h"
#include "tests/engine/render/ShowcaseFixture.h"

namespace uf {

// The showcase scene as a player would see it at 1280 x 720, written as a PNG file and read back.
class ShowcasePictureTest : public ShowcaseFixture {
protected:
    void SetUp() override {
        ShowcaseFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the rendering would go on with a scene that did not load.
        if (HasFatalFailure()) return;
        // The process id keeps test processes running at the same time from overwriting each
        // other's picture.
        file = std::filesystem::temp_directory_path() / ("uf-showcase-" + std::to_string(::getpid()) + ".png");
        std::string error;
        ASSERT_TRUE(RenderOffscreenScreenshot(engine, 1280, 720, file.string(), error)) << error;
        auto read = PngFile::Read(file.string(), error);
        ASSERT_TRUE(read) << error;
        picture = std::move(*read);
    }
    // GoogleTest calls this even after SetUp failed, so the file may not exist; remove accepts
    // that, and the base class still restores the settings.
    void TearDown() override {
        std::filesystem::remove(file);
        ShowcaseFixture::TearDown();
    }
    // Where a world point shows, in picture pixels (rows from the top).
    glm::ivec3 AtWorld(glm::vec3 world) const {
        // Pixel indexes run from 0 to 719, so a point in the bottom pixel, y = 0.5, lands in row
        // 719.
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
        return picture.At(static_cast<int>(s.x), 719 - static_cast<int>(s.y));
    }
    glm::vec3 WorldOf(const char* path) const { return GameObject::Find(path)->transform()->position(); }
    // A widget's screen rect in picture pixels: x from the left, y from the top.
    PixelRect RectOf(const char* path) const {
        const UiRect r = *GameObject::Find(path)->GetComponent<Graphic>()->ScreenRect();
        // Flipping swaps the edges: the top, max.y, becomes the smaller y. These are edges rather
        // than pixel indexes, hence 720 and not 719.
        return {{r.min.x, 720 - r.max.y}, {r.max.x, 720 - r.min.y}};
    }
    static bool White(glm::ivec3 c) { return c.x > 200 && c.y > 200 && c.z > 200; }
    // Counts over a half-open range of whole pixels, so x1 and y1 are left out. The centroid is
    // written only when a white pixel was found; otherwise the caller's value stays as it was.
    int CountWhite(float x0, float y0, float x1, float y1, glm::vec2* centroid = nullptr) const {
        int count = 0;
        glm::vec2 sum(0.0f);
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                if (White(picture.At(x, y))) {
                    ++count;
                    sum += glm::vec2(x, y);
                }
        if (centroid && count) *centroid = sum / static_cast<float>(count);
        return count;
    }

    std::filesystem::path file;
    Picture picture;
};

TEST_F(ShowcasePictureTest, IsAFullFrameOfManyColours) {
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    // Every 8th pixel both ways gives 160 * 90 = 14400 samples, each packed into one int so the
    // set can compare them.
    std::set<int> colours;
    for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8) {
            const glm::ivec3 c = picture.At(x, y);
            colours.insert((c.x << 16) | (c.y << 8) | c.z);
        }
    EXPECT_GT(colours.size(), 200u);
}

// The floor near the camera: its colour #6b7a52 under ambient (0.35, 0.35, 0.4) plus the sun
// (#fff4e0 at 0.9, 50 degrees up, so cos 40 on a level floor); no fog that close.
TEST_F(ShowcasePictureTest, TheFloorIsLitByAmbientAndSun) {
    const glm::vec3 sun = glm::vec3(1.0f, 244 / 255.0f, 224 / 255.0f) * 0.9f * std::cos(glm::radians(40.0f));
    const glm::vec3 light = glm::vec3(0.35f, 0.35f, 0.4f) + sun;
    // cos 40 * 0.9 is about 0.689, so the light is about (1.039, 1.010, 1.006) and the expected
    // floor about (111, 123, 82).
    const glm::vec3 want = glm::vec3(107, 122, 82) * light;
    EXPECT_TRUE(Near(picture.At(640, 700), glm::ivec3(glm::round(glm::min(want, glm::vec3(255)))), 3));
}

// Shading changes the brightness of each shape, so the checks ask for a lead of one channel over
// the others instead of an exact colour.
TEST_F(ShowcasePictureTest, EachShapeShowsItsColourWhereTheCameraProjectsIt) {
    const glm::ivec3 red = AtWorld(WorldOf("Shapes/Red Cube"));
    EXPECT_GT(red.x, red.y + 80);
    EXPECT_GT(red.x, red.z + 80);
    const glm::ivec3 blue = AtWorld(WorldOf("Shapes/Blue Sphere"));
    EXPECT_GT(blue.z, blue.x + 80);
    EXPECT_GT(blue.z, blue.y + 40);
    const glm::ivec3 yellow = AtWorld(WorldOf("Shapes/Yellow Capsule"));
    // Yellow is red and green together, so the weaker of the two must still lead blue.
    EXPECT_GT(std::min(yellow.x, yellow.y), yellow.z + 80);
    const glm::ivec3 green = AtWorld(WorldOf("Shapes/Green Cylinder"));
    EXPECT_GT(green.y, green.x + 40);
    EXPECT_GT(green.y, green.z + 40);
}

// The ghost (white at alpha 0.4) lets the wall behind it show through, paler.
TEST_F(ShowcasePictureTest, TheFadedGhostBlendsWithTheWallBehind) {
    const glm::vec3 ghost = WorldOf("Shapes/Ghost");
    const glm::ivec3 through = AtWorld(ghost + glm::vec3(0, 0.7f, 0));
    // The same height but 1.6 to the side, past the ghost, where the bare wall is seen.
    const glm::ivec3 beside = AtWorld(ghost + glm::vec3(-1.6f, 0.7f, 0));
    EXPECT_GT(through.x + through.y + through.z, beside.x + beside.y + beside.z + 120);
    EXPECT_LT(through.x - through.z, beside.x - beside.z);  // less saturated than the bare wall
    EXPECT_LT(through.x, 250);
}

TEST_F(ShowcasePictureTest, TheHealthBarShowsItsFilledShareAndTheEmptyRest) {
    const PixelRect fill = RectOf("HUD/Health Bar/Fill");
    const int y = static_cast<int>(fill.center().y);
    // RectOf gives the whole rect of the fill, not just its painted part, so shares run over the
    // full bar. The samples at 0.55 and 0.65 pin the end of the fill between them.
    const auto at = [&](float share) { return picture.At(static_cast<int>(fill.min.x + share * fill.width()), y); };
    EXPECT_TRUE(Near(at(0.05f), {64, 192, 64}, 1));  // #40c040
    EXPECT_TRUE(Near(at(0.55f), {64, 192, 64}, 1));
    EXPECT_TRUE(Near(at(0.65f), {32, 32, 32}, 1));  // the bar's #202020 behind
    EXPECT_TRUE(Near(at(0.95f), {32, 32, 32}, 1));
}

TEST_F(ShowcasePictureTest, LabelsAreWrittenWhereTheirTextSits) {
    const Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    const PixelRect label = RectOf("HUD/Zombies Label");
    const glm::vec2 size = TextLayout::Measure(*font, "Zombies left: 12", 32);
    EXPECT_GT(CountWhite(label.min.x, label.min.y, label.min.x + size.x, label.min.y + size.y), 800);
    // No white may show right of the measured text or, below, under it; 2 pixels are left for
    // rounding and soft glyph edges.
    EXPECT_EQ(CountWhite(label.min.x + size.x + 2, label.min.y, label.max.x, label.max.y), 0);
    EXPECT_EQ(CountWhite(label.min.x, label.min.y + size.y + 2, label.max.x, label.max.y), 0);

    const PixelRect button = RectOf("HUD/Fire Button");
    glm::vec2 centroid;
    EXPECT_GT(CountWhite(button.min.x, button.min.y, button.max.x, button.max.y, &centroid), 300);
    EXPECT_NEAR(centroid.x, button.center().x, 4);  // "FIRE", centred
    EXPECT_NEAR(centroid.y, button.center().y, 6);
}

TEST_F(ShowcasePictureTest, TheDialIsFilledThreeQuartersClockwiseFromTheTop) {
    const PixelRect dial = RectOf("HUD/Reload Dial");
    // A quarter of the width and height from the centre puts each sample in the middle of one
    // quadrant, well away from the edges of the fill.
    const glm::vec2 c = dial.center(), q = glm::vec2(dial.width(), dial.height()) * 0.25f;
    const glm::ivec3 yellow{240, 208, 64};
    EXPECT_TRUE(Near(picture.At(static_cast<int>(c.x + q.x), static_cast<int>(c.y - q.y)), yellow, 1));  // top right
    EXPECT_TRUE(Near(picture.At(static_cast<int>(c.x + q.x), static_cast<int>(c.y + q.y)), yellow, 1));  // bottom right
    EXPECT_TRUE(Near(picture.At(static_cast<int>(c.x - q.x), static_cast<int>(c.y + q.y)), yellow, 1));  // bottom left
    // The wide tolerance makes this stricter: the empty quarter may not even come close to yellow.
    EXPECT_FALSE(Near(picture.At(static_cast<int>(c.x - q.x), static_cast<int>(c.y - q.y)), yellow, 40));  // top left
}

TEST(OffscreenScreenshotTest, RefusesUnusableSizesAndFiles) {
    Engine engine;
    std::string error;
    EXPECT_FALSE(RenderOffscreenScreenshot(engine, 0, 720, "/tmp/never.png", error));
    EXPECT_NE(error.find("1.."), std::string::npos) << error;
    error.clear();
    // The size is valid here, so the call gets as far as the file and must name its path in the
    // error.
    EXPECT_FALSE(RenderOffscreenScreenshot(engine, 64, 64, "/nonexistent-folder/shot.png", error));
    EXPECT_EQ(error, "/nonexistent-folder/shot.png: cannot write the PNG file");
}

}  // namespace uf
