/*
 * Checks the ranges, the repeatability and the draw order of Random. The numbers come from the
 * engine that is alive, seeded by its first option, so each test makes an engine before drawing
 * and two with equal seeds replay one sequence.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace uf {

TEST(RandomTest, IntRangeExcludesUpperBoundAndGivesLowerWhenEmpty) {
    Engine engine;
    std::set<int> seen;
    // With 2000 draws over four values, missing one by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 7));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit an int, so computing it in signed
        // arithmetic would overflow.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeIsInclusiveAndSphereIsInside) {
    Engine engine;
    // Deliberately the wrong way round, so the first draw sets both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // About 20 of the 20000 draws should fall into each outer thousandth.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    std::vector<int> first, second;
    {
        Engine engine(Engine::Options{42, 0.02f});
        for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
    }
    {
        Engine engine(Engine::Options{42, 0.02f});
        for (int i = 0; i < 50; ++i) second.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    Engine engine(Engine::Options{43, 0.02f});
    std::vector<int> third;
    for (int i = 0; i < 50; ++i) third.push_back(Random::Range(0, 1000));
    EXPECT_NE(first, third);
}

// Points are drawn last coordinate first, whichever compiler built the game, so one seed gives
// one game everywhere (the order of a call's arguments is the compiler's choice).
TEST(RandomTest, PointsDrawTheirLastCoordinateFirst) {
    // The raw draws of seed 7, later used to predict what the point functions return.
    std::vector<float> draws;
    {
        Engine engine(Engine::Options{7, 0.02f});
        for (int i = 0; i < 60; ++i) draws.push_back(Random::Range(-1.0f, 1.0f));
    }
    Engine engine(Engine::Options{7, 0.02f});
    const glm::vec3 sphere = Random::insideUnitSphere();
    const glm::vec2 circle = Random::insideUnitCircle();
    // Points outside the sphere or circle are thrown away whole, so the search steps over three
    // draws or two at a time.
    std::size_t at = 0;
    while (draws[at] * draws[at] + draws[at + 1] * draws[at + 1] + draws[at + 2] * draws[at + 2] > 1.0f) at += 3;
    EXPECT_EQ(sphere, glm::vec3(draws[at + 2], draws[at + 1], draws[at]));
    // Skips the accepted sphere point; the circle carries on from the next draw.
    at += 3;
    while (draws[at] * draws[at] + draws[at + 1] * draws[at + 1] > 1.0f) at += 2;
    EXPECT_EQ(circle, glm::vec2(draws[at + 1], draws[at]));
}

}  // namespace uf
