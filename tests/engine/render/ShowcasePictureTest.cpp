#include <gtest/gtest.h>

#include "engine/render/OffscreenScreenshot.h"
#include "engine/render/PngFile.h"
#include "tests/engine/render/ShowcaseFixture.h"

namespace uf {

class ShowcasePictureTest : public ShowcaseFixture {};

TEST_F(ShowcasePictureTest, Renders) {
    std::string error;
    ASSERT_TRUE(RenderOffscreenScreenshot(engine, 1280, 720, "/tmp/showcase.png", error)) << error;
}

}  // namespace uf
