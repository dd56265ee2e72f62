#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "kits/fps/Minimap.h"
#include "tests/game/GameFixture.h"

namespace uf {

class MinimapTest : public GameFixture {};

TEST_F(MinimapTest, TaggedObjectsGetDotsHeadsAndMarkedOnesNoneFarOnesTheRim) {
    LoadScene("player/minimap.json", 0);
    Frames(1);
    const Minimap* map = Find<Minimap>("/HUD/Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->shownIcons(), 3);  // the player, the near and the far zombie
    // The camera sits above the player, facing its way: +z is up the map.
    EXPECT_EQ(Object("/MinimapCamera")->transform()->position(), glm::vec3(0, 40, 0));
    const glm::vec2 near = map->MapPoint({0, 0, 15});
    EXPECT_NEAR(near.x, 0.0f, 1e-5f);
    EXPECT_NEAR(near.y, 0.5f, 1e-5f);
    const glm::vec2 far = map->MapPoint({100, 0, 0});
    EXPECT_NEAR(far.x, 1.0f, 1e-5f);  // held on the rim, to the right
    EXPECT_NEAR(far.y, 0.0f, 1e-5f);
    // The near zombie's dot (the second) is half way up from the centre of the 200-unit map.
    const auto* dot = dynamic_cast<RectTransform*>(Object("/HUD/Map/Icon1")->transform());
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(dot->anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(dot->anchoredPosition.y, -100.0f + 50.0f, 1e-3f);
}

TEST_F(MinimapTest, TheMapTurnsWithThePlayer) {
    LoadScene("player/minimap.json", 0);
    Object("/Player")->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    Frames(1);
    const glm::vec2 p = Find<Minimap>("/HUD/Map")->MapPoint({15, 0, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);  // what the player faces is up the map
}

// From one frame to the next the dots follow what is switched on, what comes and goes and what
// a tag says, however the tree changed.
TEST_F(MinimapTest, TheDotsFollowWhatIsSwitchedOnMadeDestroyedOrRetagged) {
    LoadScene("player/minimap.json", 0);
    Frames(1);
    const Minimap* map = Find<Minimap>("/HUD/Map");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->shownIcons(), 3);
    GameObject* near = Object("/Near");
    GameObject* made = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        int shown;
    };
    const Case cases[] = {
        {"a zombie switched off", [&] { near->SetActive(false); }, 2},
        {"switched on again", [&] { near->SetActive(true); }, 3},
        {"its tag taken away", [&] { near->tag = "Untagged"; }, 2},
        {"its tag given back", [&] { near->tag = "KrelZombie"; }, 3},
        {"a zombie made",
         [&] {
             made = GameObject::Create("Made");
             made->tag = "KrelZombie";
         },
         4},
        {"put under the switched-off one",
         [&] {
             near->SetActive(false);
             made->transform()->SetParent(near->transform(), false);
         },
         2},
        {"the parent on again", [&] { near->SetActive(true); }, 4},
        {"both destroyed", [&] { uf::Object::Destroy(near); }, 2},
    };
    for (const Case& c : cases) {
        c.change();
        Frames(2);  // a destroyed object goes at the end of its frame
        EXPECT_EQ(map->shownIcons(), c.shown) << c.what;
    }
}

}  // namespace uf
