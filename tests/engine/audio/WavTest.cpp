/*
 * Tests WAV writing and reading, both through real files and through byte lists built in memory.
 * WavWriter output is read back to compare shape and samples, and its header sizes are checked at
 * their byte offsets. WavBytes assembles odd or broken files that the writer would not produce and
 * hands them to WavReader::Decode. A result holds either a clip or an error text, and the tests
 * check the text as well, so each refusal must happen for the expected reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"
#include "engine/base/Xorshift32.h"
#include "tests/engine/audio/TestClips.h"

namespace uf {
namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "/uf_wav_" + name; }

// Stream-buffer iterators take the bytes raw, without skipping whitespace. A file that cannot be
// opened gives an empty list.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds WAV files by hand, chunk by chunk, to feed the reader damaged and unusual ones.
struct WavBytes {
    std::vector<std::uint8_t> bytes;

    // The RIFF size stays 0 and is not filled in later; files built this way are still expected to
    // load, so the reader must not depend on it.
    WavBytes() { Tag("RIFF").U32(0).Tag("WAVE"); }
    static WavBytes Raw(std::vector<std::uint8_t> raw) {
        WavBytes w;
        // Replaces the header the constructor wrote, so the file is exactly the given bytes.
        w.bytes = std::move(raw);
        return w;
    }

    // Low byte first, as WAV stores numbers: 0xFFFE becomes FE FF. Bits above the lowest 16 are
    // dropped.
    WavBytes& U16(std::uint32_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    WavBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    WavBytes& Tag(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(t[i]));
        return *this;
    }
    WavBytes& Fmt(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
        // Bytes per frame, for example 2 channels * 16 bits / 8 = 4. It follows from the other
        // fields, so a test that needs a contradictory header has to write the chunk by hand.
        const std::uint32_t align = channels * bits / 8;
        return Tag("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
    }
    WavBytes& Data(const std::vector<std::int16_t>& samples) {
        // The chunk size counts bytes, two per sample, so it is even and needs no padding.
        Tag("data").U32(std::uint32_t(samples.size() * 2));
        for (std::int16_t s : samples) U16(std::uint16_t(s));
        return *this;
    }
    WavBytes& Chunk(const char* tag, std::uint32_t size) {
        Tag(tag).U32(size);
        // Chunks are padded to an even length while the size field keeps the odd number: size 3
        // writes 4 zero bytes.
        bytes.insert(bytes.end(), size + (size & 1), 0);
        return *this;
    }
};

WavLoadResult Decode(const WavBytes& w) { return WavReader::Decode(w.bytes, "t"); }

TEST(WavTest, RoundTripKeepsShapeAndSamples) {
    struct Case {
        int channels, rate;
        WavSampleFormat format;
        float tolerance;
    };
    // Sixteen-bit samples may be off by half a step of 1/32768 from rounding; floats must come
    // back exactly.
    const Case cases[] = {{1, 48000, WavSampleFormat::Pcm16, 0.5f / 32768},
                          {2, 44100, WavSampleFormat::Pcm16, 0.5f / 32768},
                          {1, 22050, WavSampleFormat::Float32, 0.0f},
                          {2, 48000, WavSampleFormat::Float32, 0.0f}};
    for (const Case& c : cases) {
        std::vector<float> samples;
        // The fixed seed gives the same samples on each run, so a failure can be repeated.
        Xorshift32 rng(7);
        for (int i = 0; i < 1001 * c.channels; ++i) samples.push_back(rng.Bipolar());
        samples[0] = -1.0f;
        samples[1] = 0.0f;
        const AudioClip clip("x", c.channels, c.rate, samples);
        const std::string path = TempPath("roundtrip.wav");
        std::string error;
        ASSERT_TRUE(WavWriter::WriteClip(path, clip, c.format, &error)) << error;

        const WavLoadResult read = WavReader::Load(path);
        ASSERT_TRUE(read.clip) << read.error;
        // The clip takes its name from the file name, without folder and extension.
        EXPECT_EQ(read.clip->Name(), "uf_wav_roundtrip");
        EXPECT_EQ(read.clip->Channels(), c.channels);
        EXPECT_EQ(read.clip->SampleRate(), c.rate);
        ASSERT_EQ(read.clip->FrameCount(), 1001);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            ASSERT_NEAR(read.clip->Samples()[i], samples[i], c.tolerance) << i;
        }
    }
}

TEST(WavTest, SixteenBitClampsAndFloatKeepsOverRange) {
    const AudioClip clip("x", 1, 48000, {1.5f, -3.0f, 1.0f});
    const std::string path = TempPath("clamp.wav");
    ASSERT_TRUE(WavWriter::WriteClip(path, clip, WavSampleFormat::Pcm16));
    auto read = WavReader::Load(path);
    ASSERT_TRUE(read.clip) << read.error;
    // 1.5 is clamped to the largest 16-bit value, 32767, and the reader divides by 32768, so it
    // comes back just below 1. The lower end reaches -32768 and so exactly -1.
    EXPECT_FLOAT_EQ(read.clip->Samples()[0], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(read.clip->Samples()[1], -1.0f);
    ASSERT_TRUE(WavWriter::WriteClip(path, clip, WavSampleFormat::Float32));
    read = WavReader::Load(path);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_FLOAT_EQ(read.clip->Samples()[1], -3.0f);
}

TEST(WavTest, WriterFixesUpTheHeaderSizes) {
    const std::string path = TempPath("header.wav");
    WavWriter writer;
    ASSERT_TRUE(writer.Open(path, 2, 48000, WavSampleFormat::Pcm16)) << writer.Error();
    const std::vector<float> block(2 * 100, 0.25f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.Write(block.data(), 100));
    // The sizes are known only after the last block, so the file is examined after Close.
    ASSERT_TRUE(writer.Close()) << writer.Error();
    const auto bytes = ReadBytes(path);
    // A 44-byte header, then 3 blocks * 100 frames * 2 channels * 2 bytes = 1200. The RIFF size
    // leaves out its own first 8 bytes: 1244 - 8 = 1236.
    ASSERT_EQ(bytes.size(), 44u + 1200u);
    auto u32 = [&bytes](std::size_t at) {
        std::uint32_t v;
        // Copied because the offset need not be aligned for a 32-bit read; the value is right on a
        // little-endian machine.
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(4), bytes.size() - 8);  // RIFF size
    EXPECT_EQ(u32(40), 1200u);            // data size
}

TEST(WavTest, WriterReportsAPathItCannotCreate) {
    WavWriter writer;
    const std::string path = TempPath("missing_dir/out.wav");
    EXPECT_FALSE(writer.Open(path, 2, 48000, WavSampleFormat::Pcm16));
    EXPECT_NE(writer.Error().find(path), std::string::npos) << writer.Error();
    const float frame[2] = {0.0f, 0.0f};
    // After a failed Open the writer must refuse further calls rather than pretend to have written
    // something.
    EXPECT_FALSE(writer.Write(frame, 1));
    EXPECT_FALSE(writer.Close());
}

TEST(WavTest, ReadsUnusualButValidLayouts) {
    // An odd-sized chunk before the format (padded), the data before the format, a trailing
    // half frame, and an extensible header carrying float.
    WavBytes padded;
    // The 3-byte chunk takes 4 bytes in the file. A reader that skipped only 3 would look for the
    // next tag one byte too early.
    padded.Chunk("LIST", 3).Fmt(1, 1, 8000, 16).Data({100, -100, 32767});
    auto read = Decode(padded);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->FrameCount(), 3);
    EXPECT_FLOAT_EQ(read.clip->Samples()[1], -100.0f / 32768.0f);

    WavBytes dataFirst;
    // The reader cannot interpret the samples when it meets them; it has to remember where they
    // are until the format chunk turns up.
    dataFirst.Data({1, 2, 3}).Fmt(1, 2, 8000, 16);
    read = Decode(dataFirst);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->FrameCount(), 1);  // 3 samples of stereo: the half frame is dropped

    WavBytes extensible;
    // Tag 0xFFFE says that the real format stands in the extension. The chunk's 40 bytes are the
    // 16 basic ones, a 2-byte extension size and the 22 bytes it announces.
    extensible.Tag("fmt ").U32(40).U16(0xFFFE).U16(1).U32(8000).U32(32000).U16(4).U16(32);
    extensible.U16(22).U16(32).U32(4).U16(3);  // size, valid bits, channel mask, float sub-format
    // The rest of the 16-byte sub-format id stays zero, so the reader is expected to go by its
    // first two bytes.
    for (int i = 0; i < 14; ++i) extensible.bytes.push_back(0);
    const float samples[2] = {0.5f, NAN};
    extensible.Tag("data").U32(8);
    extensible.bytes.insert(extensible.bytes.end(), reinterpret_cast<const std::uint8_t*>(samples),
                            reinterpret_cast<const std::uint8_t*>(samples) + 8);
    read = Decode(extensible);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_FLOAT_EQ(read.clip->Samples()[0], 0.5f);
    EXPECT_EQ(read.clip->Samples()[1], 0.0f);  // a NaN in the file would poison the mix
}

TEST(WavTest, RefusesWhatItCannotReadWithAReason) {
    struct Case {
        const char* what;
        WavBytes file;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", WavBytes::Raw({}), "not a WAV file"});
    // Differs from a good header in a single letter, so the whole tag has to be compared.
    cases.push_back(
        {"other magic", WavBytes::Raw({'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}), "not a WAV file"});
    cases.push_back({"no chunks", WavBytes{}, "no format chunk"});
    cases.push_back({"no data", WavBytes{}.Fmt(1, 1, 8000, 16), "no data chunk"});
    cases.push_back({"8-bit", WavBytes{}.Fmt(1, 1, 8000, 8).Data({0}), "unsupported sample format"});
    cases.push_back({"24-bit", WavBytes{}.Fmt(1, 1, 8000, 24).Data({0, 0, 0}), "unsupported sample format"});
    cases.push_back({"64-bit float", WavBytes{}.Fmt(3, 1, 8000, 64).Data({0, 0, 0, 0}), "unsupported sample format"});
    cases.push_back({"mu-law", WavBytes{}.Fmt(7, 1, 8000, 16).Data({0}), "unsupported sample format"});
    cases.push_back({"6 channels", WavBytes{}.Fmt(1, 6, 8000, 16).Data({0}), "channel count 6"});
    cases.push_back({"0 channels", WavBytes{}.Fmt(1, 0, 8000, 16).Data({0}), "channel count 0"});
    cases.push_back({"0 Hz", WavBytes{}.Fmt(1, 1, 0, 16).Data({0}), "sample rate"});
    cases.push_back({"short format", WavBytes{}.Tag("fmt ").U32(4).U32(0).Data({0}), "format chunk is too short"});
    // Two channels of 16 bits need 4 bytes per frame, but the header says 3.
    cases.push_back({"bad block size", WavBytes{}.Tag("fmt ").U32(16).U16(1).U16(2).U32(8000).U32(0).U16(3).U16(16),
                     "inconsistent block size"});
    cases.push_back(
        {"data past the end", WavBytes{}.Fmt(1, 1, 8000, 16).Tag("data").U32(1000).U16(0), "runs past the end"});
    // The chunk's contents start at byte 20. In 32 bits, 20 + 0xFFFFFFF0 wraps round to 4, which
    // would look like a place inside the file, so the bounds check must not add that way.
    cases.push_back({"huge chunk", WavBytes{}.Tag("junk").U32(0xFFFFFFF0u), "runs past the end"});
    for (const Case& c : cases) {
        const WavLoadResult read = Decode(c.file);
        EXPECT_FALSE(read.clip) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(WavTest, DamagedFilesNeverCrashTheReader) {
    // Every truncation and thousands of random corruptions of a real file: each is read or
    // refused, and whatever is read is a sane clip.
    const AudioClip clip("x", 2, 48000, std::vector<float>(2 * 64, 0.25f));
    const std::string path = TempPath("fuzz.wav");
    ASSERT_TRUE(WavWriter::WriteClip(path, clip, WavSampleFormat::Float32));
    const auto original = ReadBytes(path);
    auto check = [](const std::vector<std::uint8_t>& bytes) {
        const WavLoadResult read = WavReader::Decode(bytes, "f");
        if (read.clip) {
            EXPECT_TRUE(read.clip->Channels() == 1 || read.clip->Channels() == 2);
            // The smallest sample the reader accepts takes 2 bytes, so a clip with more samples
            // than half the file's bytes would hold data that was not there.
            EXPECT_LE(read.clip->Samples().size() * 2, bytes.size());
        } else {
            EXPECT_FALSE(read.error.empty());
        }
    };
    // Runs up to and including the full length, so the last round checks the undamaged file.
    for (std::size_t n = 0; n <= original.size(); ++n) {
        check(std::vector<std::uint8_t>(original.begin(), original.begin() + std::ptrdiff_t(n)));
    }
    Xorshift32 rng(99);
    for (int round = 0; round < 3000; ++round) {
        auto bytes = original;
        const int flips = 1 + int(rng.Next() % 4);
        // Only the first 60 bytes are hit, to aim at the header fields rather than at sample
        // values. The file has 512 bytes of samples, so the index stays in range.
        for (int f = 0; f < flips; ++f) bytes[rng.Next() % 60] = std::uint8_t(rng.Next());
        check(bytes);
    }
}

TEST(WavTest, LoadReportsAMissingFileWithItsPath) {
    const std::string path = TempPath("does_not_exist.wav");
    const WavLoadResult read = WavReader::Load(path);
    EXPECT_FALSE(read.clip);
    // Searching backwards from position 0 can match only at the start, so the error must begin
    // with the path.
    EXPECT_EQ(read.error.rfind(path, 0), 0u) << read.error;
    EXPECT_FALSE(WavReader::Load(::testing::TempDir()).clip);  // a folder is not a sound
}

}  // namespace
}  // namespace uf
