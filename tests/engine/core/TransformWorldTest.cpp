#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace uf {

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(glm::mat4(1.0f), t.localScale);
}

// The world matrix composed from scratch, as every read did before world values were kept.
glm::mat4 Walked(const Transform& t) { return t.parent() ? Walked(*t.parent()) * LocalMatrix(t) : LocalMatrix(t); }

glm::quat WalkedRotation(const Transform& t) {
    return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation : t.localRotation;
}

}  // namespace

class TransformWorldTest : public ::testing::Test {
public:  // the table's changes reach into the fixture
    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        for (int i = 0; i < 4; ++i) {
            chain[i] = GameObject::Create("T" + std::to_string(i))->transform();
            if (i > 0) chain[i]->SetParent(chain[i - 1], false);
            chain[i]->localPosition = {1.0f, static_cast<float>(i), -2.0f};
            chain[i]->SetLocalEulerAngles({10.0f * static_cast<float>(i), 30.0f, 0.0f});
            chain[i]->localScale = glm::vec3(1.5f);
        }
        other = GameObject::Create("Other")->transform();
        other->localPosition = {5.0f, 0.0f, 0.0f};
        other->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    // Every world value of the leaf equals, bit for bit, the one composed from scratch.
    void ExpectFresh(const char* after) {
        const Transform& leaf = *chain[3];
        const glm::mat4 walked = Walked(leaf);
        EXPECT_EQ(leaf.localToWorldMatrix(), walked) << after;
        EXPECT_EQ(leaf.position(), glm::vec3(Walked(*leaf.parent()) * glm::vec4(leaf.localPosition, 1.0f))) << after;
        EXPECT_EQ(leaf.rotation(), WalkedRotation(leaf)) << after;
        EXPECT_EQ(leaf.worldToLocalMatrix(), glm::inverse(walked)) << after;
    }
    Engine engine;
    Transform* chain[4] = {};
    Transform* other = nullptr;
};

TEST_F(TransformWorldTest, EveryChangeAboveOrOfTheLeafReachesItsWorldValues) {
    struct Case {
        const char* name;
        std::function<void(TransformWorldTest&)> change;
    };
    const Case cases[] = {
        {"nothing", [](TransformWorldTest&) {}},
        {"root moved", [](TransformWorldTest& f) { f.chain[0]->localPosition.x += 3.0f; }},
        {"middle turned",
         [](TransformWorldTest& f) {
             f.chain[1]->SetLocalEulerAngles({0, -45, 0});
         }},
        {"middle scaled", [](TransformWorldTest& f) { f.chain[2]->localScale.y = 0.25f; }},
        {"leaf moved", [](TransformWorldTest& f) { f.chain[3]->localPosition.z = 7.0f; }},
        {"moved and moved back",
         [](TransformWorldTest& f) {
             f.chain[0]->localPosition.y += 1.0f;
             (void)f.chain[3]->position();
             f.chain[0]->localPosition.y -= 1.0f;
         }},
        {"middle reparented", [](TransformWorldTest& f) { f.chain[2]->SetParent(f.other, false); }},
        {"middle to the root", [](TransformWorldTest& f) { f.chain[1]->SetParent(nullptr, false); }},
        {"world position set",
         [](TransformWorldTest& f) {
             f.chain[2]->SetPosition({-4.0f, 2.0f, 9.0f});
         }},
    };
    for (const Case& c : cases) {
        (void)chain[3]->position();  // the values are remembered before each change
        c.change(*this);
        ExpectFresh(c.name);
        ExpectFresh(c.name);  // and read again from what was remembered
    }
}

TEST_F(TransformWorldTest, StampChangesOnlyWhenTheWorldValuesDo) {
    const std::uint64_t first = chain[3]->worldStamp();
    EXPECT_EQ(chain[3]->worldStamp(), first);
    other->localPosition.x = 1.0f;  // not an ancestor
    EXPECT_EQ(chain[3]->worldStamp(), first);
    chain[1]->localRotation = glm::normalize(glm::quat(0.9f, 0.1f, 0.0f, 0.0f));
    EXPECT_NE(chain[3]->worldStamp(), first);
}

}  // namespace uf
