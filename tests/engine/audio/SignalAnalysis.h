/*
 * Turns rendered clips into numbers a test can compare. MonoOf() mixes a clip down to one channel,
 * and the result goes either through EnvelopeDb() to the burst and decay measurements, or through
 * SpectrumOf() and Fft() to a Spectrum that answers questions about frequency bands. The functions
 * keep no state. Window lengths are given in samples and levels in dB, so the caller has to supply
 * the matching window duration or sample rate.
 */
#pragma once

// Measurements the audio tests make on rendered sound: loudness over time, where the energy sits
// in the spectrum, the strongest pitch. Small and slow on purpose: clarity over speed.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace uf::test {

inline std::vector<float> MonoOf(const AudioClip& clip) {
    std::vector<float> mono(std::size_t(clip.FrameCount()));
    for (std::int64_t i = 0; i < clip.FrameCount(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < clip.Channels(); ++c) sum += clip.Sample(i, c);
        // The mean and not the sum, so the level stays in range; opposite channels cancel, as 0.5
        // and -0.5 give 0.
        mono[std::size_t(i)] = sum / float(clip.Channels());
    }
    return mono;
}

inline float Peak(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    return peak;
}

// RMS level in dB of consecutive windows.
inline std::vector<double> EnvelopeDb(const std::vector<float>& x, std::size_t window) {
    std::vector<double> env;
    // Only whole windows count: 1000 samples with a window of 300 give three values and the last
    // 100 are dropped. The window must not be 0, as it is also the step.
    for (std::size_t at = 0; at + window <= x.size(); at += window) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(x[i]) * x[i];
        // The tiny addend keeps the logarithm finite, so silence reads -200 dB. A constant 0.5
        // reads about -6 dB.
        env.push_back(10.0 * std::log10(sum / double(window) + 1e-20));
    }
    return env;
}

// Number of separate loud stretches: windows within `loudDb` of the loudest, split by at least
// one window more than `quietDb` below it.
inline int CountBursts(const std::vector<double>& envDb, double loudDb, double quietDb) {
    // The envelope must not be empty, as the result of the search is dereferenced.
    const double top = *std::max_element(envDb.begin(), envDb.end());
    int bursts = 0;
    bool inBurst = false;
    for (double db : envDb) {
        // Two thresholds keep a wavering level from counting twice. With loudDb 10 and quietDb 20,
        // the levels 0, -15, -5, -30, -3 make two bursts: -15 does not end the first, -30 does.
        if (!inBurst && db >= top - loudDb) {
            ++bursts;
            inBurst = true;
        } else if (inBurst && db < top - quietDb) {
            inBurst = false;
        }
    }
    return bursts;
}

// Seconds from the loudest window until the level stays `dropDb` below it.
inline double DecaySeconds(const std::vector<double>& envDb, double windowSeconds, double dropDb) {
    const auto peakAt = std::size_t(std::max_element(envDb.begin(), envDb.end()) - envDb.begin());
    std::size_t last = peakAt;
    for (std::size_t i = peakAt; i < envDb.size(); ++i) {
        // Keeps the last window above the limit, so a tail that dips and rises again counts up to
        // its final rise.
        if (envDb[i] > envDb[peakAt] - dropDb) last = i;
    }
    // The loudest window itself counts, so the result is at least one window long.
    return double(last - peakAt + 1) * windowSeconds;
}

// Power spectrum (Hann window, zero-padded to a power of two) of x[start, start + count).
struct Spectrum {
    std::vector<double> power;
    double binHz;

    double Energy(double lowHz, double highHz) const {
        double sum = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double hz = double(k) * binHz;
            // The upper limit is excluded, so neighbouring bands do not count a shared bin twice.
            if (hz >= lowHz && hz < highHz) sum += power[k];
        }
        return sum;
    }
    // The upper limit lies far above any audio bin and stands for the whole spectrum, which must
    // hold some energy as it is the divisor.
    double Fraction(double lowHz, double highHz) const { return Energy(lowHz, highHz) / Energy(0.0, 1e9); }
    // The mean frequency weighted by power: equal power at 100 and 300 Hz gives 200 Hz.
    double Centroid() const {
        double weighted = 0.0, total = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            weighted += double(k) * binHz * power[k];
            total += power[k];
        }
        return weighted / total;
    }
    // Exact only to one bin; equal peaks give the lower frequency, and a band without bins gives
    // 0.
    double StrongestHz(double lowHz, double highHz) const {
        double best = -1.0, bestHz = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double hz = double(k) * binHz;
            if (hz >= lowHz && hz < highHz && power[k] > best) {
                best = power[k];
                bestHz = hz;
            }
        }
        return bestHz;
    }
};

// Transforms in place; the size must be a power of two, which SpectrumOf() ensures by padding.
inline void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the values into bit-reversed order, with j counting in reversed bits: for n = 8, index
    // 1 trades with 4 and 3 with 6. Testing i < j swaps each pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into longer ones until a single one covers the whole
    // array.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979323846 / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                // Both values are taken before either slot is overwritten.
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

inline Spectrum SpectrumOf(const std::vector<float>& x, int rate, std::size_t start = 0, std::size_t count = SIZE_MAX) {
    // Start is limited first, so the subtraction below can not wrap around; the default count then
    // means everything from start on.
    start = std::min(start, x.size());
    count = std::min(count, x.size() - start);
    // For 3000 samples n becomes 4096, which at 48000 Hz gives bins about 11.7 Hz apart.
    std::size_t n = 1;
    while (n < count) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < count; ++i) {
        // The window spans the real samples and not the padding, so the sound fades out before the
        // zeros begin.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / double(count));
        a[i] = double(x[start + i]) * hann;
    }
    Fft(a);
    // For real input the upper half mirrors the lower one, so only n / 2 bins are kept.
    Spectrum s{std::vector<double>(n / 2), double(rate) / double(n)};
    for (std::size_t k = 0; k < n / 2; ++k) s.power[k] = std::norm(a[k]);
    return s;
}

}  // namespace uf::test
