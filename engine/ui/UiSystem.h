#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/core/EngineSystem.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScriptedPointers.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiWidgetTree.h"

namespace uf {

class Canvas;
class GameObject;

// The user interface server. At the start of every frame it routes each finger, the mouse
// (as pointer 0 while button 0 is held and no finger 0 is down) and the scripted presses to the
// topmost widget under them: the last in draw order whose graphic is active, enabled, a
// raycast target and not under a canvas group that lets pointers through.
class UiSystem final : public EngineSystem {
public:
    UiSystem();

    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static UiSystem* Find();

    void OnFrameStart() override;

    // "tap", "press" or "release" on a widget, for scripts (see ScriptedPointers).
    void ScriptPointer(const std::string& verb, GameObject* widget);

    // Root canvases in draw order.
    std::vector<Canvas*> Canvases() const;
    // What to draw this frame, back to front.
    std::vector<UiDrawItem> DrawList() const;
    // The widget that would take a pointer at this point, or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;

    PointerRouter& Router() { return router_; }
    const PointerRouter& Router() const { return router_; }

    // Canvases join while they are active and enabled.
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

private:
    bool RouteTouches();
    // The router's hit test: while the frame's pointers are routed, the widgets under them change
    // only when a handler runs or the object tree changes, so one walk serves every pointer
    // until then.
    GameObject* RouteRaycast(glm::vec2 screenPoint);
    void RouteMouse(bool fingerZeroDown);

    std::vector<Ref<Canvas>> canvases_;
    mutable UiWidgetTree tree_;  // what the walks go through, kept between frames
    mutable std::vector<UiDrawItem> raycastItems_;  // reused by every pointer's raycast
    std::vector<UiDrawItem> routeItems_;            // the routing pass's walk...
    bool routing_ = false;                          // (OnFrameStart is routing the frame's pointers)
    bool routeItemsValid_ = false;
    std::uint64_t routeItemsCalls_ = 0, routeItemsVersion_ = 0;  // ...made at these counts
    PointerRouter router_;
    ScriptedPointers scripted_;
    glm::vec2 lastMousePosition_{0.0f};
    bool mouseSeen_ = false;  // a mouse has moved or pressed: it hovers from then on
};

}  // namespace uf
