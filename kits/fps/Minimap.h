#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;
class Image;
class RectTransform;
class Transform;

// Which tagged objects the minimap marks, and in what colour.
struct MinimapIcon {
    UF_RECORD(MinimapIcon)
    std::string tag;
    Color color = Color::White();
};

// The minimap in a corner of the HUD: the view of `minimapCamera`, a camera kept `height` above
// the followed object (the player) and turned with it, looking down; when that object carries an
// orthographic Camera drawing into a picture (the panel's sprite "target:NAME"), its view is
// kept `range` metres from centre to edge, so the dots lie on what it draws. Every active object with a
// tag of `icons` gets a dot of its colour on this widget's rect, placed as that camera sees it
// within `range` metres, and held on the rim when farther. The game's hook may rule objects out
// (head colliders, things marked to have no icon).
class Minimap : public Behaviour {
    UF_OBJECT(Minimap)
public:
    Ref<Transform> minimapCamera;
    Ref<Transform> follow;
    std::vector<MinimapIcon> icons;
    float iconSize = 1.5f;  // a dot's side, in tenths of the map's radius
    float range = 30.0f;    // metres from the centre to the rim
    float height = 40.0f;

    // True for an object that must get no icon; answered from the object's components (an
    // answer is kept until the object tree changes).
    static std::function<bool(const GameObject&)>& skipHook();
    // Where a world point shows on the map, in units of its radius (the rim at length 1).
    glm::vec2 MapPoint(const glm::vec3& world) const;
    int shownIcons() const { return shown_; }

    void LateUpdate() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    // The map camera's place and heading on the ground, read once a frame.
    struct View {
        bool valid = false;
        glm::vec3 origin{0.0f}, right{0.0f}, up{0.0f};
    };
    struct DotObject {
        Ref<GameObject> object;
        Ref<Image> image;
    };
    struct DotParts {
        RectTransform* rect = nullptr;
        Image* image = nullptr;
    };
    void FollowTarget();
    View CameraView() const;
    glm::vec2 MapPoint(const View& view, const glm::vec3& world) const;
    bool Skipped(const GameObject& go);
    DotParts Dot(std::size_t index);

    std::vector<DotObject> dots_;
    std::unordered_map<const GameObject*, bool> skips_;
    std::uint64_t skipsAt_ = 0;
    int shown_ = 0;
};

}  // namespace uf
