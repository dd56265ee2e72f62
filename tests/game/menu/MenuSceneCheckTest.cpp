// A menu scene whose shop would not hold together is refused when it is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/game/menu/MenuFixture.h"

namespace uf {
namespace {

using nlohmann::json;

// Spoils copies of the shop scene one fault at a time and expects the scene check to refuse each
// with a precise reason. Shop reads the file afresh, ObjectWithId finds the object to change, and
// Check writes the result to a temporary file, since SceneLoader::Check takes a path. The
// unspoiled scenes must give no problems, which ties each complaint to the one change made.
class MenuSceneCheckTest : public GameFixture {
protected:
    static json Shop() {
        json scene;
        std::ifstream(ScenePath("menu/shop.json")) >> scene;
        return scene;
    }
    // Returns a reference into the given scene, so assigning through it edits that copy. The id
    // must exist, because the search result is dereferenced unchecked.
    static json& ObjectWithId(json& scene, const std::string& id) {
        // A std::function rather than auto, because the lambda calls itself for the children.
        std::function<json*(json&)> find = [&](json& list) -> json* {
            for (json& o : list) {
                if (o.value("id", "") == id) return &o;
                if (o.contains("children"))
                    if (json* found = find(o["children"])) return found;
            }
            return nullptr;
        };
        return *find(scene["objects"]);
    }
    std::vector<std::string> Check(const json& scene) {
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's file.
        const auto file =
            std::filesystem::temp_directory_path() / ("uf-menu-check-" + std::to_string(::getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the check opens it.
        std::ofstream(file) << scene.dump();
        auto problems = SceneLoader::Check(engine, file.string());
        std::filesystem::remove(file);
        return problems;
    }
};

TEST_F(MenuSceneCheckTest, TheShopSceneAndTheMenuAreClean) {
    EXPECT_EQ(Check(Shop()), std::vector<std::string>{});
    EXPECT_EQ(SceneLoader::Check(engine, std::string(UF_SOURCE_DIR) + "/scenes/menu.json"), std::vector<std::string>{});
}

TEST_F(MenuSceneCheckTest, FaultsThatWouldLoseCoinsOrMisleadTheShopAreRefused) {
    // Messages mix two ways of counting: AvailableGuns[2] is gun 3. The price limit comes from the
    // tripling: 715827882 * 3 = 2147483646, one below the largest 32-bit int.
    const struct {
        std::function<void(json&)> spoil;
        std::string reason;
    } cases[] = {
        {[](json& s) { ObjectWithId(s, "gun3")["components"][0]["WeaponID"] = 7; },
         "AvailableGuns[2] has WeaponID 7; gun 3 must have WeaponID 3"},
        {[](json& s) { ObjectWithId(s, "gun3")["components"].clear(); }, "AvailableGuns[2] has no WeaponHelperScript"},
        {[](json& s) { ObjectWithId(s, "menu")["components"][0]["DefaultGunID"] = 6; },
         "DefaultGunID 6 is not a gun of AvailableGuns (1..5)"},
        {[](json& s) { ObjectWithId(s, "gunButtons")["children"].erase(4); },
         "GunButtonsParent has 4 buttons for 5 guns"},
        {[](json& s) { ObjectWithId(s, "range")["components"][0]["maxValue"] = 0.8; },
         "RangeSlider must hold fractions up to at least 1 (wholeNumbers false, maxValue >= 1)"},
        {[](json& s) { ObjectWithId(s, "power")["components"][0]["wholeNumbers"] = true; },
         "PowerSlider must hold fractions up to at least 1 (wholeNumbers false, maxValue >= 1)"},
        {[](json& s) { ObjectWithId(s, "menu")["components"][0]["RateUsURL"] = "javascript:alert(1)"; },
         "RateUsURL \"javascript:alert(1)\" is not an http or https address"},
        {[](json& s) { ObjectWithId(s, "gun5")["components"][0]["WeaponPrice"] = -10; },
         "WeaponPrice -10 is outside 0..715827882 (the menu triples it)"},
    };
    for (const auto& c : cases) {
        json scene = Shop();
        c.spoil(scene);
        const auto problems = Check(scene);
        // Exactly one problem means the fault is neither missed nor reported again as a follow-up
        // error. It must be an ASSERT, as the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.reason;
        EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace uf
