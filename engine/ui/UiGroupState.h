#pragma once

namespace uf {

// What the canvas groups above a widget allow, combined down the hierarchy.
struct UiGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace uf
