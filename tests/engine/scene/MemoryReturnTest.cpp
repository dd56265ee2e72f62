#include "engine/scene/MemoryReturnSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace uf {
namespace {

// Freed memory goes back after each scene load and after every minute of frames, never between.
TEST(MemoryReturnTest, AfterEverySceneLoadAndEveryMinuteOfPlay) {
    Engine engine;
    const MemoryReturnSystem* system = engine.System<MemoryReturnSystem>();
    ASSERT_NE(system, nullptr);
    engine.BeginStaging("first", "", 0);
    engine.CommitStaging();
    EXPECT_EQ(system->Returns(), 1);
    for (int i = 0; i < 119; ++i) engine.Frame(0.5);
    EXPECT_EQ(system->Returns(), 1);  // 59.5 s
    engine.Frame(0.5);
    EXPECT_EQ(system->Returns(), 2);
    engine.BeginStaging("second", "", 0);
    engine.CommitStaging();
    EXPECT_EQ(system->Returns(), 3);
    for (int i = 0; i < 119; ++i) engine.Frame(0.5);
    EXPECT_EQ(system->Returns(), 3);  // the minute counts again from the load
}

}  // namespace
}  // namespace uf
