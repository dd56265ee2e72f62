#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/display/IEvent.h"

namespace uf {

class Object;
struct ObjectHandle;

// One class-wide event: handlers are keyed by their owner and a name, so that an owner can
// remove exactly what it added. Handlers whose owner has been destroyed are skipped and dropped.
class GameEvent : public IEvent {
public:
    using IEvent::IEvent;

    // Adding the same owner and name twice keeps one handler and reports the duplicate.
    void Add(const Object* owner, const std::string& handlerName, std::function<void()> handler);
    void Remove(const Object* owner, const std::string& handlerName);
    bool Contains(const Object* owner, const std::string& handlerName) const;
    // Calls every live handler once, in the order they were added.
    void Raise();
    void Clear() { handlers_.clear(); }
    int Count() const;

private:
    struct Handler {
        std::weak_ptr<ObjectHandle> owner;
        const Object* ownerAddress;
        std::string name;
        std::function<void()> call;
        bool Alive() const;
    };
    std::vector<Handler> handlers_;
};

}  // namespace uf
