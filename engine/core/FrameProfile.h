#pragma once

#include <string>
#include <vector>

namespace uf {

// Where one frame's time went, measured only while someone asks (the performance overlay):
// "behaviours" (their updates, routines and delayed calls), then each engine system by name
// (physics, navigation, animation, drawing, ...), in seconds.
struct FrameProfile {
    struct Part {
        std::string name;
        double seconds = 0.0;
    };
    std::vector<Part> parts;
    double frameSeconds = 0.0;  // the whole frame
};

}  // namespace uf
