#pragma once
#include <functional>
#include <map>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerKey.h"

namespace uf {

class GameObject;

// Turns each pointer's downs, moves and ups into handler calls (PointerHandlers.h), pointer by
// pointer, so two fingers on two widgets never disturb each other.
//   Down: enter events up to the widget hit; the press goes to the nearest object with a down
//   handler (else the nearest with a click handler); the drag to the nearest with a drag handler.
//   Move: enter/exit as the widget under the pointer changes; a drag begins once the pointer has
//   moved dragThreshold pixels from the press (or at once if the handler asked) and then takes
//   the pointer: the press gets its up and will not click.
//   Up: up to the press; a click when the nearest click handler over the release point is the
//   object that took the press; end of drag; exit events (unless the pointer stays, hovering).
class PointerRouter {
public:
    using Raycaster = std::function<GameObject*(glm::vec2 screenPoint)>;
    explicit PointerRouter(Raycaster raycast) : raycast_(std::move(raycast)) {}

    float dragThreshold = 10.0f;  // pixels

    void Down(PointerKey key, glm::vec2 position);
    void Move(PointerKey key, glm::vec2 position);
    // `canceled`: the system took the pointer away (no click). `keepHover`: the pointer stays on
    // the screen (a mouse), so it does not leave the widget under it.
    void Up(PointerKey key, glm::vec2 position, bool canceled = false, bool keepHover = false);
    // A pointer that is not pressed moving over widgets (a mouse): enter and exit only.
    void Hover(PointerKey key, glm::vec2 position);

    bool IsDown(PointerKey key) const;
    // The pointer's current data, if it is known (pressed, or hovering).
    std::optional<PointerEventData> Find(PointerKey key) const;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        Ref<GameObject> press, rawPress, drag, enter;
    };
    Pointer& Get(PointerKey key, glm::vec2 position);
    static void Advance(Pointer& p, glm::vec2 position);
    static PointerEventData Snapshot(const Pointer& p);
    void SetEnter(Pointer& p, GameObject* widget);
    void ProcessDrag(Pointer& p);

    Raycaster raycast_;
    std::map<PointerKey, Pointer> pointers_;
};

}  // namespace uf
