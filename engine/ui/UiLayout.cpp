/*
 * Computes widget frames by climbing from an object to its outermost canvas, then applying
 * ChildFrame from the canvas back down. Each step needs its parent's finished frame, hence the
 * reversed chain.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace uf {

Canvas* UiLayout::RootCanvasOf(const GameObject* go) {
    Canvas* root = nullptr;
    // Does not stop at the first canvas: later finds overwrite earlier ones, so nested canvases
    // are laid out like other objects.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* canvas = UiFind<Canvas>(*t->gameObject())) root = canvas;
    return root;
}

std::optional<UiFrame> UiLayout::FrameOf(const GameObject* go) {
    const Canvas* root = RootCanvasOf(go);
    if (!root) return std::nullopt;
    std::vector<const Transform*> chain;  // below the canvas, nearest the canvas last
    // Ends at the root because it was found on this same parent path; for the canvas object itself
    // the chain is empty.
    for (const Transform* t = go->transform(); t != root->transform(); t = t->parent()) chain.push_back(t);
    UiFrame frame = root->RootFrame();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
    return frame;
}

glm::vec2 UiLayout::AnchorReference(const UiFrame& parent, const RectTransform& child) {
    const glm::vec2 size = parent.local.size();
    const glm::vec2 lo = parent.local.min + child.anchorMin * size;
    const glm::vec2 hi = parent.local.min + child.anchorMax * size;
    // The pivot picks a point between the anchors. In a parent spanning -100..100, anchors 0.25
    // and 0.75 lie at -50 and 50, and pivot 0.5 gives 0.
    return lo + (hi - lo) * child.pivot;
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const Transform& child) {
    return ChildFrame(parent, UiCast<RectTransform>(&child));
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const RectTransform* rt) {
    if (!rt) return parent;
    const glm::vec2 span = (rt->anchorMax - rt->anchorMin) * parent.local.size();
    const glm::vec2 size = span + rt->sizeDelta;
    UiFrame frame;
    frame.origin = parent.ToScreen(AnchorReference(parent, *rt) + rt->anchoredPosition);
    // The size stays unscaled and local is relative to the pivot, so scaling leaves the pivot in
    // place.
    frame.scale = parent.scale * glm::vec2(rt->localScale());
    frame.local = {-rt->pivot * size, (glm::vec2(1.0f) - rt->pivot) * size};
    return frame;
}

}  // namespace uf
