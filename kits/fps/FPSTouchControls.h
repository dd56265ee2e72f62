#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class CanvasGroup;
class RectTransform;

// The on-screen touch controls as one set: every FPSJoystick and FPSButton of the scene, plus
// `extraControls` (the auto-fire toggle). They show, at `opacity`, while the player plays by
// touch (the last input was a touch, or --touch) and hide, taking no presses, while the player
// uses the mouse, keyboard or a pad.
//
// The player's layout settings apply here: a size for every button (`buttonScale`), a mirrored
// (left-handed) layout, and a place of the player's own for any control, by its object's name
// (for the joystick: where its base rests). A `preview` set (the layout editor's) is always
// shown, holds only its own children, and its controls steer nothing.
class FPSTouchControls : public Behaviour {
    UF_OBJECT(FPSTouchControls)
public:
    float opacity = 0.85f;
    float buttonScale = 1.0f;
    bool mirrored = false;
    bool preview = false;
    std::vector<Ref<GameObject>> extraControls;

    struct Control {
        Ref<GameObject> object;
        Ref<RectTransform> rect;  // what moves: the button, or the joystick's base
        Ref<RectTransform> area;  // the joystick's touch area (mirrored with the layout), or none
        Ref<CanvasGroup> group;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, position{0.0f};
        glm::vec2 areaMin{0.0f}, areaMax{0.0f};
        glm::vec3 scale{1.0f};
    };

    bool shown() const { return shown_; }
    const std::vector<Control>& controls() const { return controls_; }
    // Whether `go` belongs to a preview set (its controls must not steer the player).
    static bool InPreview(const GameObject& go);

    void SetOpacity(float value);
    void SetButtonScale(float value);
    void SetMirrored(bool value);
    // A control's place in the unmirrored layout (anchored position, canvas units).
    void SetPlace(const std::string& name, glm::vec2 anchored);
    void ClearPlaces();
    // Where the control shows now (mirroring undone), or its default.
    glm::vec2 PlaceOf(const Control& control) const;
    const std::map<std::string, glm::vec2>& places() const { return places_; }
    void ApplyLayout();

    void Start() override;
    void Update() override;

private:
    void Collect();
    void Add(GameObject* go);
    void Show(bool visible);

    std::vector<Control> controls_;
    std::map<std::string, glm::vec2> places_;
    bool shown_ = true;
    bool applied_ = false;
    bool collected_ = false;
};

}  // namespace uf
