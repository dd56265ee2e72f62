#pragma once

namespace uf {

// Where the mix goes. The engine calls Update once per frame with that frame's real (unscaled)
// length; the output moves the mixer on by that much time, rendering it somewhere or not.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Update(double realSeconds) = 0;
};

}  // namespace uf
