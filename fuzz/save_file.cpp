// Fuzz target: the save file's text. Whatever is accepted must be written back as text that
// reads as the very same values (float bits included).
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/PrefsData.h"

namespace {
bool SameFloats(const uf::PrefsData& a, const uf::PrefsData& b) {
    if (a.floats.size() != b.floats.size()) return false;
    for (auto i = a.floats.begin(), j = b.floats.begin(); i != a.floats.end(); ++i, ++j)
        if (i->first != j->first || std::bit_cast<std::uint32_t>(i->second) != std::bit_cast<std::uint32_t>(j->second))
            return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto read = uf::PrefsData::FromText(std::string(reinterpret_cast<const char*>(data), size), why);
    if (!read) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto again = uf::PrefsData::FromText(read->ToJson().dump(2) + "\n", why);
    if (!again || again->ints != read->ints || again->strings != read->strings || !SameFloats(*again, *read))
        std::abort();
    return 0;
}
