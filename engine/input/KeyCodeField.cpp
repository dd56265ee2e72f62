/*
 * Builds the name and number pairs for key codes once, on the first call, and hands out the same
 * list by reference afterwards.
 */
#include "engine/input/KeyCodeField.h"

namespace uf {

const std::vector<std::pair<std::string, int>>& EnumNames<KeyCode>::Get() {
    static const std::vector<std::pair<std::string, int>> names = [] {
        std::vector<std::pair<std::string, int>> all;
        for (std::size_t i = 0; i < kKeyCodeCount; ++i)
            all.emplace_back(std::string(KeyCodeName(static_cast<KeyCode>(i))), static_cast<int>(i));
        return all;
    }();
    return names;
}

}  // namespace uf
