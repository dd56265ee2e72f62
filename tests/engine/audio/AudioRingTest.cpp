/*
 * Checks that the ring hands stereo frames from a writer to a reader in order, without loss, first
 * on one thread and then between two. Frames() numbers the samples, so a lost, repeated or swapped
 * frame shows up as a wrong value. Sizes passed to the ring count frames, while the buffers hold
 * two floats per frame.
 */
#include "engine/audio/AudioRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace uf {
namespace {

// Interleaved left and right; the right side is the negated left, so swapped channels are caught
// too.
std::vector<float> Frames(float first, std::size_t count) {
    std::vector<float> v;
    for (std::size_t i = 0; i < count; ++i) {
        v.push_back(first + float(i));
        v.push_back(-(first + float(i)));
    }
    return v;
}

TEST(AudioRingTest, KeepsOrderAcrossTheWrap) {
    AudioRing ring(6);  // rounds up to 8
    EXPECT_EQ(ring.Capacity(), 8u);
    std::vector<float> out(2 * 8);
    float next = 0.0f, expected = 0.0f;
    // Five frames a round do not divide the capacity of 8, so the second round already crosses the
    // end (5 to 10).
    for (int round = 0; round < 10; ++round) {
        const auto in = Frames(next, 5);
        ASSERT_EQ(ring.Write(in.data(), 5), 5u);
        next += 5;
        EXPECT_EQ(ring.Queued(), 5u);
        ASSERT_EQ(ring.Read(out.data(), 5), 5u);
        for (int i = 0; i < 5; ++i, ++expected) {
            ASSERT_EQ(out[2 * i], expected);
            ASSERT_EQ(out[2 * i + 1], -expected);
        }
    }
}

TEST(AudioRingTest, WritesOnlyWhatFitsAndReadsOnlyWhatIsThere) {
    AudioRing ring(4);
    const auto in = Frames(1.0f, 6);
    EXPECT_EQ(ring.Write(in.data(), 6), 4u);
    EXPECT_EQ(ring.Write(in.data(), 1), 0u);
    std::vector<float> out(2 * 6);
    EXPECT_EQ(ring.Read(out.data(), 6), 4u);
    EXPECT_EQ(ring.Read(out.data(), 6), 0u);
    EXPECT_EQ(ring.Queued(), 0u);
}

TEST(AudioRingTest, ProducerAndConsumerThreadsNeverLoseOrReorderFrames) {
    constexpr std::size_t total = 200000;
    AudioRing ring(256);
    std::thread producer([&ring] {
        std::size_t sent = 0;
        while (sent < total) {
            // Rebuilt from the count accepted so far, so the next block starts at the first frame
            // the ring refused.
            const auto block = Frames(float(sent), std::min<std::size_t>(100, total - sent));
            sent += ring.Write(block.data(), block.size() / 2);  // a partial write is retried
            if (ring.Queued() == ring.Capacity()) std::this_thread::yield();
        }
    });
    std::vector<float> out(2 * 64);
    std::size_t received = 0;
    bool inOrder = true;
    while (received < total) {
        const std::size_t got = ring.Read(out.data(), 64);
        for (std::size_t i = 0; i < got; ++i, ++received) {
            // Collected in a flag, because leaving the test early would destroy a thread that is
            // still joinable. Floats hold whole numbers exactly up to 2^24, well above 200000.
            inOrder = inOrder && out[2 * i] == float(received) && out[2 * i + 1] == -float(received);
        }
        if (got == 0) std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.Queued(), 0u);
}

}  // namespace
}  // namespace uf
