#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/base/Color.h"
#include "engine/render/Roster.h"

namespace uf {

// Draws a mesh with the object's transform in one colour. `mesh` is a built-in shape or a mesh
// file path relative to the scene file. A colour with alpha below 1 is drawn see-through
// (fading), alpha 0 not at all.
class MeshRenderer : public Behaviour {
    UF_OBJECT(MeshRenderer)
public:
    std::string mesh = "cube";
    Color color = Color::White();

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    // For event lists and fades.
    void SetAlpha(float alpha) { color.a = alpha; }
    void SetMesh(const std::string& nameOrPath) { mesh = nameOrPath; }

    // The mesh library's id for `mesh`, looked up again whenever `mesh` changes; -1 when it
    // names nothing drawable (the reason is logged once per name).
    int MeshId();

    RosterSlot& rosterSlot() { return rosterSlot_; }

private:
    std::string SceneFolder() const;

    RosterSlot rosterSlot_;
    std::string resolvedName_;
    int meshId_ = -1;
    bool resolved_ = false;
};

}  // namespace uf
