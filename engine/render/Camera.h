#pragma once
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"
#include "engine/render/Roster.h"

namespace uf {

// A view of the scene along the object's +z, with +y up on screen: perspective, or orthographic
// (a map's straight-down view). A camera with a `targetTexture` draws into that picture instead
// of the screen (UI images show it with the sprite "target:NAME"); it is never the frame's camera.
// Screen points are pixels with the origin at the bottom-left (as touches are), over the screen
// size of the input state; viewport points run 0..1 over the same area.
class Camera : public Behaviour {
    UF_OBJECT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = false;
    Color backgroundColor{0.33f, 0.42f, 0.55f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, in metres
    std::string targetTexture;      // empty: the screen
    int targetSize = 256;           // the target picture's side, in pixels (16..2048)

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera (in creation order) with isMain set; nullptr when there is none.
    static Camera* main();

    // The values the projection really uses: the field of view within 1..179 degrees, the near
    // plane above zero and the far plane beyond it, whatever the scene says.
    float EffectiveFieldOfView() const;
    float EffectiveNear() const;
    float EffectiveFar() const;
    int EffectiveTargetSize() const;

    float aspect() const;  // of the screen
    glm::mat4 projectionMatrix(float aspectRatio) const;
    glm::mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    // The ray and point helpers below are those of the perspective view, orthographic or not.
    // World to the renderer's view space (OpenGL's: looking down -z). Scale is ignored.
    glm::mat4 worldToCameraMatrix() const;

    Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // x, y on the viewport/screen; z is the distance in front of the camera along its forward
    // axis (negative behind it, where x and y are mirrored and not meaningful).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: z is the distance in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

    RosterSlot& rosterSlot() { return rosterSlot_; }

private:
    glm::vec2 ScreenSize() const;
    RosterSlot rosterSlot_;
};

}  // namespace uf
