/*
 * Keeps a decal on the render system's roster while it is enabled, and turns its sprite name into
 * a picture id, resolved against the scene's folder.
 */
#include "engine/render/Decal.h"

#include "engine/assets/PictureLibrary.h"
#include "engine/assets/SceneFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

namespace uf {

UF_REGISTER(Decal, Behaviour) {
    t.Field("sprite", &Decal::sprite);
    t.Field("size", &Decal::size);
    t.Field("color", &Decal::color);
}

Decal::~Decal() {
    if (rosterSlot_.listed()) RenderSystem::Find()->decals.Remove(this);
}

void Decal::OnEnable() { RenderSystem::Find()->decals.Add(this); }
void Decal::OnDisable() { RenderSystem::Find()->decals.Remove(this); }

// Reports a bad name against the sprite field while reading, without touching the cache
// PictureId() uses.
void Decal::CheckFields(ReadContext& ctx) const {
    std::string error;
    if (PictureLibrary::Instance().Resolve(sprite, SceneFolderOf(*this), error) != PictureLibrary::kNone) return;
    PointerScope scope(ctx, "sprite");
    ctx.Error(error);
}

int Decal::PictureId() {
    // Failed lookups are cached too, so a bad name is not searched for on each call. The flag is
    // needed because an empty sprite would equal the initial resolvedName_.
    if (resolved_ && resolvedName_ == sprite) return pictureId_;
    std::string error;
    pictureId_ = PictureLibrary::Instance().Resolve(sprite, SceneFolderOf(*this), error);
    resolvedName_ = sprite;
    resolved_ = true;
    if (pictureId_ == PictureLibrary::kNone) Debug::LogError("Decal on " + Engine::PathOf(gameObject()) + ": " + error);
    return pictureId_;
}

}  // namespace uf
