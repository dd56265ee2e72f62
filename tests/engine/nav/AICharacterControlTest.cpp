#include "engine/anim/Animator.h"
#include "engine/nav/AICharacterControl.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace uf {
namespace {

class CharacterControl : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        system->Build(WallLevel());
        agent = MakeAgent("Soldier", {-5, 0, 6});
        control = agent->gameObject()->AddComponent<AICharacterControl>();
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(agent->transform());
        animator = body->AddComponent<Animator>();
        animator->parameters.push_back({"Forward", AnimatorParameterType::Float, 0.0});
        target = GameObject::Create("Target")->transform();
    }
    float Forward() const { return animator->GetFloat("Forward"); }

    NavMeshAgent* agent = nullptr;
    AICharacterControl* control = nullptr;
    Animator* animator = nullptr;
    Transform* target = nullptr;
};

// A point walking the polyline at `speed`, `t` seconds after starting; it stays at the end.
glm::vec3 Along(const std::vector<glm::vec3>& line, float speed, float t) {
    float left = speed * t;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float leg = glm::length(line[i] - line[i - 1]);
        if (left <= leg) return line[i - 1] + (line[i] - line[i - 1]) * (left / leg);
        left -= leg;
    }
    return line.back();
}

TEST_F(CharacterControl, FollowsAMovingTargetAndAnimatesItsSpeed) {
    const std::vector<glm::vec3> walk = {{-3, 0, 8}, {3, 0, 8}, {3, 0, -7}, {-3, 0, -7}};  // 27 m
    target->SetLocalPosition(walk.front());
    control->SetTarget(target);
    for (int i = 0; i < 1200; ++i) {  // the walk takes 18 s (1080 frames)
        target->SetLocalPosition(Along(walk, 1.5f, kDt * static_cast<float>(i)));
        engine.Frame(kDt);
        EXPECT_LT(Flat(agent->destination(), target->position()), 1e-3f);
        if (i > 120) {  // caught up: it keeps close behind
            EXPECT_LT(Flat(agent->transform()->position(), target->position()), 1.0f) << "frame " << i;
        }
        if (i > 30 && i < 1060) {  // walking: the animation goes with the agent's speed
            EXPECT_GT(Forward(), 0.5f) << "frame " << i;
        }
        EXPECT_LE(Forward(), agent->speed + 1e-3f);
    }
    Frames(120);  // the target stands still: the soldier reaches it and stands
    EXPECT_LT(Flat(agent->transform()->position(), target->position()), 0.1f);
    EXPECT_NEAR(Forward(), 0.0f, 0.05f);
}

TEST_F(CharacterControl, KeepsTheLastDestinationWhenTheTargetGoes) {
    target->SetLocalPosition({5, 0, 6});
    control->SetTarget(target);
    Frames(2);
    Object::Destroy(target->gameObject());
    Frames(600);
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 6}), 0.1f);
}

TEST_F(CharacterControl, LeavesAnimatorsWithoutTheParameterAlone) {
    control->speedParameter = "Speed";
    target->SetLocalPosition({5, 0, 6});
    control->SetTarget(target);
    Frames(30);
    EXPECT_GT(glm::length(agent->velocity()), 0.5f);
    EXPECT_EQ(CountLog(LogLevel::Warning), 0);
    EXPECT_EQ(Forward(), 0.0f);
}

// The control remembers that there was no animator, until the tree changes: one that arrives
// later is found and driven.
TEST_F(CharacterControl, FindsAnAnimatorThatArrivesLater) {
    Object::Destroy(animator->gameObject());
    target->SetLocalPosition({5, 0, 6});
    control->SetTarget(target);
    Frames(10);
    GameObject* body = GameObject::Create("LateBody");
    body->transform()->SetParent(agent->transform());
    animator = body->AddComponent<Animator>();
    animator->parameters.push_back({"Forward", AnimatorParameterType::Float, 0.0});
    Frames(10);
    EXPECT_GT(Forward(), 0.5f);
}

}  // namespace
}  // namespace uf
