/*
 * Each frame, touches are routed first, then the mouse, then scripted presses, all through one
 * pointer router that calls back here to find the widget under a point. Registered canvases feed a
 * shared widget tree, whose walks give both the draw list and the list used for hit tests. While
 * pointers are being routed, that hit-test list is kept between calls and rebuilt once a handler
 * has run or the hierarchy has changed. Queries from outside build their own list each time.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace uf {

UF_ENGINE_SYSTEM(UiSystem, 50);

UiSystem::UiSystem() : router_([this](glm::vec2 p) { return RouteRaycast(p); }) {}

UiSystem* UiSystem::Find() { return Engine::HasCurrent() ? Engine::Current().System<UiSystem>() : nullptr; }

void UiSystem::RegisterCanvas(Canvas* canvas) {
    // Entries whose canvas is gone are dropped here, and registering a listed canvas again adds no
    // duplicate.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.emplace_back(canvas);
    tree_.Invalidate();
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
    tree_.Invalidate();
}

std::vector<Canvas*> UiSystem::Canvases() const { return tree_.OrderedRoots(canvases_); }

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<UiDrawItem> items;
    tree_.Build(canvases_, false, items);
    return items;
}

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) const {
    // This buffer is separate from routeItems_, so a handler that raycasts during routing leaves
    // the routing pass's list intact.
    raycastItems_.clear();
    tree_.Build(canvases_, true, raycastItems_);
    const UiDrawItem* top = UiDrawList::Topmost(raycastItems_, screenPoint);
    return top ? top->graphic->gameObject() : nullptr;
}

GameObject* UiSystem::RouteRaycast(glm::vec2 screenPoint) {
    // If the first finger's press runs a handler and the call count goes from 4 to 5, the second
    // finger no longer matches the stored 4 and walks again.
    const bool reusable = routing_ && routeItemsValid_ && routeItemsCalls_ == EventDispatch::HandlerCalls() &&
                          routeItemsVersion_ == HierarchyVersion::Current();
    if (!reusable) {
        routeItems_.clear();
        tree_.Build(canvases_, true, routeItems_);
        routeItemsValid_ = routing_;
        routeItemsCalls_ = EventDispatch::HandlerCalls();
        routeItemsVersion_ = HierarchyVersion::Current();
    }
    const UiDrawItem* top = UiDrawList::Topmost(routeItems_, screenPoint);
    return top ? top->graphic->gameObject() : nullptr;
}

void UiSystem::ScriptPointer(const std::string& verb, GameObject* widget) { scripted_.Request(verb, widget); }

bool UiSystem::RouteTouches() {
    const InputState& input = Input::State();
    bool fingerZeroDown = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        const PointerKey key{PointerKey::Source::Touch, touch.fingerId};
        // Any phase counts, Ended and Canceled included, so the mouse still yields in the frame
        // finger 0 lifts.
        fingerZeroDown = fingerZeroDown || touch.fingerId == 0;
        switch (touch.phase) {
            case TouchPhase::Began: router_.Down(key, touch.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: router_.Move(key, touch.position); break;
            case TouchPhase::Ended: router_.Up(key, touch.position); break;
            case TouchPhase::Canceled: router_.Up(key, touch.position, true); break;
        }
    }
    return fingerZeroDown;
}

// Touch screens often report a finger as a mouse too; a real finger 0 wins over the mouse.
void UiSystem::RouteMouse(bool fingerZeroDown) {
    const InputState& input = Input::State();
    const PointerKey key{PointerKey::Source::Mouse, 0};
    const glm::vec2 position = input.mousePosition();
    // A captured mouse aims and fires; it presses no widget.
    const bool held = input.GetMouseButton(0) && !input.cursorLocked();
    mouseSeen_ = mouseSeen_ || held || position != lastMousePosition_;
    lastMousePosition_ = position;
    if (held && !fingerZeroDown) {
        if (router_.IsDown(key)) router_.Move(key, position);
        else router_.Down(key, position);
    } else if (router_.IsDown(key)) {
        // When finger 0 takes over, the mouse press ends with the same flag as a canceled touch.
        router_.Up(key, position, fingerZeroDown, true);
    } else if (mouseSeen_ && !fingerZeroDown) {
        router_.Hover(key, position);
    }
}

void UiSystem::OnFrameStart() {
    // Between frames anything may have moved: the first pointer walks the widgets afresh.
    routing_ = true;
    routeItemsValid_ = false;
    // The touches run first, as the argument, because the mouse needs to know about finger 0.
    RouteMouse(RouteTouches());
    scripted_.Apply(router_);
    routing_ = false;
    routeItemsValid_ = false;
}

}  // namespace uf
