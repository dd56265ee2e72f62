// Reading the world position of a transform five levels deep: remembered world values (nothing
// moved since the last read), after the root moved (the whole chain is made again), and the walk
// up the parents composing every local matrix that each read cost before world values were kept.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace uf {

namespace {

constexpr int kDepth = 5;

// A chain of kDepth transforms, each turned and offset from its parent; returns the deepest.
Transform* MakeChain() {
    Transform* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        Transform* t = GameObject::Create("Link")->transform();
        if (parent) t->SetParent(parent, false);
        t->SetLocalPosition({1.0f, 0.5f * static_cast<float>(i), 2.0f});
        t->SetLocalEulerAngles({0.0f, 15.0f * static_cast<float>(i + 1), 5.0f});
        t->SetLocalScale(glm::vec3(1.0f + 0.1f * static_cast<float>(i)));
        parent = t;
    }
    return parent;
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

glm::mat4 WalkedMatrix(const Transform& t) {
    return t.parent() ? WalkedMatrix(*t.parent()) * LocalMatrix(t) : LocalMatrix(t);
}

void Scene(Engine& engine) {
    engine.BeginStaging("bench", "", 0);
    engine.CommitStaging();
}

// range(0): 0 nothing moves, 1 the root moves before every read, 2 the uncached walk.
void BM_WorldPosition(benchmark::State& state) {
    Engine engine;
    Scene(engine);
    Transform* leaf = MakeChain();
    Transform* root = leaf->root();
    const int mode = static_cast<int>(state.range(0));
    float x = 0.0f;
    for (auto _ : state) {
        if (mode == 1) root->SetLocalPosition({x += 1e-3f, 0.0f, 2.0f});
        const glm::vec3 p = mode == 2 ? glm::vec3(WalkedMatrix(*leaf->parent()) * glm::vec4(leaf->localPosition(), 1.0f))
                                      : leaf->position();
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel(mode == 0 ? "cached" : mode == 1 ? "after a root move" : "walk (no cache)");
}
BENCHMARK(BM_WorldPosition)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

}  // namespace uf
