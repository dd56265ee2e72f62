#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace uf {

class FPSTouchControls;

// The player's control settings, kept in the preferences store under "Settings.*" and applied
// at once to the camera controllers and the touch controls of the loaded scenes.
//
//   key                              type   default  range
//   Settings.TouchSensitivity        float  2        0.2 .. 10    touch look (camera sensitivity)
//   Settings.MouseSensitivity        float  0.15     0.02 .. 1    degrees per pixel of mouse motion
//   Settings.InvertLook              int    0        0 / 1        1 = moving up looks down
//   Settings.ButtonScale             float  1        0.6 .. 1.6   size of the on-screen controls
//   Settings.ButtonOpacity           float  0.85     0.2 .. 1     their opacity
//   Settings.LeftHanded              int    0        0 / 1        1 = the layout mirrored
//   Settings.Layout.<Control>.X/.Y   float  —        ±2000        a control's own place (canvas units)
//
// A stored value out of its range is used clamped, with a warning; it is never rewritten until
// the player changes it. Every write is flushed at once.
class ControlSettings {
public:
    struct Values {
        float touchSensitivity = 2.0f;
        float mouseSensitivity = 0.15f;
        bool invertLook = false;
        float buttonScale = 1.0f;
        float buttonOpacity = 0.85f;
        bool leftHanded = false;
    };
    struct Range {
        const char* key;
        float defaultValue, min, max;
    };
    static constexpr Range kTouchSensitivity{"Settings.TouchSensitivity", 2.0f, 0.2f, 10.0f};
    static constexpr Range kMouseSensitivity{"Settings.MouseSensitivity", 0.15f, 0.02f, 1.0f};
    static constexpr Range kInvertLook{"Settings.InvertLook", 0.0f, 0.0f, 1.0f};
    static constexpr Range kButtonScale{"Settings.ButtonScale", 1.0f, 0.6f, 1.6f};
    static constexpr Range kButtonOpacity{"Settings.ButtonOpacity", 0.85f, 0.2f, 1.0f};
    static constexpr Range kLeftHanded{"Settings.LeftHanded", 0.0f, 0.0f, 1.0f};
    static constexpr float kPlaceLimit = 2000.0f;

    static Values Load();
    // Stores one value (clamped to its range) and flushes.
    static void Store(const Range& range, float value);
    // Forgets every setting and every place: the defaults again.
    static void Reset();

    static std::string PlaceKey(const std::string& control, char axis);
    static void StorePlace(const std::string& control, glm::vec2 place);

    // Applies the stored settings to every camera controller and touch-control set loaded.
    static void ApplyAll();
    static void ApplyPlaces(FPSTouchControls& controls);

private:
    static float Read(const Range& range);
};

}  // namespace uf
