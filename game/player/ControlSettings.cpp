/*
 * Moves the player's control preferences between PlayerPrefs and the live objects that use them.
 * Store and StorePlace write, save and then run ApplyAll, which reads everything back through
 * Load, so cameras and touch controls receive what was stored and not the caller's raw argument.
 * Reset deletes the keys and takes the same way out through ApplyAll. No values are cached here;
 * the preferences store is the shared state.
 */
#include "game/player/ControlSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSTouchControls.h"

namespace uf {

namespace {

// Reset deletes the settings by walking this list, so a new Range has to be added here or it
// survives a reset.
constexpr ControlSettings::Range kAll[] = {ControlSettings::kTouchSensitivity, ControlSettings::kMouseSensitivity,
                                           ControlSettings::kInvertLook,       ControlSettings::kButtonScale,
                                           ControlSettings::kButtonOpacity,    ControlSettings::kLeftHanded};

// Recognises a switch by its shape alone, and so decides between int and float storage. A
// fractional setting given the range 0..1 with default 0 would also match, and Store would round
// 0.4 to 0 and 0.7 to 1.
bool IsSwitch(const ControlSettings::Range& range) {
    return range.max == 1.0f && range.min == 0.0f && range.defaultValue == 0.0f;
}

}  // namespace

float ControlSettings::Read(const Range& range) {
    if (!PlayerPrefs::HasKey(range.key)) return range.defaultValue;
    // Switches are stored as ints; a float written by hand is read the same way.
    const float stored = IsSwitch(range) ? static_cast<float>(PlayerPrefs::GetInt(range.key, 0))
                                         : PlayerPrefs::GetFloat(range.key, range.defaultValue);
    // Has to come before the clamp: NaN compares false with both limits, so std::clamp would hand
    // it back unchanged.
    if (!std::isfinite(stored)) {
        Debug::LogWarning(std::string(range.key) + " is not a number; using " + std::to_string(range.defaultValue));
        return range.defaultValue;
    }
    const float clamped = std::clamp(stored, range.min, range.max);
    if (clamped != stored)
        Debug::LogWarning(std::string(range.key) + " " + std::to_string(stored) + " is outside " +
                          std::to_string(range.min) + ".." + std::to_string(range.max) + "; using " +
                          std::to_string(clamped));
    return clamped;
}

ControlSettings::Values ControlSettings::Load() {
    Values v;
    v.touchSensitivity = Read(kTouchSensitivity);
    v.mouseSensitivity = Read(kMouseSensitivity);
    // Read has already clamped the value to 0..1, so a stored int of 5 arrives here as 1 and
    // counts as on.
    v.invertLook = Read(kInvertLook) >= 0.5f;
    v.buttonScale = Read(kButtonScale);
    v.buttonOpacity = Read(kButtonOpacity);
    v.leftHanded = Read(kLeftHanded) >= 0.5f;
    return v;
}

void ControlSettings::Store(const Range& range, float value) {
    // A non-finite value becomes the default; others are clamped, so a touch sensitivity of 12 is
    // stored as 10.
    const float clamped = std::isfinite(value) ? std::clamp(value, range.min, range.max) : range.defaultValue;
    if (IsSwitch(range)) PlayerPrefs::SetInt(range.key, clamped >= 0.5f ? 1 : 0);
    else PlayerPrefs::SetFloat(range.key, clamped);
    PlayerPrefs::Save();
    ApplyAll();
}

std::string ControlSettings::PlaceKey(const std::string& control, char axis) {
    return "Settings.Layout." + control + "." + std::string(1, axis);
}

// Both axes are written before ApplyAll runs, because ApplyPlaces passes over a control that has
// only one of its two keys.
void ControlSettings::StorePlace(const std::string& control, glm::vec2 place) {
    PlayerPrefs::SetFloat(PlaceKey(control, 'X'), std::clamp(place.x, -kPlaceLimit, kPlaceLimit));
    PlayerPrefs::SetFloat(PlaceKey(control, 'Y'), std::clamp(place.y, -kPlaceLimit, kPlaceLimit));
    PlayerPrefs::Save();
    ApplyAll();
}

void ControlSettings::Reset() {
    for (const Range& range : kAll) PlayerPrefs::DeleteKey(range.key);
    // Every place ever stored, whether or not this scene holds that control.
    std::vector<std::string> places;
    const nlohmann::json stored = PlayerPrefs::Store().ToJson();
    // The places are found by key prefix, as control names are not listed here. All three sections
    // are searched, so a place key stored under an unexpected type is deleted too.
    for (const char* kind : {"int", "float", "string"})
        if (stored.contains(kind))
            for (const auto& [key, value] : stored[kind].items())
                if (key.rfind("Settings.Layout.", 0) == 0) places.push_back(key);
    for (const std::string& key : places) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
    // Needed before ApplyAll: ApplyPlaces sets places that have keys but never takes one back, so
    // a moved control would otherwise keep its place in memory.
    for (FPSTouchControls* set : FindObjectsOfType<FPSTouchControls>(true)) set->ClearPlaces();
    ApplyAll();
}

void ControlSettings::ApplyPlaces(FPSTouchControls& set) {
    for (const auto& control : set.controls()) {
        const GameObject* go = control.object.get();
        if (!go) continue;
        const std::string x = PlaceKey(go->name, 'X'), y = PlaceKey(go->name, 'Y');
        if (!PlayerPrefs::HasKey(x) || !PlayerPrefs::HasKey(y)) continue;
        glm::vec2 place{PlayerPrefs::GetFloat(x), PlayerPrefs::GetFloat(y)};
        if (!std::isfinite(place.x) || !std::isfinite(place.y)) continue;
        const glm::vec2 clamped = glm::clamp(place, glm::vec2(-kPlaceLimit), glm::vec2(kPlaceLimit));
        if (clamped != place) Debug::LogWarning(x + "/.Y is outside ±2000; using it clamped");
        set.SetPlace(go->name, clamped);
    }
}

void ControlSettings::ApplyAll() {
    const Values v = Load();
    for (FPSCameraController* cam : FindObjectsOfType<FPSCameraController>(true)) {
        cam->sensitivity = v.touchSensitivity;
        cam->mouseSensitivity = v.mouseSensitivity;
        cam->invertY = v.invertLook;
    }
    // Opacity, scale and mirroring go in before ApplyLayout. ApplyPlaces follows it because it
    // walks controls(), and so that a stored place is set after the general layout.
    for (FPSTouchControls* set : FindObjectsOfType<FPSTouchControls>(true)) {
        set->SetOpacity(v.buttonOpacity);
        set->buttonScale = v.buttonScale;
        set->mirrored = v.leftHanded;
        set->ApplyLayout();  // gathers the set's controls the first time
        ApplyPlaces(*set);
    }
}

}  // namespace uf
