/*
 * Turns a camera's fields and its object's transform into matrices, and maps points between world,
 * viewport and screen. The projection takes its clip planes and field of view through the
 * Effective functions, which replace values it cannot use. Screen functions scale by the input
 * state's screen size and leave the rest to the viewport functions, which share TanHalf and
 * aspect(). Enabling a camera puts it on the render system's roster, where main() looks for it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

namespace uf {

UF_REGISTER(Camera, Behaviour) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("isMain", &Camera::isMain);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("targetTexture", &Camera::targetTexture);
    t.Field("targetSize", &Camera::targetSize);
}

namespace {
constexpr float kMinNear = 1e-4f;

// Half the view's height at distance 1: about 0.577 for 60 degrees, so 10 units ahead the view
// reaches 5.77 above and below the axis.
float TanHalf(const Camera& c) { return std::tan(glm::radians(c.EffectiveFieldOfView()) * 0.5f); }
}  // namespace

// A camera destroyed while still listed would leave a dangling pointer in the roster.
Camera::~Camera() {
    if (rosterSlot_.listed()) RenderSystem::Find()->cameras.Remove(this);
}

void Camera::OnEnable() { RenderSystem::Find()->cameras.Add(this); }
void Camera::OnDisable() { RenderSystem::Find()->cameras.Remove(this); }

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    return RenderSystem::Find()->cameras.First([](const Camera& c) { return c.isMain; });
}

// The finite test has to come first, as clamp lets NaN through: 0 gives 1, 200 gives 179, NaN
// gives 60.
float Camera::EffectiveFieldOfView() const {
    return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
}

float Camera::EffectiveNear() const { return std::isfinite(nearClip) && nearClip > kMinNear ? nearClip : kMinNear; }

float Camera::EffectiveFar() const {
    const float n = EffectiveNear();
    return std::isfinite(farClip) && farClip > n * 1.001f ? farClip : n * 1000.0f;
}

glm::vec2 Camera::ScreenSize() const {
    const InputState& s = Input::State();
    return {static_cast<float>(s.screenWidth()), static_cast<float>(s.screenHeight())};
}

float Camera::aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // Written as a negated comparison so that NaN fails it too; the second test catches infinity.
    if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) aspectRatio = 1.0f;
    if (orthographic) {
        const float half = std::isfinite(orthographicSize) && orthographicSize > 1e-3f ? orthographicSize : 5.0f;
        return glm::ortho(-half * aspectRatio, half * aspectRatio, -half, half, EffectiveNear(), EffectiveFar());
    }
    return glm::perspective(glm::radians(EffectiveFieldOfView()), aspectRatio, EffectiveNear(), EffectiveFar());
}

int Camera::EffectiveTargetSize() const { return std::clamp(targetSize, 16, 2048); }

glm::mat4 Camera::worldToCameraMatrix() const {
    // Our cameras look along +z; OpenGL's view space looks along -z, hence the mirror in z.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform()->rotation()));
    // Moves the camera to the origin first, then undoes its rotation; for a unit quaternion the
    // conjugate is the inverse.
    const glm::mat4 view = rotation * glm::translate(glm::mat4(1.0f), -transform()->position());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * view;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const float t = TanHalf(*this);
    // Maps 0..1 to -1..1 and scales by the view's half extents at depth z: 0.5 lands on the axis,
    // 1 on the right or top edge.
    const glm::vec3 local{(2 * v.x - 1) * t * aspect() * v.z, (2 * v.y - 1) * t * v.z, v.z};
    return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    const glm::vec2 size = ScreenSize();
    return ViewportToWorldPoint({s.x / size.x, s.y / size.y, s.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
    const glm::vec3 eye = transform()->position();
    // The ray starts on the near plane, not at the eye, so it skips whatever is too close to be
    // drawn.
    const glm::vec3 onNear = ViewportToWorldPoint({v, EffectiveNear()});
    return {onNear, glm::normalize(onNear - eye)};
}

Ray Camera::ScreenPointToRay(glm::vec2 s) const {
    const glm::vec2 size = ScreenSize();
    return ViewportPointToRay(s / size);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::conjugate(transform()->rotation()) * (world - transform()->position());
    const float t = TanHalf(*this);
    // Only this copy is nudged away from zero for the divisions; the z returned stays the true
    // signed distance.
    float z = local.z;
    if (std::abs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;  // on the camera's plane: far off screen
    return {(local.x / (z * t * aspect()) + 1) * 0.5f, (local.y / (z * t) + 1) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec2 size = ScreenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

}  // namespace uf
