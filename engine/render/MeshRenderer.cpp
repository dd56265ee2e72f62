#include "engine/render/MeshRenderer.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderSystem.h"

namespace uf {

UF_REGISTER(MeshRenderer, Behaviour) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", &MeshRenderer::color);
    t.Method("SetAlpha", &MeshRenderer::SetAlpha);
    t.Method("SetMesh", &MeshRenderer::SetMesh);
}

MeshRenderer::~MeshRenderer() {
    if (rosterSlot_.listed()) RenderSystem::Of().meshRenderers.Remove(this);
}

void MeshRenderer::OnEnable() { RenderSystem::Of().meshRenderers.Add(this); }
void MeshRenderer::OnDisable() { RenderSystem::Of().meshRenderers.Remove(this); }

std::string MeshRenderer::SceneFolder() const {
    const Scene* scene = gameObject()->scene();
    if (!scene || scene->path.empty()) return "";
    return std::filesystem::path(scene->path).parent_path().string();
}

int MeshRenderer::MeshId() {
    if (resolved_ && resolvedName_ == mesh) return meshId_;
    std::string error;
    meshId_ = MeshLibrary::Instance().Resolve(mesh, SceneFolder(), error);
    resolvedName_ = mesh;
    resolved_ = true;
    if (meshId_ == MeshLibrary::kNone) Debug::LogError("MeshRenderer on " + Engine::PathOf(gameObject()) + ": " + error);
    return meshId_;
}

}  // namespace uf
