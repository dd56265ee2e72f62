#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {

// Forty zombies let loose on the player through one door in a long wall, with crates on the
// way, and one more shut in a pen it cannot leave.
class ZombieCrowdTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/horde.json", 2);
        Frames(1);
        for (int i = 1; i <= 40; ++i) horde.push_back(Find<ZombieAI>("/Horde/Z" + std::to_string(i)));
        for (ZombieAI* z : horde) z->Alert();
        Find<ZombieAI>("/Penned")->Alert();
    }
    // Steps `seconds`, noting any zombie whose centre is ever inside the wall (outside the door).
    void Run(double seconds) {
        for (int f = 0; f < seconds * 60; ++f) {
            Frames(1);
            for (ZombieAI* z : horde) {
                const glm::vec3 p = z->transform()->position();
                if (std::abs(p.z) < 0.25f && std::abs(p.x) > 1.5f) ++throughWall;
            }
        }
    }
    static glm::vec3 PlayerAt() { return Object("/Player")->transform()->position(); }
    std::vector<ZombieAI*> horde;
    int throughWall = 0;
};

TEST_F(ZombieCrowdTest, FortyZombiesComeThroughTheDoorAndCloseInFromEverySide) {
    Run(45);
    EXPECT_EQ(throughWall, 0);
    int near = 0;
    std::set<int> sides;
    for (ZombieAI* z : horde) {
        glm::vec3 d = z->transform()->position() - PlayerAt();
        d.y = 0.0f;
        if (glm::length(d) > 4.0f) continue;
        ++near;
        const float angle = std::atan2(d.z, d.x);  // eight sides of 45 degrees
        sides.insert(static_cast<int>(std::floor((angle + 3.14159265f) / (3.14159265f / 4.0f))) % 8);
    }
    EXPECT_GE(near, 30) << "most of the crowd got round the crates and through the door";
    EXPECT_GE(sides.size(), 7u) << "they surround the player instead of queueing on the door side";
}

TEST_F(ZombieCrowdTest, AZombieThatCannotReachThePlayerStandsStill) {
    Run(8);
    ZombieAI* penned = Find<ZombieAI>("/Penned");
    glm::vec3 last = penned->transform()->position();
    float wander = 0.0f;
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        const glm::vec3 now = penned->transform()->position();
        wander += glm::length(now - last);
        last = now;
    }
    EXPECT_LT(wander, 0.05f) << "no shaking against the pen's wall";
    EXPECT_LT(std::abs(last.x - 20.0f), 2.0f) << "still in its pen";
}

}  // namespace uf
