#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/FogMode.h"
#include "engine/render/UiPaintList.h"

namespace uf {

// One object to draw: a mesh of the mesh library, where, and in which colour.
struct DrawItem {
    int mesh = -1;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    std::uint64_t objectId = 0;  // the instance id of the drawn object, for tests and tools
    float depth = 0.0f;          // of the mesh's centre along the camera's forward axis
    int firstJointRow = -1;      // a skinned mesh: where its joint matrices start in jointRows
    int jointCount = 0;
    bool castShadows = true;  // drawn into the sun's shadow map: a caster inside the sun's box
    bool inView = true;       // false: outside the view, listed only to cast its shadow into it
};

// A picture on a flat four-cornered patch in the world: a particle (turned to the camera) or a
// decal (flat on a surface). Corners go round the patch; picture coordinates (0,1), (1,1),
// (1,0), (0,0) in that order.
struct WorldQuad {
    glm::vec3 corners[4];
    glm::vec4 color{1.0f};
    int picture = 0;
    bool additive = false;
    float depth = 0.0f;
};

struct PointLightItem {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};  // times the intensity
    float range = 10.0f;
};

// Everything a renderer needs for one frame, gathered from the scene by the render system.
struct FrameDrawList {
    static constexpr std::size_t kMaxPointLights = 4;

    glm::ivec2 viewport{1280, 720};
    bool hasCamera = false;
    std::uint64_t cameraId = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};

    glm::vec3 ambient{0.35f};
    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    glm::vec3 sunColor{1.0f};                   // times the intensity
    std::vector<PointLightItem> pointLights;

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec3 fogColor{0.5f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;

    // The sun's shadows: drawn for opaque meshes within `shadowDistance` of the camera.
    bool shadows = false;
    float shadowStrength = 0.8f;
    float shadowDistance = 40.0f;

    // A sky in place of the plain background: a gradient from the ground colour below the
    // horizon through the horizon colour to the top colour, with the sun's glow.
    bool sky = false;
    glm::vec3 skyTop{0.25f, 0.42f, 0.7f};
    glm::vec3 skyHorizon{0.75f, 0.8f, 0.85f};
    glm::vec3 skyGround{0.32f, 0.3f, 0.28f};

    std::vector<DrawItem> opaque;       // grouped by mesh, the groups near to far by their nearest item
    std::vector<DrawItem> transparent;  // back to front
    std::vector<glm::vec4> jointRows;   // skinned meshes' joint matrices, three rows each
    std::vector<WorldQuad> decals;      // on surfaces, after the opaque meshes
    std::vector<WorldQuad> particles;   // back to front
    UiPaintList ui;

    // A camera's view into a picture (the minimap), drawn before the frame: its meshes, lit and
    // fogged like the frame, without shadows, effects or user interface.
    int targetPicture = -1;              // the picture library's render target; -1: the screen
    std::vector<FrameDrawList> targets;  // views into pictures, for the frame to show

    // Empties the lists (keeping their memory) and resets the settings.
    void Clear();
};

}  // namespace uf
