/*
 * Checks that an AudioClip reports its shape from interleaved samples and throws when the channel
 * count, rate and sample count cannot go together.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace uf {
namespace {

TEST(AudioClipTest, DescribesItsSamples) {
    const AudioClip clip("shot", 2, 24000, std::vector<float>(2 * 12000, 0.25f));
    EXPECT_EQ(clip.Name(), "shot");
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.SampleRate(), 24000);
    EXPECT_EQ(clip.FrameCount(), 12000);
    EXPECT_DOUBLE_EQ(clip.LengthSeconds(), 0.5);
    EXPECT_EQ(clip.Samples().size(), 24000u);
}

TEST(AudioClipTest, SampleReadsInterleavedChannels) {
    const AudioClip clip("s", 2, 48000, {0.1f, 0.2f, 0.3f, 0.4f});
    // Frame 1 of a stereo clip starts at index 1 * 2, so its channel 0 is the third value.
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), 0.3f);
    EXPECT_FLOAT_EQ(clip.Sample(1, 1), 0.4f);
}

struct BadClip {
    int channels;
    int rate;
    std::size_t samples;
};

TEST(AudioClipTest, RefusesImpossibleShapes) {
    // Each case breaks one rule. Three samples would fill one three-channel frame, so there only
    // the channel count is at fault; in the last case they leave a stereo frame half full.
    const BadClip cases[] = {{0, 48000, 4}, {3, 48000, 3}, {1, 0, 4}, {1, 400000, 4}, {2, 48000, 3}};
    for (const BadClip& c : cases) {
        EXPECT_THROW(AudioClip("bad", c.channels, c.rate, std::vector<float>(c.samples)), std::invalid_argument)
            << c.channels << " channels, " << c.rate << " Hz, " << c.samples << " samples";
    }
}

}  // namespace
}  // namespace uf
