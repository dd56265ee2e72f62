/*
 * Draws small square RGBA pictures by calling a colour function once for each pixel. Build picks
 * the side and the function from the name, and Paint runs the function and packs its floats into
 * bytes. Nothing is kept between calls, and an unknown name falls through to an image with no
 * pixels set.
 */
#include "engine/assets/BuiltinPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace uf {

namespace {

using Shader = std::function<void(float x, float y, float rgba[4])>;  // x, y in -1..1

RgbaImage Paint(int side, const Shader& shade) {
    RgbaImage image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float c[4] = {1, 1, 1, 1};
            // The half moves the sample to the pixel's centre, so the picture is symmetric: with
            // side 4 the columns sample -0.75, -0.25, 0.25 and 0.75.
            shade((x + 0.5f) / side * 2.0f - 1.0f, (y + 0.5f) / side * 2.0f - 1.0f, c);
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            for (int i = 0; i < 4; ++i)
                out[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return image;
}

// A cheap repeatable lumpiness for the smoke's edge.
float Lumps(float x, float y) {
    // The two sine terms swing by 0.25 each around 0.5, so the result stays within 0..1.
    return 0.5f + 0.25f * std::sin(x * 7.3f + std::sin(y * 5.1f) * 2.0f) + 0.25f * std::sin(y * 8.7f - x * 3.3f);
}

}  // namespace

RgbaImage BuiltinPictures::Build(const std::string& name) {
    if (name == "white") return Paint(4, [](float, float, float*) {});
    if (name == "particle")
        return Paint(64, [](float x, float y, float* c) {
            const float r = std::sqrt(x * x + y * y);
            const float a = std::max(0.0f, 1.0f - r);
            // Smooth fade: 1 at the centre, 0.5 at half radius (0.25 * 2), 0 from radius 1
            // outwards. The colour stays the white set by Paint.
            c[3] = a * a * (3.0f - 2.0f * a);
        });
    if (name == "smoke")
        return Paint(64, [](float x, float y, float* c) {
            const float r = std::sqrt(x * x + y * y) * (0.8f + 0.35f * Lumps(x, y));
            const float a = std::max(0.0f, 1.0f - r);
            c[3] = a * a * 0.9f;
        });
    if (name == "bullet_hole")
        return Paint(64, [](float x, float y, float* c) {
            const float r = std::sqrt(x * x + y * y);
            const float crack = 0.08f * std::sin(std::atan2(y, x) * 9.0f);
            const float shade = r < 0.3f ? 0.02f : 0.12f + 0.2f * (r - 0.3f);
            c[0] = c[1] = c[2] = shade;
            // Opaque inside radius 0.3, then a rim whose fade is shifted by up to 0.08 in nine
            // lobes. Without a shift, r = 0.6 gives 0.15 / 0.3 = 0.5.
            c[3] = r < 0.3f ? 1.0f : std::clamp((0.75f + crack - r) / 0.3f, 0.0f, 0.85f);
        });
    return {};
}

}  // namespace uf
