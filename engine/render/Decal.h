#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Roster.h"

namespace uf {

// A picture laid flat on a surface (a bullet hole, a blood splash, a scorch): a square of
// `size` metres in the object's x-y plane, centred on it, seen from both sides, drawn over the
// surface it touches. `sprite` is a built-in picture ("bullet_hole") or a PNG file path
// relative to the scene file.
class Decal : public Behaviour {
    UF_OBJECT(Decal)
public:
    std::string sprite = "bullet_hole";
    float size = 0.15f;
    Color color = Color::White();

    ~Decal() override;
    void OnEnable() override;
    void OnDisable() override;
    void CheckFields(ReadContext& ctx) const override;

    // The picture library's id of `sprite`, looked up again when it changes; -1 (reported once)
    // when it names no readable picture.
    int PictureId();
    RosterSlot& rosterSlot() { return rosterSlot_; }

private:
    RosterSlot rosterSlot_;
    std::string resolvedName_;
    int pictureId_ = -1;
    bool resolved_ = false;
};

}  // namespace uf
