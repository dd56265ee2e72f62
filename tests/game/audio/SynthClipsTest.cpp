/*
 * Checks the generated sound clips by measuring the signal instead of comparing it with stored
 * recordings. A clip is fetched by name from one shared library, mixed down to mono and turned
 * into a loudness envelope and a spectrum, and the tests put limits on decay times, bursts, pitch
 * and energy per band. Tests about generation itself call Generate or use a library of their own,
 * so that the shared copies cannot hide a difference. Sample positions are computed for 48000
 * samples a second, a rate that one of the tests requires of every clip.
 */
#include "engine/audio/SynthClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "game/audio/SoundRecipes.h"
#include "game/audio/SynthInterface.h"
#include "tests/engine/audio/SignalAnalysis.h"

namespace uf {
namespace {

using test::CountBursts;
using test::DecaySeconds;
using test::EnvelopeDb;
using test::MonoOf;
using test::SpectrumOf;

// At 48000 samples a second, 480 samples last 0.01 s. This and kWindowSeconds describe the same
// window and must change together, or every decay time comes out wrong.
constexpr std::size_t kWindow = 480;  // 10 ms envelope windows
constexpr double kWindowSeconds = 0.01;

// The looping stereo beds: music and ambience.
bool IsBed(const std::string& name) { return name.starts_with("music_") || name.starts_with("ambience_"); }

// Hashes bit patterns, not values, so a difference in the last bit of a single sample shows, as
// does 0.0 against -0.0. The sample rate and channel count do not enter the hash.
std::uint64_t HashOf(const AudioClip& clip) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the samples' bits
    for (float x : clip.Samples()) {
        std::uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        // Taking the bytes from lowest to highest by shifting makes the result independent of the
        // machine's byte order.
        for (int b = 0; b < 4; ++b) h = (h ^ ((bits >> (8 * b)) & 0xFF)) * 0x100000001b3ull;
    }
    return h;
}

// One shared library for the checks below, so each clip is made once.
SynthClips& Library() {
    // Built on first use and kept until the program ends, so clips are shared by all tests here
    // whatever order they run in.
    static SynthClips library;
    return library;
}

// The measurements of one clip. The envelope has one decibel value per 10 ms window, so index w
// starts at w * 10 ms; the spectrum covers the whole clip.
struct Analysed {
    std::vector<float> mono;
    std::vector<double> envelope;
    test::Spectrum spectrum;
};

// The name must be a known one: Get returns null for others, and the clip is dereferenced straight
// away.
Analysed Analyse(const std::string& name) {
    auto clip = Library().Get(name);
    Analysed a{MonoOf(*clip), {}, {}};
    a.envelope = EnvelopeDb(a.mono, kWindow);
    a.spectrum = SpectrumOf(a.mono, clip->SampleRate());
    return a;
}

TEST(SynthClipsTest, OffersTheGamesSounds) {
    // Compared as a whole, so the order counts too, and a newly registered sound has to be added
    // here in its place.
    const std::vector<std::string> expected{
        "gunshot_pistol",  "gunshot_rifle",    "gunshot_shotgun", "empty_click",    "reload",        "knife_swing",
        "explosion",       "zombie_groan",     "zombie_scream",   "dog_bark",       "bite",          "footstep",
        "ui_click",        "purchase",         "music_menu",      "ambience_level", "music_streets", "music_area51",
        "music_camp",      "music_checkpoint", "music_bonus",     "ambience_base",  "ambience_camp", "music_forest",
        "ambience_forest", "player_hurt",      "radio_voice"};
    EXPECT_EQ(SynthClips::Names(), expected);
    EXPECT_TRUE(SynthClips::Has("bite"));
    // Part of an existing name is not enough: "dog_bark" is registered, "bark" is not.
    EXPECT_FALSE(SynthClips::Has("bark"));
    EXPECT_EQ(Library().Get("no_such_sound"), nullptr);
    EXPECT_EQ(SynthClips::Generate(""), nullptr);
}

// The game's recipes are registered before main; a name already taken keeps its first recipe.
TEST(SynthClipsTest, ANameTakenKeepsItsFirstRecipe) {
    EXPECT_TRUE(SoundRecipes::Registered());
    // Generate makes a new clip on each call, so equal hashes before and after the refused
    // registration show that the first recipe is still the one in use. A cached clip would prove
    // nothing.
    const std::uint64_t bite = HashOf(*SynthClips::Generate("bite"));
    EXPECT_FALSE(SynthClips::Register("bite", synth::UiClick));
    // A null recipe is refused as well, and the name must stay unknown afterwards.
    EXPECT_FALSE(SynthClips::Register("silence", nullptr));
    EXPECT_EQ(HashOf(*SynthClips::Generate("bite")), bite);
    EXPECT_FALSE(SynthClips::Has("silence"));
}

// The build stamps the recipes with a digest of their code, so that they are kept between runs.
TEST(SynthClipsTest, TheGamesRecipesAreStamped) { EXPECT_NE(SynthClips::RecipeStamp(), 0u); }

// Uses a library of its own, which no other test has asked for this clip. The second Get must
// return the same pointer, not an equal copy.
TEST(SynthClipsTest, GetMakesEachClipOnceAndShares) {
    SynthClips library;
    auto first = library.Get("ui_click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.Get("ui_click"), first);
    EXPECT_EQ(first->Name(), "ui_click");
}

// Sets a fresh clip against the library's copy for every name. A recipe that drew on the clock or
// on unseeded random numbers would fail here.
TEST(SynthClipsTest, GenerationIsDeterministicBitForBit) {
    for (const std::string& name : SynthClips::Names()) {
        auto again = SynthClips::Generate(name);
        ASSERT_NE(again, nullptr) << name;
        EXPECT_EQ(HashOf(*again), HashOf(*Library().Get(name))) << name;
    }
}

TEST(SynthClipsTest, EveryClipIsAudibleAndInRange) {
    for (const std::string& name : SynthClips::Names()) {
        auto clip = Library().Get(name);
        const bool bed = IsBed(name);
        EXPECT_EQ(clip->SampleRate(), 48000) << name;
        EXPECT_EQ(clip->Channels(), bed ? 2 : 1) << name;
        EXPECT_GT(clip->LengthSeconds(), 0.03) << name;
        EXPECT_LT(clip->LengthSeconds(), bed ? 16.0 : 4.0) << name;
        float peak = 0.0f;
        for (float x : clip->Samples()) {
            // Has to come before the peak is updated: std::max(peak, NaN) keeps the old peak, so a
            // NaN sample would otherwise pass every limit below.
            ASSERT_TRUE(std::isfinite(x)) << name;
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_GE(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.95f) << name;  // headroom: the mixer sums many of them
        if (!bed) {
            // A one-shot that stops away from zero makes an audible step. Beds are left out
            // because their last sample leads back into their first.
            EXPECT_LT(std::fabs(clip->Samples().back()), 1e-3f) << name << " ends on a click";
        }
    }
}

TEST(SynthClipsTest, LoopingBedsJoinWithoutASeam) {
    // Track lengths are written as bars * beats * 60 / tempo: music_streets is 4 bars of 4 beats
    // at 84 a minute, 960 / 84 or about 11.43 s. A length that is not a whole number of bars would
    // break the rhythm at each loop.
    const std::map<std::string, double> lengths{{"music_menu", 12.0},
                                                {"ambience_level", 10.0},
                                                {"music_streets", 4 * 4 * 60.0 / 84},
                                                {"music_area51", 6 * 4 * 60.0 / 112},
                                                {"music_camp", 10.0},
                                                {"music_checkpoint", 12.0},
                                                {"music_bonus", 15.0},
                                                {"ambience_base", 10.0},
                                                {"ambience_camp", 10.0},
                                                {"music_forest", 4 * 4 * 60.0 / 72},
                                                {"ambience_forest", 10.0}};
    for (const std::string& name : SynthClips::Names()) {
        if (!IsBed(name)) continue;
        auto clip = Library().Get(name);
        const std::int64_t n = clip->FrameCount();
        // A new bed must get an entry in the table above; asserting it here gives a clear failure
        // instead of an exception from at().
        ASSERT_TRUE(lengths.contains(name)) << name;
        // The tolerance is one sample, since a length such as 11.43 s need not fall on a whole
        // frame.
        EXPECT_NEAR(clip->LengthSeconds(), lengths.at(name), 1.0 / 48000) << name;
        for (int c = 0; c < clip->Channels(); ++c) {
            double sumSquares = 0.0;
            for (std::int64_t i = 1; i < n; ++i) {
                const double d = clip->Sample(i, c) - clip->Sample(i - 1, c);
                sumSquares += d * d;
            }
            // The root mean square of the steps between neighbouring samples, a measure of how
            // fast this waveform normally moves.
            const double typicalStep = std::sqrt(sumSquares / double(n - 1));
            // When the clip loops, its last sample is followed by its first. That jump may be at
            // most a few times an ordinary step, so a lively bed is allowed a larger one than a
            // quiet bed.
            const double seam = std::fabs(clip->Sample(0, c) - clip->Sample(n - 1, c));
            EXPECT_LT(seam, 4.0 * typicalStep) << name << " channel " << c;
            // And no gap: the sound does not fade out before the end or in after the start.
            auto levelDb = [&clip, c](std::int64_t from, std::int64_t count) {
                double sum = 0.0;
                for (std::int64_t i = from; i < from + count; ++i)
                    sum += double(clip->Sample(i, c)) * clip->Sample(i, c);
                return 10.0 * std::log10(sum / double(count));
            };
            const double whole = levelDb(0, n);
            // The first and the last 480 frames, 10 ms each, may lie at most 12 dB below the level
            // of the whole channel.
            EXPECT_GT(levelDb(0, 480), whole - 12.0) << name << " channel " << c << " fades in";
            EXPECT_GT(levelDb(n - 480, 480), whole - 12.0) << name << " channel " << c << " fades out";
        }
    }
}

// Compares the three shots with each other as well as with fixed limits, so retuning one of them
// can break an ordering that involves another.
TEST(SynthClipsTest, GunshotsHitAtOnceAndDiffer) {
    const Analysed pistol = Analyse("gunshot_pistol");
    const Analysed rifle = Analyse("gunshot_rifle");
    const Analysed shotgun = Analyse("gunshot_shotgun");
    for (const Analysed* shot : {&pistol, &rifle, &shotgun}) {
        // Loudest in the first 10 ms, and down by 20 dB within a quarter second.
        EXPECT_EQ(std::max_element(shot->envelope.begin(), shot->envelope.end()), shot->envelope.begin());
        EXPECT_LT(DecaySeconds(shot->envelope, kWindowSeconds, 20.0), 0.3);
        // Fraction gives the share of the energy between two frequencies. 24000 Hz is half the
        // sample rate, the highest frequency the clip can hold.
        EXPECT_GT(shot->spectrum.Fraction(1000.0, 24000.0), 0.02);  // a real crack, not just a boom
        EXPECT_GT(shot->spectrum.Fraction(0.0, 150.0), 0.05);       // and a real boom
    }
    // Rifle sharpest, shotgun lowest and longest.
    EXPECT_GT(rifle.spectrum.Centroid(), pistol.spectrum.Centroid());
    EXPECT_LT(shotgun.spectrum.Centroid(), pistol.spectrum.Centroid());
    EXPECT_GT(DecaySeconds(shotgun.envelope, kWindowSeconds, 20.0),
              1.5 * DecaySeconds(pistol.envelope, kWindowSeconds, 20.0));
}

// The two decay limits shape the tail together: it takes over 1 s to fall by 20 dB and over 2.5 s
// to fall by 40 dB. One-shots must also stay below 4 s, which leaves little room to stretch it.
TEST(SynthClipsTest, ExplosionIsALongLowRumble) {
    const Analysed boom = Analyse("explosion");
    EXPECT_GT(DecaySeconds(boom.envelope, kWindowSeconds, 20.0), 1.0);
    EXPECT_GT(DecaySeconds(boom.envelope, kWindowSeconds, 40.0), 2.5);
    EXPECT_GT(boom.spectrum.Fraction(0.0, 300.0), 0.8);
}

TEST(SynthClipsTest, ShortSoundsAreShortAndWhereTheyBelong) {
    struct Case {
        const char* name;
        double maxAudibleSeconds;  // until 40 dB down
        double lowHz, highHz;      // where most of the energy is
        double minFraction;
    };
    // Each row sets a limit on length and a band that must hold more than the given share of the
    // energy. The limit of 0.03 s for empty_click is just three envelope windows.
    const Case cases[] = {
        {"empty_click", 0.03, 2000.0, 24000.0, 0.9},  // a tiny dry metallic tick
        {"ui_click", 0.04, 1000.0, 4000.0, 0.9},      // a short tick
        {"footstep", 0.25, 0.0, 300.0, 0.9},          // a low thud
        {"bite", 0.25, 1000.0, 24000.0, 0.5},         // crunchy
    };
    for (const Case& c : cases) {
        const Analysed a = Analyse(c.name);
        EXPECT_LT(DecaySeconds(a.envelope, kWindowSeconds, 40.0), c.maxAudibleSeconds) << c.name;
        EXPECT_GT(a.spectrum.Fraction(c.lowHz, c.highHz), c.minFraction) << c.name;
    }
}

// Levels are judged against the loudest window, so a change of overall volume does not matter. The
// slide has to fill windows 27 to 42, that is 270 to 430 ms, and window 18, at 180 ms, has to be
// nearly silent.
TEST(SynthClipsTest, ReloadIsTwoClicksWithASlideBetween) {
    const Analysed reload = Analyse("reload");
    EXPECT_EQ(CountBursts(reload.envelope, 10.0, 35.0), 2);
    const double top = *std::max_element(reload.envelope.begin(), reload.envelope.end());
    for (std::size_t w = 27; w < 43; ++w) EXPECT_GT(reload.envelope[w], top - 30.0) << "slide at " << w * 10 << " ms";
    EXPECT_LT(reload.envelope[18], top - 60.0);  // quiet before the slide
}

// The peak must lie in windows 9 to 27, so between 90 and 280 ms. Windows 3 and 34, at 30 and 340
// ms, sit on either side and must be more than 12 dB quieter, which gives the rise and the fall.
TEST(SynthClipsTest, KnifeSwingRisesAndFalls) {
    const Analysed swing = Analyse("knife_swing");
    const auto loudest =
        std::size_t(std::max_element(swing.envelope.begin(), swing.envelope.end()) - swing.envelope.begin());
    EXPECT_GT(loudest, 8u);
    EXPECT_LT(loudest, 28u);
    EXPECT_LT(swing.envelope[3], swing.envelope[loudest] - 12.0);
    EXPECT_LT(swing.envelope[34], swing.envelope[loudest] - 12.0);
    // A whoosh: noise in a band, not a low thud or a hiss.
    EXPECT_GT(swing.spectrum.Fraction(500.0, 6000.0), 0.8);
}

TEST(SynthClipsTest, ScreamIsHigherAndHarsherThanGroan) {
    const Analysed groan = Analyse("zombie_groan");
    const Analysed scream = Analyse("zombie_scream");
    // The search ranges are wider than the pitches accepted below, so a sound with no clear pitch,
    // whose strongest point lands at the edge of the range, fails instead of passing by chance.
    const double groanPitch = groan.spectrum.StrongestHz(50.0, 200.0);
    const double screamPitch = scream.spectrum.StrongestHz(200.0, 500.0);
    EXPECT_GT(groanPitch, 60.0);
    EXPECT_LT(groanPitch, 100.0);
    EXPECT_GT(screamPitch, 280.0);
    EXPECT_LT(screamPitch, 450.0);
    EXPECT_GT(scream.spectrum.Centroid(), 3.0 * groan.spectrum.Centroid());
    EXPECT_GT(scream.spectrum.Fraction(2000.0, 24000.0), 5.0 * groan.spectrum.Fraction(2000.0, 24000.0));
    EXPECT_GT(groan.mono.size(), scream.mono.size());  // the groan is the drawn-out one
}

// Counts the bursts in the envelope to tell two barks from one long one, then uses the centroid to
// place the sound's tone.
TEST(SynthClipsTest, DogBarksTwice) {
    const Analysed bark = Analyse("dog_bark");
    EXPECT_EQ(CountBursts(bark.envelope, 6.0, 40.0), 2);
    // Voiced, in a dog's range rather than a zombie's.
    EXPECT_GT(bark.spectrum.Centroid(), 500.0);
    EXPECT_LT(bark.spectrum.Centroid(), 2000.0);
}

TEST(SynthClipsTest, PurchaseIsARisingArpeggio) {
    const Analysed chime = Analyse("purchase");
    struct Note {
        double from, to, hz;
    };
    // The notes are C6, E6 and G6, a major chord going up. The windows leave 10 ms free around the
    // first change, 0.075 to 0.085 s, so that neighbouring notes do not mix in one spectrum.
    const Note notes[] = {{0.005, 0.075, 1046.5}, {0.085, 0.155, 1318.5}, {0.2, 0.5, 1568.0}};
    for (const Note& n : notes) {
        const auto window =
            SpectrumOf(chime.mono, 48000, std::size_t(n.from * 48000), std::size_t((n.to - n.from) * 48000));
        EXPECT_NEAR(window.StrongestHz(500.0, 5000.0), n.hz, 15.0) << "note at " << n.from << " s";
    }
}

TEST(SynthClipsTest, MenuMusicFollowsItsMinorProgression) {
    // Am | F | Dm | E, three seconds a chord: the bass plays each root.
    const auto clip = Library().Get("music_menu");
    const auto mono = MonoOf(*clip);
    const double roots[] = {110.0, 87.31, 73.42, 82.41};
    for (int bar = 0; bar < 4; ++bar) {
        // A chord of 3 s is 144000 samples, so bar 3 covers 432000 to 576000, the end of the 12 s
        // clip. The range of 60 to 130 Hz holds all four roots but not their octaves, the lowest
        // of which is near 147 Hz.
        const auto spectrum = SpectrumOf(mono, 48000, std::size_t(bar) * 144000, 144000);
        EXPECT_NEAR(spectrum.StrongestHz(60.0, 130.0), roots[bar], 1.0) << "bar " << bar;
    }
}

TEST(SynthClipsTest, AmbienceNeverDropsOut) {
    const Analysed bed = Analyse("ambience_level");
    const double top = *std::max_element(bed.envelope.begin(), bed.envelope.end());
    // Asserted, so that a drop-out stops at its first window: a 10 s clip has about 1000 of them
    // and would flood the log.
    for (std::size_t w = 0; w < bed.envelope.size(); ++w) ASSERT_GT(bed.envelope[w], top - 15.0) << w;
    EXPECT_NEAR(bed.spectrum.StrongestHz(20.0, 200.0), 55.0, 1.0);  // the drone
    EXPECT_GT(bed.spectrum.Fraction(200.0, 2000.0), 0.2);           // the wind
}

TEST(SynthClipsTest, EachPlaceHasItsOwnMusicInItsOwnKey) {
    // The bass plays each track's key note through its first bar (above the kick drum's thud).
    struct Case {
        const char* name;
        double barSeconds;
        double keyHz;
    };
    // A bar has four beats, so it lasts 240 / tempo seconds, 240 / 84 or about 2.86 s for
    // music_streets. These tempos must agree with the lengths in the looping test.
    const Case cases[] = {{"music_streets", 240.0 / 84, 73.42}, {"music_forest", 240.0 / 72, 61.74},
                          {"music_area51", 240.0 / 112, 82.41}, {"music_camp", 2.5, 65.41},
                          {"music_checkpoint", 2.0, 55.0},      {"music_bonus", 1.875, 49.0}};
    std::vector<double> centroids;
    for (const Case& c : cases) {
        const auto mono = MonoOf(*Library().Get(c.name));
        const auto bar = SpectrumOf(mono, 48000, 0, std::size_t(c.barSeconds * 48000));
        // The range scales with the key: for 55 Hz it is 52.25 to 77 Hz. Its upper end stays well
        // below the octave at 110 Hz, which could otherwise be taken for the key note.
        EXPECT_NEAR(bar.StrongestHz(0.95 * c.keyHz, 1.4 * c.keyHz), c.keyHz, 1.5) << c.name;
        centroids.push_back(SpectrumOf(mono, 48000).Centroid());
    }
    // Sorting puts equal values side by side, so comparing neighbours is enough to cover every
    // pair of tracks.
    std::sort(centroids.begin(), centroids.end());
    for (std::size_t i = 1; i < centroids.size(); ++i) EXPECT_NE(centroids[i], centroids[i - 1]);
}

TEST(SynthClipsTest, PlacesSoundDifferent) {
    const Analysed base = Analyse("ambience_base");
    const Analysed camp = Analyse("ambience_camp");
    const Analysed forest = Analyse("ambience_forest");
    // Analysed over 0.35 s alone, because a short call would be lost in the spectrum of the whole
    // 10 s bed.
    const auto hoot = SpectrumOf(forest.mono, 48000, std::size_t(2.0 * 48000), std::size_t(0.35 * 48000));
    EXPECT_NEAR(hoot.StrongestHz(250.0, 600.0), 370.0, 25.0);        // the owl, two seconds in
    EXPECT_NEAR(base.spectrum.StrongestHz(30.0, 300.0), 50.0, 1.0);  // mains hum
    EXPECT_GT(camp.spectrum.Fraction(3800.0, 5000.0), 0.02);         // crickets
    // The counterpart of the line above: the base has almost nothing in the crickets' band, so the
    // energy there belongs to the camp and not to ambience in general.
    EXPECT_LT(base.spectrum.Fraction(3800.0, 5000.0), 0.01);
    for (const Analysed* bed : {&base, &camp, &forest}) {
        const double top = *std::max_element(bed->envelope.begin(), bed->envelope.end());
        for (double level : bed->envelope) ASSERT_GT(level, top - 20.0);  // never drops out
    }
}

TEST(SynthClipsTest, ThePlayersHurtIsAVoiceOfItsOwn) {
    const Analysed hurt = Analyse("player_hurt");
    const Analysed bite = Analyse("bite");
    // A man's voice (pitch 100..200 Hz), short, and not the zombie's crunch.
    EXPECT_GT(hurt.spectrum.StrongestHz(80.0, 400.0), 100.0);
    EXPECT_LT(hurt.spectrum.StrongestHz(80.0, 400.0), 200.0);
    EXPECT_LT(DecaySeconds(hurt.envelope, kWindowSeconds, 30.0), 0.45);
    // The bite serves as the yardstick here, so retuning either clip can affect this check.
    EXPECT_LT(hurt.spectrum.Centroid(), 0.6 * bite.spectrum.Centroid());
}

// Checks the whole clip for band and syllables first, then cuts out windows of 2400 samples, 50 ms
// each, to hear the signals at both ends.
TEST(SynthClipsTest, TheRadioVoiceIsBandLimitedSpeechBetweenTwoBeeps) {
    const Analysed radio = Analyse("radio_voice");
    EXPECT_GT(radio.spectrum.Fraction(300.0, 3200.0), 0.85);  // a small speaker's band
    EXPECT_GE(CountBursts(radio.envelope, 8.0, 30.0), 3);     // syllables, not one tone
    // The squelch chirp opens it and the end beep's two tones close it.
    const auto chirp = SpectrumOf(radio.mono, 48000, 0, 2400);
    EXPECT_GT(chirp.StrongestHz(500.0, 5000.0), 1300.0);
    // The closing tones are read at fixed times, 1.425 to 1.475 s and 1.505 to 1.555 s. Changing
    // the length of the speech moves the beeps and needs new positions here.
    const auto low = SpectrumOf(radio.mono, 48000, std::size_t(1.425 * 48000), 2400);
    const auto high = SpectrumOf(radio.mono, 48000, std::size_t(1.505 * 48000), 2400);
    EXPECT_NEAR(low.StrongestHz(500.0, 5000.0), 1000.0, 40.0);
    EXPECT_NEAR(high.StrongestHz(500.0, 5000.0), 1400.0, 40.0);
}

}  // namespace
}  // namespace uf
