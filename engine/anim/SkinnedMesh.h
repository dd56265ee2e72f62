#pragma once
#include <string>

#include "engine/anim/Skeleton.h"

namespace uf {

// A component that draws a model with bones (the renderer's mesh renderer): what pose drivers
// play model clips on. The drivers find it among their object's components by this interface,
// so animation needs nothing of the drawing.
class SkinnedMesh {
public:
    // The bones laid out for the drawn model (no model for a mesh without bones).
    virtual const Skeleton& skeleton() const = 0;
    // The mesh as the scene names it ("file.glb", "file.glb#MeshName", a built-in shape...).
    virtual const std::string& MeshName() const = 0;
    // The folder the mesh's file name is relative to (the scene file's).
    virtual std::string SceneFolder() const = 0;

protected:
    ~SkinnedMesh() = default;
};

}  // namespace uf
