#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

// Behaviours with work in one frame phase each, and one with none: the frame passes over the
// phases a class has nothing in, and must keep calling the rest as the update list is compacted.
struct PhaseCounts {
    int fixed = 0, update = 0, late = 0;
};

class FixedOnly : public Behaviour {
    UF_OBJECT(FixedOnly)
public:
    PhaseCounts counts;
    void FixedUpdate() override { ++counts.fixed; }
};
UF_REGISTER(FixedOnly, Behaviour) {}

class UpdateOnly : public Behaviour {
    UF_OBJECT(UpdateOnly)
public:
    PhaseCounts counts;
    void Update() override { ++counts.update; }
};
UF_REGISTER(UpdateOnly, Behaviour) {}

class LateOnly : public Behaviour {
    UF_OBJECT(LateOnly)
public:
    PhaseCounts counts;
    void LateUpdate() override { ++counts.late; }
};
UF_REGISTER(LateOnly, Behaviour) {}

class NoPhases : public Behaviour {
    UF_OBJECT(NoPhases)
};
UF_REGISTER(NoPhases, Behaviour) {}

// A class deriving from one with work keeps that work (and adds its own in another phase).
class UpdateAndLate : public UpdateOnly {
    UF_OBJECT(UpdateAndLate)
public:
    void LateUpdate() override { ++counts.late; }
};
UF_REGISTER(UpdateAndLate, UpdateOnly) {}

TEST(FramePhaseTest, EveryPhaseWithWorkIsCalledEveryFrameWhileTheListIsCompacted) {
    Engine engine(Engine::Options{1, 0.02f});
    engine.BeginStaging("test", "", 0);
    engine.CommitStaging();
    std::vector<GameObject*> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(GameObject::Create("Idle" + std::to_string(i)));
    for (GameObject* go : idle) go->AddComponent<NoPhases>();
    auto* fixed = GameObject::Create("F")->AddComponent<FixedOnly>();
    auto* update = GameObject::Create("U")->AddComponent<UpdateOnly>();
    auto* late = GameObject::Create("L")->AddComponent<LateOnly>();
    auto* both = GameObject::Create("B")->AddComponent<UpdateAndLate>();

    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) engine.Frame(0.02);
    };
    frames(3);
    // Every frame has one fixed step at 0.02 s frames; the first frame also runs the starts.
    EXPECT_EQ(fixed->counts.fixed, 3);
    EXPECT_EQ(update->counts.update, 3);
    EXPECT_EQ(late->counts.late, 3);
    EXPECT_EQ(both->counts.update, 3);
    EXPECT_EQ(both->counts.late, 3);
    EXPECT_EQ(fixed->counts.update + fixed->counts.late + update->counts.fixed + late->counts.update, 0);

    // The idle ones go: everything after them moves up the list, their skip marks must not
    // stay behind on the new occupants of their places.
    for (GameObject* go : idle) Object::Destroy(go);
    frames(1);
    auto* lateAfter = GameObject::Create("L2")->AddComponent<LateOnly>();
    frames(2);
    EXPECT_EQ(fixed->counts.fixed, 6);
    EXPECT_EQ(update->counts.update, 6);
    EXPECT_EQ(late->counts.late, 6);
    EXPECT_EQ(both->counts.update, 6);
    EXPECT_EQ(both->counts.late, 6);
    EXPECT_EQ(lateAfter->counts.late, 2);

    // Asleep (disabled, or on an inactive object) it gets no calls; awake again it does.
    update->SetEnabled(false);
    late->gameObject()->SetActive(false);
    frames(2);
    EXPECT_EQ(update->counts.update, 6);
    EXPECT_EQ(late->counts.late, 6);
    update->SetEnabled(true);
    late->gameObject()->SetActive(true);
    frames(2);
    EXPECT_EQ(update->counts.update, 8);
    EXPECT_EQ(late->counts.late, 8);
    EXPECT_EQ(both->counts.update, 10);
}

}  // namespace uf
