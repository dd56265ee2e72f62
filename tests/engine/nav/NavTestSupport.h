#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"

namespace uf {

// A box of `size` whose centre is `center`, axis-aligned.
inline void AddBlock(NavGeometry& g, const glm::vec3& center, const glm::vec3& size) {
    g.AddBox(glm::translate(glm::mat4(1.0f), center), glm::vec3(0.0f), size);
}

// A floor slab whose top is at y = 0, `side` metres square around the origin.
inline void AddFloor(NavGeometry& g, float side) { AddBlock(g, {0, -0.25f, 0}, {side, 0.5f, side}); }

// The level most tests walk: a 20 m floor with a wall across the middle (x = 0, from z = -4
// to 4, 2 m high), so that (-5, 0, 0) and (5, 0, 0) see each other only around its ends.
inline NavGeometry WallLevel() {
    NavGeometry g;
    AddFloor(g, 20.0f);
    AddBlock(g, {0, 1, 0}, {0.5f, 2, 8});
    return g;
}

// An engine with an empty active scene and a navigation cache of its own (under the build
// tree, emptied for every test); frames of 1/60 s.
class NavTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        cacheDir = std::string(UF_BINARY_DIR) + "/nav-cache/" + info->test_suite_name() + "." + info->name();
        std::filesystem::remove_all(cacheDir);
        system = engine.System<NavMeshSystem>();
        ASSERT_NE(system, nullptr);
        system->SetCacheDirectory(cacheDir);
    }
    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }
    // Steps until the agent has no path left (or the frames run out); the frames taken.
    int WalkOut(const NavMeshAgent* agent, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!agent->hasPath()) return i;
            engine.Frame(kDt);
        }
        return maxFrames;
    }
    NavMeshAgent* MakeAgent(const std::string& name, const glm::vec3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    static int CountLog(LogLevel level) {
        int n = 0;
        for (const LogEntry& e : Debug::Entries()) n += e.level == level;
        return n;
    }
    static float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    Engine engine;
    NavMeshSystem* system = nullptr;
    std::string cacheDir;
};

}  // namespace uf
