#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"

namespace uf {

class GameObject;
class PointerRouter;

// Presses that scripts make on widgets: a synthetic finger put down on the centre of the
// widget's rect, routed like any finger (so a covered widget gets nothing). "press" holds it,
// "release" lifts it, "tap" presses in one frame and lifts in the next.
class ScriptedPointers {
public:
    static constexpr int kFirstPointerId = 1000;

    // Takes effect at the next routing (this frame's, when asked for during input). Mistakes
    // are errors in the log.
    void Request(const std::string& verb, GameObject* widget);
    // Lifts last frame's taps, then applies the requests in the order they came.
    void Apply(PointerRouter& router);
    bool IsHeld(const GameObject* widget) const;

private:
    enum class Kind { Down, Up, Tap };
    struct Action {
        Kind kind;
        int id;
        glm::vec2 position;
    };
    struct Held {
        Ref<GameObject> widget;
        int id;
        glm::vec2 position;
    };
    void Press(const std::string& verb, GameObject* widget, Kind kind);
    void Release(GameObject* widget);

    std::vector<Action> pending_;
    std::vector<Action> liftNextFrame_;
    std::vector<Held> held_;
    int nextId_ = kFirstPointerId;
};

}  // namespace uf
