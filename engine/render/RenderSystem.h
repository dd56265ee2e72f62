#pragma once
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/Roster.h"
#include "engine/render/UiPaintList.h"

namespace uf {

class Camera;
class Decal;
class Light;
class MeshRenderer;
class RenderSettings;
class Renderer;

// The drawing server. Mesh renderers, cameras, lights and render settings join it while they are
// enabled; at the drawing moment of every frame it gathers what the main camera sees into a draw
// list and hands it to the renderer: the null renderer unless the app installed a real one.
class RenderSystem final : public EngineSystem {
public:
    using UiSource = std::function<void(UiPaintList& out, glm::ivec2 screenSize)>;

    RenderSystem();
    ~RenderSystem() override;
    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static RenderSystem* Find();

    void OnRender() override;
    void OnSceneLoaded() override;

    void SetRenderer(std::unique_ptr<Renderer> renderer);  // nullptr: back to the null renderer
    Renderer& renderer() const { return *renderer_; }
    // Who fills the user interface's part of each frame; nullptr for none. Every new render
    // system starts with the default source (the UI layer's widgets, see UiPainter).
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }
    // Drawn over the user interface (the performance overlay); none by default.
    void SetOverlaySource(UiSource source) { overlaySource_ = std::move(source); }
    static void SetDefaultUiSource(UiSource source);

    // The camera frames are drawn from: the main camera, else the first enabled camera.
    Camera* RenderCamera() const;
    // Gathers the scene for a viewport of this size (what OnRender does before drawing).
    void BuildDrawList(FrameDrawList& out, glm::ivec2 viewport) const;
    // The list of the last frame drawn. Behind a renderer that does not draw (headless), it is
    // gathered only here, on request, from the scene as it stands.
    const FrameDrawList& LastFrame() const;

    Roster<MeshRenderer> meshRenderers;
    Roster<Decal> decals;
    Roster<Camera> cameras;
    Roster<Light> lights;
    Roster<RenderSettings> settings;

private:
    void GatherView(FrameDrawList& out, const Camera& camera) const;
    void GatherLights(FrameDrawList& out) const;
    void GatherSettings(FrameDrawList& out) const;
    void GatherMeshes(FrameDrawList& out) const;
    // Opaque items by mesh (one instanced draw each), the groups near to far by their nearest
    // item and each group near to far: what hides others comes first, so hidden pixels are
    // skipped before they are shaded.
    static void SortNearGroupsFirst(std::vector<DrawItem>& items);
    void GatherParticles(FrameDrawList& out) const;
    void GatherDecals(FrameDrawList& out) const;
    void GatherTargets(FrameDrawList& out, const Camera& frameCamera) const;

    std::unique_ptr<Renderer> renderer_;
    UiSource uiSource_;
    UiSource overlaySource_;
    mutable FrameDrawList frame_;
    mutable bool frameStale_ = false;  // frame_ was not gathered for the last frame
    glm::ivec2 frameSize_{1, 1};       // the viewport of the last frame
};

}  // namespace uf
