/*
 * Turns the enabled scene components into a draw list and hands it to the renderer each frame.
 * BuildDrawList depends on its order: the view gives the matrices that meshes, decals and
 * particles are placed and culled by, and the lights decide whether shadow casters outside the
 * view are kept. Cameras that draw into pictures get nested lists of their own, and the user
 * interface sources run last, even when no camera exists. Behind a renderer that does not draw,
 * gathering waits until LastFrame asks for it.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/assets/SceneFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"

namespace uf {

UF_ENGINE_SYSTEM(RenderSystem, 1000);

namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The six planes of the view volume (inside: dot(plane.xyz, p) + plane.w >= 0), unit normals.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::vec4 r0 = glm::row(viewProjection, 0), r1 = glm::row(viewProjection, 1),
                        r2 = glm::row(viewProjection, 2), r3 = glm::row(viewProjection, 3);
        // Each clip bound becomes one plane: r3 + r0 stands for x >= -w, r3 - r0 for x <= w, and
        // likewise for y and z.
        const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Dividing by the normal's length turns the plane equation into a distance, which Outside
        // can then compare with a radius.
        for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(glm::vec3(raw[i]));
    }
    // Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner may pass
    // although it is out of view: that costs a draw but loses nothing visible.
    bool Outside(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
        return false;
    }
};

// Below this radius on screen, in pixels, round shapes are drawn from their coarse cut: its
// silhouette is then within a pixel of the fine one.
constexpr float kCoarseBelowPixels = 28.0f;

// Takes the longest of the three axis columns, so a sphere scaled by it still encloses an unevenly
// scaled mesh: scales 1, 3 and 2 give 3, and a radius of 2 grows to 6.
float LargestScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

RenderSystem::UiSource& DefaultUiSource() {
    // Built on first use, so a default can be set at any point of start-up, whatever the order of
    // static initialisation.
    static RenderSystem::UiSource source;
    return source;
}

}  // namespace

// Copies the default source, so a later SetDefaultUiSource reaches only render systems created
// after it.
RenderSystem::RenderSystem() : renderer_(std::make_unique<NullRenderer>()), uiSource_(DefaultUiSource()) {}

void RenderSystem::SetDefaultUiSource(UiSource source) { DefaultUiSource() = std::move(source); }
// Defined here because the header only forward declares Renderer, and unique_ptr needs the whole
// type to delete it.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Find() { return Engine::HasCurrent() ? Engine::Current().System<RenderSystem>() : nullptr; }

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    // renderer_ is never left null, which lets OnRender and renderer() use it without a check.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void RenderSystem::OnRender() {
    const InputState& input = Input::State();
    frameSize_ = renderer_->FixedSize().value_or(glm::ivec2(input.screenWidth(), input.screenHeight()));
    // Set anew every frame, so a list that LastFrame gathered for an earlier frame is not taken
    // for this one.
    frameStale_ = !renderer_->DrawsFrames();
    if (!frameStale_) BuildDrawList(frame_, frameSize_);
    // Called even when nothing was gathered: a renderer that does not draw still gets its call for
    // the frame, with whatever list frame_ held before.
    renderer_->Render(frame_);
}

void RenderSystem::OnSceneLoaded() { renderer_->Prepare(); }

const FrameDrawList& RenderSystem::LastFrame() const {
    // Gathers at most once per frame. Further calls before the next OnRender return the same list,
    // even if the scene has changed in between.
    if (frameStale_) {
        BuildDrawList(frame_, frameSize_);
        frameStale_ = false;
    }
    return frame_;
}

Camera* RenderSystem::RenderCamera() const {
    // A camera that draws into a picture never draws the frame.
    if (Camera* main = cameras.First([](const Camera& c) { return c.isMain && c.targetTexture.empty(); })) return main;
    return cameras.First([](const Camera& c) { return c.targetTexture.empty(); });
}

void RenderSystem::BuildDrawList(FrameDrawList& out, glm::ivec2 viewport) const {
    out.Clear();
    // At least 1 by 1, so the aspect ratio in GatherView cannot divide by zero when the screen
    // size is 0.
    out.viewport = glm::max(viewport, glm::ivec2(1));
    GatherSettings(out);
    if (const Camera* camera = RenderCamera()) {
        GatherView(out, *camera);
        GatherLights(out);
        GatherMeshes(out);
        GatherDecals(out);
        GatherParticles(out);
        GatherTargets(out, *camera);
    }
    if (uiSource_) uiSource_(out.ui, out.viewport);
    if (overlaySource_) overlaySource_(out.ui, out.viewport);
}

// Adds one square view for each enabled camera with a target picture. These views hold meshes
// only, without decals, particles or user interface, and they are gathered only when a camera for
// the frame itself exists.
void RenderSystem::GatherTargets(FrameDrawList& out, const Camera& frameCamera) const {
    for (const Camera* c : cameras.items()) {
        if (c == &frameCamera || c->targetTexture.empty()) continue;
        FrameDrawList& view = out.targets.emplace_back();
        const int side = c->EffectiveTargetSize();
        view.viewport = {side, side};
        view.targetPicture = PictureLibrary::Instance().RenderTarget(c->targetTexture);
        GatherSettings(view);
        view.sky = false;  // a map's view sees the ground, and the plain background is cheaper
        GatherView(view, *c);
        // Upside down: pictures keep their rows from the top, as the user interface samples them.
        view.projection = glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)) * view.projection;
        GatherLights(view);
        // Must stand between the two calls around it: GatherLights may turn shadows on, and
        // GatherMeshes would then keep casters that this view cannot see.
        view.shadows = false;
        GatherMeshes(view);
    }
}

void RenderSystem::GatherView(FrameDrawList& out, const Camera& camera) const {
    out.hasCamera = true;
    out.cameraId = camera.gameObject()->GetInstanceID();
    out.view = camera.worldToCameraMatrix();
    // Reads the viewport, so the caller has to set it before gathering the view.
    out.projection = camera.projectionMatrix(static_cast<float>(out.viewport.x) / static_cast<float>(out.viewport.y));
    out.cameraPosition = camera.transform()->position();
    out.background = Rgba(camera.backgroundColor);
}

void RenderSystem::GatherSettings(FrameDrawList& out) const {
    const RenderSettings* s = settings.First([](const RenderSettings&) { return true; });
    // Without settings the list keeps the values it already has.
    if (!s) return;
    out.ambient = Rgb(s->ambientLight);
    out.fog = s->fog;
    out.fogMode = s->fogMode;
    out.fogColor = Rgb(s->fogColor);
    out.fogDensity = std::max(0.0f, s->fogDensity);
    out.fogStart = s->fogStartDistance;
    // Keeps the fog's end beyond its start: a start of 50 with an end of 20 becomes 50 to 50.001.
    out.fogEnd = std::max(s->fogEndDistance, s->fogStartDistance + 1e-3f);
    out.sky = s->sky;
    out.skyTop = Rgb(s->skyColor);
    out.skyHorizon = Rgb(s->horizonColor);
    out.skyGround = Rgb(s->groundColor);
}

void RenderSystem::GatherLights(FrameDrawList& out) const {
    // Only the earliest created directional light counts; further ones are ignored.
    if (const Light* sun = lights.First([](const Light& l) { return l.type == LightType::Directional; })) {
        out.hasSun = true;
        out.sunDirection = glm::normalize(sun->transform()->forward());
        out.sunColor = Rgb(sun->color) * std::max(0.0f, sun->intensity);
        // Tests the distance before it is clamped below: 0 turns shadows off, while 0.4 leaves
        // them on and is raised to 1.
        out.shadows = sun->shadows && sun->shadowDistance > 0.0f;
        out.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        out.shadowDistance = std::max(sun->shadowDistance, 1.0f);
    }
    std::vector<const Light*> points;
    for (const Light* l : lights.items())
        if (l->type == LightType::Point) points.push_back(l);
    // Sorting by id decides which lights survive the limit below. Roster order would not do, since
    // Remove moves the last item into the gap and the chosen lights could change from frame to
    // frame.
    std::sort(points.begin(), points.end(),
              [](const Light* a, const Light* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (std::size_t i = 0; i < points.size() && i < FrameDrawList::kMaxPointLights; ++i)
        out.pointLights.push_back({points[i]->transform()->position(),
                                   Rgb(points[i]->color) * std::max(0.0f, points[i]->intensity),
                                   std::max(points[i]->range, 1e-3f)});
}

void RenderSystem::GatherMeshes(FrameDrawList& out) const {
    const Frustum frustum(out.projection * out.view);
    // What lies outside the view is still drawn into the shadow map when it is inside the sun's box.
    const Frustum sunBox(out.shadows ? GlShadowMap::LightMatrix(out) : glm::mat4(1.0f));
    const glm::vec3 eye = out.cameraPosition;
    // The camera looks along its negative z axis; w = 0 leaves its position out of the result.
    const glm::vec3 forward = glm::vec3(glm::inverse(out.view) * glm::vec4(0, 0, -1, 0));
    const float pixelsPerUnitAtOne = out.projection[1][1] * static_cast<float>(out.viewport.y) * 0.5f;
    const MeshLibrary& library = MeshLibrary::Instance();
    for (MeshRenderer* r : meshRenderers.items()) {
        if (r->color.a <= 0.0f) continue;
        int mesh = r->MeshId();
        if (mesh == MeshLibrary::kNone) continue;
        const MeshData& data = library.Get(mesh);
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(data.boundsCenter, 1.0f));
        float drift = 0.0f;
        // Where this mesh's joint rows begin. The rows must be appended before culling, because
        // the drift that AppendPalette returns widens the radius; a culled mesh has its rows cut
        // off again.
        const std::size_t rows = out.jointRows.size();
        const bool skinned = data.jointCount > 0 && r->skeleton().model();
        if (skinned) drift = r->skeleton().AppendPalette(out.jointRows);
        const float scale = LargestScale(model);
        const float radius = (data.boundsRadius + drift) * scale;
        const bool outside = frustum.Outside(centre, radius);
        // Drawn into the shadow map only when inside the sun's box: what lies beyond it is clipped.
        const bool casts = out.shadows && r->castShadows && r->color.a >= 1.0f && !sunBox.Outside(centre, radius);
        // A mesh out of view stays in the list when its shadow may matter, marked by castShadows
        // with inView false.
        if (outside && !casts) {
            out.jointRows.resize(rows);
            continue;
        }
        // Measured along the view direction to the centre of the bounds, not as a straight
        // distance from the eye.
        const float depth = glm::dot(centre - eye, forward);
        // Compares radius * factor / depth with the limit without dividing. With projection[1][1]
        // = 1 and 1080 rows the factor is 540, so a radius of 1 at depth 20 covers 27 pixels and
        // takes the coarse mesh. Requiring depth > radius keeps the fine mesh when the camera is
        // close to the bounds or inside them.
        if (depth > radius && radius * pixelsPerUnitAtOne < kCoarseBelowPixels * depth) mesh = library.CoarseOf(mesh);
        DrawItem item{mesh, model, Rgba(r->color), r->gameObject()->GetInstanceID(), depth};
        if (skinned) {
            item.firstJointRow = static_cast<int>(rows);
            item.jointCount = data.jointCount;
        }
        item.castShadows = casts;
        item.inView = !outside;
        (item.color.a < 1.0f ? out.transparent : out.opaque).push_back(item);
    }
    SortNearGroupsFirst(out.opaque);
    // Far to near, so that nearer surfaces blend over those behind them. Ids settle equal depths,
    // which keeps the order steady when the roster's order shifts.
    std::sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.objectId < b.objectId;
    });
}

void RenderSystem::SortNearGroupsFirst(std::vector<DrawItem>& items) {
    // Brings equal meshes together and puts the nearest of each first, which the grouping below
    // relies on. For mesh 1 at depth 9 and mesh 2 at depths 6 and 2, the final order is mesh 2 at
    // 2, mesh 2 at 6, then mesh 1 at 9.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.objectId < b.objectId;
    });
    struct Group {
        // A half-open range of items: end is one past the last.
        std::size_t first, end;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i == 0 || items[i].mesh != items[i - 1].mesh) groups.push_back({i, i + 1});
        else groups.back().end = i + 1;
    // A group's first item is its nearest; mesh ids break ties, as they are unique among groups.
    std::sort(groups.begin(), groups.end(), [&items](const Group& a, const Group& b) {
        const DrawItem &x = items[a.first], &y = items[b.first];
        return x.depth != y.depth ? x.depth < y.depth : x.mesh < y.mesh;
    });
    // The groups are index ranges into items, so the new order is built in a second vector and
    // swapped in only when complete.
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    for (const Group& g : groups) sorted.insert(sorted.end(), items.begin() + g.first, items.begin() + g.end);
    items.swap(sorted);
}

void RenderSystem::GatherDecals(FrameDrawList& out) const {
    const glm::vec3 forward = glm::vec3(glm::inverse(out.view) * glm::vec4(0, 0, -1, 0));
    for (Decal* d : decals.items()) {
        const int picture = d->PictureId();
        if (picture == PictureLibrary::kNone || d->color.a <= 0.0f) continue;
        const Transform* t = d->transform();
        // Half the size each way, because the corners are laid out on both sides of the centre.
        const glm::vec3 right = t->TransformDirection({0.5f * d->size, 0, 0});
        const glm::vec3 up = t->TransformDirection({0, 0.5f * d->size, 0});
        const glm::vec3 c = t->position();
        WorldQuad q{{c - right - up, c + right - up, c + right + up, c - right + up},
                    Rgba(d->color),
                    picture,
                    false,
                    glm::dot(c - out.cameraPosition, forward)};
        out.decals.push_back(q);
    }
}

void RenderSystem::GatherParticles(FrameDrawList& out) const {
    const glm::mat4 toWorld = glm::inverse(out.view);
    // The camera's own right and up axes span the quads, so each particle faces the view plane
    // however the camera is turned.
    const glm::vec3 right = glm::vec3(toWorld[0]), up = glm::vec3(toWorld[1]);
    const glm::vec3 forward = -glm::vec3(toWorld[2]);
    const AnimationSystem* animation = AnimationSystem::Find();
    if (!animation) return;
    for (const ParticleSystem* system : animation->ParticleSystems()) {
        if (system->particles().empty()) continue;
        std::string error;
        // Resolved once for the whole system. The error text is dropped, and particles whose
        // picture is not found use the white one instead.
        const int picture = PictureLibrary::Instance().Resolve(system->texture, SceneFolderOf(*system), error);
        for (const Particle& p : system->particles()) {
            if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
            const glm::vec3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
            out.particles.push_back({{p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                                     Rgba(p.color),
                                     picture == PictureLibrary::kNone ? PictureLibrary::kWhite : picture,
                                     system->additive,
                                     glm::dot(p.position - out.cameraPosition, forward)});
        }
    }
    // Orders the particles of all systems together, far to near. The stable sort keeps those at
    // equal depth in the order they were gathered.
    std::stable_sort(out.particles.begin(), out.particles.end(),
                     [](const WorldQuad& a, const WorldQuad& b) { return a.depth > b.depth; });
}

}  // namespace uf
