/*
 * Defines the log shared by all probes, registers the operations that event lists can call by
 * name, and formats the lines.
 */
#include "PointerProbe.h"

#include <sstream>

#include "engine/reflect/TypeBuilder.h"

namespace uf {

std::vector<std::string> PointerProbe::log;

UF_REGISTER(PointerProbe, Behaviour) {
    t.Method("Hit", &PointerProbe::Hit);
    t.Method("Flag", &PointerProbe::Flag);
    t.Method("Amount", &PointerProbe::Amount);
    t.Method("Say", &PointerProbe::Say);
}

std::vector<std::string> PointerProbe::Only(const std::string& what) {
    std::vector<std::string> out;
    // The colon makes the whole last part match; the size check below keeps the subtraction from
    // wrapping on shorter lines.
    const std::string tail = ":" + what;
    for (const std::string& line : log)
        if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            out.push_back(line);
    return out;
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
void PointerProbe::Amount(float v) {
    std::ostringstream s;
    s << v;
    log.push_back(name() + ":Amount:" + s.str());
}

// Pointer events read "Name:event" for pointer 0 and "Name#id:event" for others.
void PointerProbe::Note(const std::string& what, const PointerEventData& e) {
    log.push_back(name() + (e.pointerId == 0 ? "" : "#" + std::to_string(e.pointerId)) + ":" + what);
}

}  // namespace uf
