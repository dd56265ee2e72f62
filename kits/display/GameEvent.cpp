/*
 * Keeps handlers in the order they were added and calls them on Raise. Each entry pairs a weak
 * handle, which tells whether the owner lives, with the owner's raw address, which is compared but
 * never dereferenced. Checking the handle first keeps a new object at a reused address from
 * matching a dead owner's entry.
 */
#include "kits/display/GameEvent.h"

#include <algorithm>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace uf {

bool GameEvent::Handler::Alive() const {
    auto handle = owner.lock();
    return handle && handle->object;
}

void GameEvent::Add(const Object* owner, const std::string& handlerName, std::function<void()> handler) {
    if (!owner) return;
    if (Contains(owner, handlerName)) {
        ThrowSubscribeException();
        return;
    }
    handlers_.push_back({owner->Handle(), owner, handlerName, std::move(handler)});
}

// Also sweeps out the entries of destroyed owners, whatever their name. Removing something that
// was never added is harmless.
void GameEvent::Remove(const Object* owner, const std::string& handlerName) {
    std::erase_if(handlers_,
                  [&](const Handler& h) { return !h.Alive() || (h.ownerAddress == owner && h.name == handlerName); });
}

bool GameEvent::Contains(const Object* owner, const std::string& handlerName) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Handler& h) { return h.Alive() && h.ownerAddress == owner && h.name == handlerName; });
}

void GameEvent::Raise() {
    std::erase_if(handlers_, [](const Handler& h) { return !h.Alive(); });
    // A handler may add or remove handlers: call a copy, skipping those removed meanwhile.
    const std::vector<Handler> calls = handlers_;
    // A handler added during this round is not in the copy and first runs at the next Raise.
    for (const Handler& h : calls)
        if (h.Alive() && Contains(h.ownerAddress, h.name)) h.call();
}

// Dead entries can stay in the list until the next Raise or Remove, so its size would count too
// many.
int GameEvent::Count() const {
    return static_cast<int>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.Alive(); }));
}

}  // namespace uf
