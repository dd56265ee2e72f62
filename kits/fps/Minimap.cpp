/*
 * Draws tagged objects as dots on a UI panel around a followed target. Each LateUpdate first moves
 * the map camera over the target, then reads that camera's position and yaw as the map's frame,
 * and projects every object into a unit circle scaled to the panel. Dots are pooled and claimed
 * afresh in order each frame, so a dot belongs to no particular object. Answers from skipHook are
 * cached between changes of the hierarchy.
 */
#include "kits/fps/Minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uf {

UF_REGISTER_RECORD(MinimapIcon) {
    t.Field("tag", &MinimapIcon::tag);
    t.Field("color", &MinimapIcon::color);
}

UF_REGISTER(Minimap, Behaviour) {
    t.Field("minimapCamera", &Minimap::minimapCamera);
    t.Field("follow", &Minimap::follow);
    t.Field("icons", &Minimap::icons);
    t.Field("iconSize", &Minimap::iconSize);
    t.Field("range", &Minimap::range);
    t.Field("height", &Minimap::height);
}

std::function<bool(const GameObject&)>& Minimap::skipHook() {
    static std::function<bool(const GameObject&)> hook;
    return hook;
}

void Minimap::CheckFields(ReadContext& ctx) const {
    // Written as a negated comparison so that NaN is reported as well.
    if (!(range > 0.0f)) ctx.Error("range must be above 0 metres, got " + std::to_string(range));
    if (!(iconSize > 0.0f)) ctx.Error("iconSize must be above 0, got " + std::to_string(iconSize));
}

void Minimap::FollowTarget() {
    Transform* cam = minimapCamera.get();
    const Transform* target = follow.get();
    if (!cam || !target) return;
    const glm::vec3 at = target->position();
    cam->SetPosition(at + glm::vec3(0.0f, height, 0.0f));
    // Looking straight down with the follower's forward at the top of the map.
    cam->SetEulerAngles({90.0f, target->eulerAngles().y, 0.0f});
    // A camera drawing the map's picture sees out to the rim, so the dots lie on what it draws.
    if (Camera* view = cam->gameObject()->GetComponent<Camera>(); view && view->orthographic)
        view->orthographicSize = range;
}

Minimap::View Minimap::CameraView() const {
    View view;
    const Transform* cam = minimapCamera.get();
    // An invalid view makes MapPoint return the centre, which also keeps it from dividing by a
    // zero range.
    if (!cam || !(range > 0.0f)) return view;
    const float yaw = glm::radians(cam->eulerAngles().y);
    view.valid = true;
    view.origin = cam->position();
    // Only yaw counts, and both axes are level: at yaw 90, right is (0, 0, -1) and up is (1, 0,
    // 0).
    view.right = {std::cos(yaw), 0.0f, -std::sin(yaw)};
    view.up = {std::sin(yaw), 0.0f, std::cos(yaw)};
    return view;
}

glm::vec2 Minimap::MapPoint(const View& view, const glm::vec3& world) const {
    if (!view.valid) return glm::vec2(0.0f);
    const glm::vec3 d = world - view.origin;
    // Height drops out because both axes have y = 0. With range 50, something 30 to the right and
    // 40 ahead maps to (0.6, 0.8), exactly on the rim.
    glm::vec2 p{glm::dot(d, view.right) / range, glm::dot(d, view.up) / range};
    const float length = glm::length(p);
    if (length > 1.0f) p /= length;  // far things wait on the rim, in their direction
    return p;
}

glm::vec2 Minimap::MapPoint(const glm::vec3& world) const { return MapPoint(CameraView(), world); }

bool Minimap::Skipped(const GameObject& go) {
    if (!skipHook()) return false;
    // The hook answers from the object's components, so its answers hold until the tree's shape
    // changes (switching objects on and off leaves them as they were).
    if (skipsAt_ != HierarchyVersion::Structure()) {
        skips_.clear();
        skipsAt_ = HierarchyVersion::Structure();
    }
    // Keyed by bare address, used only for lookup. The hook runs once per object until the cache
    // is cleared.
    const auto [it, added] = skips_.try_emplace(&go, false);
    if (added) it->second = skipHook()(go);
    return it->second;
}

Minimap::DotParts Minimap::Dot(std::size_t index) {
    // Adds dots until the index exists; they are kept and reused in later frames.
    while (dots_.size() <= index) {
        Engine& engine = Engine::Current();
        GameObject* go = engine.CreateObject("Icon" + std::to_string(dots_.size()), gameObject()->scene(),
                                             &RectTransform::StaticType());
        go->transform()->SetParent(transform(), false);
        Image* image = go->AddComponent<Image>();
        // Keeps the dots from taking pointer hits meant for the UI beneath them.
        image->raycastTarget = false;
        dots_.push_back({go, image});
    }
    GameObject* go = dots_[index].object.get();
    // A destroyed dot keeps its slot and yields empty parts, so LateUpdate passes over it. The
    // cast below holds because every dot is created with a RectTransform.
    if (!go) return {};
    return {static_cast<RectTransform*>(go->transform()), dots_[index].image.get()};
}

void Minimap::LateUpdate() {
    // Must precede CameraView, or the dots would be placed by last frame's camera pose.
    FollowTarget();
    const auto* panel = dynamic_cast<RectTransform*>(transform());
    const auto rect = panel ? panel->rect() : std::nullopt;
    if (!rect) return;
    // Half the shorter side keeps the circle inside the panel: 200 by 150 gives 75.
    const float radius = std::min(rect->width(), rect->height()) * 0.5f;
    const glm::vec2 centre = rect->center();
    const View view = CameraView();
    std::size_t used = 0;
    for (const MinimapIcon& icon : icons) {
        for (GameObject* go : GameObject::FindGameObjectsWithTag(icon.tag)) {
            if (Skipped(*go)) continue;
            const DotParts dot = Dot(used++);
            if (!dot.rect) continue;
            dot.rect->gameObject()->SetActive(true);
            // Anchored at the panel's pivot, so that anchoredPosition counts from the same origin
            // as the rect's centre.
            dot.rect->anchorMin = dot.rect->anchorMax = panel->pivot;
            // Dots scale with the panel: iconSize 2 at radius 75 gives 15.
            dot.rect->sizeDelta = glm::vec2(iconSize * radius / 10.0f);
            // A map point of (0.6, 0.8) at radius 75 lands 45 right of and 60 above the centre.
            dot.rect->anchoredPosition = centre + MapPoint(view, go->transform()->position()) * radius;
            if (dot.image) dot.image->color = icon.color;
        }
    }
    shown_ = static_cast<int>(used);
    // Dots left over from a busier frame are switched off, not destroyed, and wait for reuse.
    for (std::size_t i = used; i < dots_.size(); ++i)
        if (GameObject* go = dots_[i].object.get()) go->SetActive(false);
}

}  // namespace uf
