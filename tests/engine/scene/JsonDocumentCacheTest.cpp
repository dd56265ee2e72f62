#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/JsonDocumentCache.h"
#include "tests/engine/scene/SceneFixture.h"

namespace uf {
namespace {

using Problems = std::vector<std::string>;

class JsonDocumentCacheTest : public SceneFixture {
protected:
    std::string Level() { return Write("level.json", R"({"format": 1, "objects": [{"prefab": "crate.json"}]})"); }
    std::string Crate(const char* name) {
        return Write("crate.json", std::string(R"({"format": 1, "objects": [{"name": ")") + name + R"("}]})");
    }
    std::string Loaded() {
        GameObject* crate = engine.FindByPath("/CrateA") ? engine.FindByPath("/CrateA") : engine.FindByPath("/CrateB");
        return crate ? crate->name : "";
    }
};

// A level loaded again takes its parsed files from the cache, and a file rewritten at once with
// text of the same length (the same modification time on a coarse clock) is still seen.
TEST_F(JsonDocumentCacheTest, AFileLoadedAgainIsParsedOnceAndEveryChangeIsSeen) {
    const std::string level = Level();
    const std::string crate = Crate("CrateA");
    ASSERT_EQ(SceneLoader::Load(engine, level, 0), Problems{});
    EXPECT_EQ(Loaded(), "CrateA");
    std::string error;
    const auto first = JsonDocumentCache::Instance().Read(crate, error);
    EXPECT_EQ(JsonDocumentCache::Instance().Read(crate, error), first);  // the same document, not parsed again

    Crate("CrateB");
    ASSERT_EQ(SceneLoader::Load(engine, level, 0), Problems{});
    EXPECT_EQ(Loaded(), "CrateB");
    EXPECT_NE(JsonDocumentCache::Instance().Read(crate, error), first);
}

// A file that breaks after it loaded well reports its file, place and reason every time, and
// loads again once mended.
TEST_F(JsonDocumentCacheTest, AFileBrokenAfterALoadStillReportsWhyAndLoadsWhenMended) {
    const std::string level = Level();
    const std::string crate = Crate("CrateA");
    ASSERT_EQ(SceneLoader::Load(engine, level, 0), Problems{});
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string expected;
    };
    const Case cases[] = {
        {"the level's JSON broken", [&] { Write("level.json", R"({"format": 1, "objects": [})"); },
         level + ":: invalid JSON at line 1, column 27: syntax error while parsing value - unexpected '}'; "
                 "expected '[', '{', or a literal"},
        {"the level gone", [&] { std::filesystem::remove(level); },
         level + ":: cannot read file: No such file or directory"},
        {"the prefab's JSON broken", [&] { Write("crate.json", R"({"format": 1, "objects": [)"); },
         level + ":/objects/0/prefab: unreadable prefab \"" + crate +
             "\": invalid JSON at line 1, column 27: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        for (int time = 0; time < 2; ++time) {  // the second load tells the same
            c.breakIt();
            const Problems problems = SceneLoader::Load(engine, level, 0);
            ASSERT_FALSE(problems.empty()) << c.what;
            EXPECT_EQ(problems[0], c.expected) << c.what;
        }
        Level();
        Crate("CrateA");
        EXPECT_EQ(SceneLoader::Load(engine, level, 0), Problems{}) << c.what;
        EXPECT_EQ(Loaded(), "CrateA") << c.what;
    }
}

}  // namespace
}  // namespace uf
