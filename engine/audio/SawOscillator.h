#pragma once

namespace uf {

// A band-limited sawtooth (polyBLEP): the raw saw's jump is smoothed over one sample on each
// side, which removes most aliasing that would make low voices sound buzzy and metallic.
class SawOscillator {
public:
    explicit SawOscillator(double phase = 0.0) : phase_(phase) {}

    // One sample in [-1, 1] at `hz`, then the phase moves on.
    float Next(double hz, double sampleRate) {
        const double dt = hz / sampleRate;
        double value = 2.0 * phase_ - 1.0 - Blep(phase_, dt);
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return float(value);
    }

private:
    static double Blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase_;
};

}  // namespace uf
