/*
 * Turns script requests into pointer events for the router. Request checks the verb and queues an
 * action with the widget's centre at that moment; nothing reaches the router until Apply. Apply
 * lifts the previous pass's taps, sends the queue in order, then repeats the position of the
 * presses still held. A press is remembered in held_ from the request on, so a release can be
 * queued before the press has been routed.
 */
#include "engine/ui/ScriptedPointers.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiLayout.h"

namespace uf {

void ScriptedPointers::Request(const std::string& verb, GameObject* widget) {
    if (verb != "tap" && verb != "press" && verb != "release")
        return Debug::LogError("pointer: unknown action \"" + verb + "\" (tap, press or release)");
    if (!widget) return Debug::LogError(verb + ": no widget given");
    if (verb == "release") return Release(widget);
    Press(verb, widget, verb == "tap" ? Kind::Tap : Kind::Down);
}

void ScriptedPointers::Press(const std::string& verb, GameObject* widget, Kind kind) {
    const auto frame = widget->activeInHierarchy() ? UiLayout::FrameOf(widget) : std::nullopt;
    if (!frame) return Debug::LogError(verb + ": " + Engine::PathOf(widget) + " has no widget rectangle");
    // Only held presses are exclusive, since a release finds its press by widget. Taps are not
    // recorded in held_ and may repeat or overlap a press.
    if (kind == Kind::Down && IsHeld(widget))
        return Debug::LogError("press: " + Engine::PathOf(widget) + " is already pressed");
    // A fresh id per press keeps overlapping taps and presses apart as separate fingers.
    const int id = nextId_++;
    const glm::vec2 centre = frame->Screen().center();
    pending_.push_back({kind, id, centre});
    if (kind == Kind::Down) held_.push_back({widget, id, centre});
}

void ScriptedPointers::Release(GameObject* widget) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.widget.get() == widget; });
    if (it == held_.end()) return Debug::LogError("release: " + Engine::PathOf(widget) + " is not pressed");
    // The lift reuses the id and point of the press, so it works even if the widget has since
    // moved or been deactivated.
    pending_.push_back({Kind::Up, it->id, it->position});
    held_.erase(it);
}

bool ScriptedPointers::IsHeld(const GameObject* widget) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.widget.get() == widget; });
}

void ScriptedPointers::Apply(PointerRouter& router) {
    // Taken out before the queue runs, because taps applied below refill liftNextFrame_ and must
    // stay down until the next call.
    const std::vector<Action> lifts = std::move(liftNextFrame_);
    liftNextFrame_.clear();
    for (const Action& a : lifts) router.Up({PointerKey::Source::Script, a.id}, a.position);
    // By index: a handler may ask for more presses while these are applied; they go out now.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A copy, since a handler that queues another action can make pending_ reallocate and
        // leave a reference dangling.
        const Action a = pending_[i];
        const PointerKey key{PointerKey::Source::Script, a.id};
        if (a.kind == Kind::Up) {
            router.Up(key, a.position);
            continue;
        }
        router.Down(key, a.position);
        if (a.kind == Kind::Tap) liftNextFrame_.push_back(a);
    }
    pending_.clear();
    // Held presses stay where they went down; widgets may still come and go under them.
    for (const Held& h : held_) router.Move({PointerKey::Source::Script, h.id}, h.position);
}

}  // namespace uf
