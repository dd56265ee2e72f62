#pragma once
#include <string>

namespace uf {

// The shaders meshes are drawn with: per-instance model matrix and colour times the vertex
// colour and the mesh's picture; Lambert light from the sun (darkened where its shadow map says
// something stands between) and up to four point lights over an ambient term, then distance fog.
// `skinned`: the vertices bend with up to four joints of a palette of 64. `depthOnly`: the
// shadow map's pass, which writes depth and nothing else. `textured` false: for meshes without
// a picture, which would only sample white (a software rasteriser's dearest step per pixel).
std::string SceneVertexShader(bool skinned, bool depthOnly);
std::string SceneFragmentShader(bool depthOnly, bool textured = true);

inline constexpr int kMaxPaletteJoints = 64;

}  // namespace uf
