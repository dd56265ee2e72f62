#pragma once

namespace uf {

// Robert Penner's easing equations on (elapsed t, start b, end e, duration d), with the change
// c = e - b: t = 0 gives b and t = d gives e.
class OTweenEase {
public:
    static float Linear(float t, float b, float e, float d);
    static float CubicIn(float t, float b, float e, float d);
    static float CubicOut(float t, float b, float e, float d);
    static float BounceIn(float t, float b, float e, float d);
    static float BounceOut(float t, float b, float e, float d);
    static float ElasticIn(float t, float b, float e, float d);
    static float ElasticOut(float t, float b, float e, float d);

private:
    // The bounce on the change alone, as the in-curve mirrors it.
    static float Bounce(float t, float b, float c, float d);
};

}  // namespace uf
