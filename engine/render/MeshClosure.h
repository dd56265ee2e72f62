#pragma once

namespace uf {

struct MeshData;

// Whether a mesh's surface has no holes: every edge between two corners (by position, so the
// corners a model splits for its colours and normals count as one) is walked once each way by
// the triangles that share it, which also means they all face out (or all in) together. Then the
// sun's nearest sight of it is always a front face, and its back faces need no shadow-map pass.
bool IsClosedMesh(const MeshData& mesh);

}  // namespace uf
