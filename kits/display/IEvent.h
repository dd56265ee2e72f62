#pragma once
#include <string>

namespace uf {

// The named base of the display framework's events. A handler added twice is a mistake of the
// subscriber; the event says so in the error log and goes on.
class IEvent {
public:
    explicit IEvent(std::string eventName) : name(std::move(eventName)) {}
    virtual ~IEvent() = default;

    std::string name;

    void ThrowSubscribeException() const;
};

}  // namespace uf
