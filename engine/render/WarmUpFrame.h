#pragma once
#include <glm/mat4x4.hpp>

#include "engine/render/FrameDrawList.h"

namespace uf {

class MeshLibrary;
class PictureLibrary;

// A frame that meets every combination of drawing state the renderer's passes use, for a
// renderer to draw once after a scene loads. A software rasteriser (llvmpipe) builds the machine
// code of a shader for each combination it meets (blending, depth writes, the target's format,
// the kind of picture sampled) at the first draw that needs it, and that costs tens of
// milliseconds each: met here, at the load, rather than at the first shot, blood or see-through
// object of the level. Every vertex of it lands outside the view, so it colours no pixel.
class WarmUpFrame {
public:
    // Per picture the library's meshes use: a rigid and a skinned item (when a mesh of each
    // kind has it), opaque and see-through; per picture of the picture library, a decal, a
    // faded particle, a glowing one and a user interface sprite; a plain rect and a text. With the
    // sun, its shadows and a sky.
    static FrameDrawList Build(const MeshLibrary& meshes, const PictureLibrary& pictures);
    // Maps every point to x = 2, w = 1: to the right of any view, where the clipper drops it.
    static glm::mat4 Nowhere();
};

}  // namespace uf
