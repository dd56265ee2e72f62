/*
 * Checks that KeyCodeName and KeyCodeFromName undo each other for every code, and that scripts can
 * rely on the exact spellings.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace uf {
namespace {

TEST(KeyCodeTest, EveryCodeRoundTripsThroughItsName) {
    // Needs the codes to run from 0 without gaps. Two codes sharing a name would fail here, as the
    // name can give back only one of them.
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        const auto code = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(code);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
}

// Pins the spellings themselves: the round trip would still pass if two names were swapped.
TEST(KeyCodeTest, ScriptNamesMapToTheirKeys) {
    const std::pair<std::string_view, KeyCode> cases[] = {
        {"C", KeyCode::C},
        {"Z", KeyCode::Z},
        {"0", KeyCode::Alpha0},
        {"9", KeyCode::Alpha9},
        {"Space", KeyCode::Space},
        {"Escape", KeyCode::Escape},
        {"Return", KeyCode::Return},
        {"LeftArrow", KeyCode::LeftArrow},
        {"F12", KeyCode::F12},
        {"Mouse0", KeyCode::Mouse0},
        {"LeftShift", KeyCode::LeftShift},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeFromName(name), code) << name;
}

// No case folding, trimming or enumerator names: the digit key is "0", not "Alpha0".
TEST(KeyCodeTest, NamesAreExact) {
    for (std::string_view name : {"c", "space", "SPACE", "Alpha0", "10", "", " C", "C ", "Mouse3", "F13"}) {
        EXPECT_EQ(KeyCodeFromName(name), std::nullopt) << "'" << name << "'";
    }
}

}  // namespace
}  // namespace uf
