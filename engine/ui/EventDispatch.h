#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace uf {

// Delivers pointer events to the handler interfaces (PointerHandlers.h) of components.
class EventDispatch {
public:
    // A component hears events while its object is active and, for a behaviour, while enabled.
    static bool CanHear(const Component* c) {
        if (!c || !c->gameObject()->activeInHierarchy()) return false;
        const auto* b = dynamic_cast<const Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    }

    template <class H>
    static bool HasHandler(const GameObject* go) {
        if (!go) return false;
        for (const auto& c : go->Components())
            if (dynamic_cast<H*>(c.get()) && CanHear(c.get())) return true;
        return false;
    }

    // The nearest object, from `start` up through its ancestors, with a handler of kind H.
    template <class H>
    static GameObject* HandlerObject(GameObject* start) {
        for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
            if (HasHandler<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls fn(H&) on every handler of kind H on the object; false when it has none. Handlers
    // are gathered first, so one that adds or removes components does not upset the walk.
    template <class H, class Fn>
    static bool Execute(GameObject* go, Fn&& fn) {
        if (!go) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : go->Components())
            if (dynamic_cast<H*>(c.get()) && CanHear(c.get())) handlers.emplace_back(c.get());
        for (const Ref<Component>& ref : handlers)
            if (Component* c = ref.get(); c && CanHear(c)) {
                ++handlerCalls_;
                fn(*dynamic_cast<H*>(c));
            }
        return !handlers.empty();
    }

    // How many handlers have been called so far: while it stays the same, no widget code has run
    // (what the widgets look like under a pointer can only have changed through one).
    static std::uint64_t HandlerCalls() { return handlerCalls_; }

    // Execute on the nearest object with a handler of kind H; returns that object.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
        GameObject* target = HandlerObject<H>(start);
        if (target) Execute<H>(target, std::forward<Fn>(fn));
        return target;
    }

private:
    static inline std::uint64_t handlerCalls_ = 0;
};

}  // namespace uf
