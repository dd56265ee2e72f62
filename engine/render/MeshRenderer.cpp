/*
 * Connects a mesh name in a scene to a library id and, for skinned models, to bones under the
 * object. CheckFields resolves model paths while the scene is read, Awake does so for objects that
 * start with one, and MeshId resolves again when the name has changed. LayOutBones may be reached
 * by all three routes. Enabling and disabling adds the renderer to the render system's roster and
 * removes it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/ModelLibrary.h"
#include "engine/assets/SceneFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderSystem.h"

namespace uf {

UF_REGISTER(MeshRenderer, Behaviour) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", &MeshRenderer::color);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Method("SetAlpha", &MeshRenderer::SetAlpha);
    t.Method("SetMesh", &MeshRenderer::SetMesh);
}

MeshRenderer::~MeshRenderer() {
    // Only a renderer still on the roster needs the render system here; one already disabled has
    // left it.
    if (rosterSlot_.listed()) RenderSystem::Find()->meshRenderers.Remove(this);
}

// A skinned model's bones are there from the first moment code can look for them.
void MeshRenderer::Awake() {
    if (ModelLibrary::IsModelPath(mesh)) MeshId();
}

void MeshRenderer::CheckFields(ReadContext& ctx) const {
    if (!ModelLibrary::IsModelPath(mesh)) return;
    std::string error;
    const int id = MeshLibrary::Instance().Resolve(mesh, SceneFolder(), error);
    PointerScope scope(ctx, "mesh");
    if (id == MeshLibrary::kNone) return ctx.Error(error);
    // The scene's objects are complete now: the bones go in before anything looks for them.
    const_cast<MeshRenderer*>(this)->LayOutBones(id);
}

void MeshRenderer::LayOutBones(int meshId) {
    const MeshLibrary& library = MeshLibrary::Instance();
    const int skin = library.SkinOf(meshId);
    // Skips meshes without a skin, and a skeleton already built for this model and skin, so
    // repeated calls do not add the bones twice.
    if (skin < 0 || skeleton_.BuiltFor(library.ModelOf(meshId).get(), skin)) return;
    skeleton_.Build(transform(), library.ModelOf(meshId), skin);
}

void MeshRenderer::OnEnable() { RenderSystem::Find()->meshRenderers.Add(this); }
void MeshRenderer::OnDisable() { RenderSystem::Find()->meshRenderers.Remove(this); }

std::string MeshRenderer::SceneFolder() const { return SceneFolderOf(*this); }

int MeshRenderer::MeshId() {
    // Failures are remembered too, so a bad name is looked up and logged once until mesh changes.
    if (resolved_ && resolvedName_ == mesh) return meshId_;
    std::string error;
    meshId_ = MeshLibrary::Instance().Resolve(mesh, SceneFolder(), error);
    resolvedName_ = mesh;
    resolved_ = true;
    if (meshId_ == MeshLibrary::kNone)
        Debug::LogError("MeshRenderer on " + Engine::PathOf(gameObject()) + ": " + error);
    else LayOutBones(meshId_);
    return meshId_;
}

}  // namespace uf
