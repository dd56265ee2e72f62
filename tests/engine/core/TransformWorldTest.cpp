/*
 * Compares the world values a Transform hands out with the same values composed from scratch up
 * its parents, and checks the stamps and the watcher that tell when those values changed. The
 * fixture builds a chain of four nested objects and one object beside it, and the tests change one
 * of them and look at a transform further down. The tables of changes run in order on one
 * hierarchy, so a row starts from what the rows before it left, and moving or removing a row can
 * change what a later one tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformWatcher.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

namespace {

// The product applies scale first, then rotation, then translation to a point. The comparisons
// built on it are exact, so the order here must agree with the one the engine uses.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The world matrix composed from scratch, as every read did before world values were kept.
glm::mat4 Walked(const Transform& t) { return t.parent() ? Walked(*t.parent()) * LocalMatrix(t) : LocalMatrix(t); }

// Scene data read onto an object, as the scene loader and clones do.
void ReadScene(Transform& t, const char* json) {
    // A problem in the scene data fails the running test instead of passing unnoticed. No
    // reference is ever resolved, which is enough because the data read here holds only vectors.
    struct Context : ReadContext {
        void Error(const std::string& reason) override { ADD_FAILURE() << reason; }
        bool ResolveRef(const std::string&, const TypeInfo&, Object*&) override { return false; }
    } ctx;
    // The values go in by way of the type's field information, with no setter called here. Rows
    // that use this check that such a write also reaches the world values kept further down.
    ReadFields(t.GetTypeInfo(), nlohmann::json::parse(json), &t, ctx, {});
}

// Multiplies the rotations alone, parent on the left, so scale never enters. Taking the rotation
// out of the world matrix would mix in the scales of the chain and could not match exactly.
glm::quat WalkedRotation(const Transform& t) {
    return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

}  // namespace

// Holds the hierarchy that a test changes. A fresh fixture is built for each test, so changes
// carry over between the rows of a table but not between tests.
class TransformWorldTest : public ::testing::Test {
public:  // the table's changes reach into the fixture
    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        for (int i = 0; i < 4; ++i) {
            chain[i] = GameObject::Create("T" + std::to_string(i))->transform();
            // The parent is set before the local values, so whatever SetParent does to those, the
            // ones written below are final. T2, for example, ends at (1, 2, -2), turned by (20,
            // 30, 0) and scaled by 1.5 under T1.
            if (i > 0) chain[i]->SetParent(chain[i - 1], false);
            chain[i]->SetLocalPosition({1.0f, static_cast<float>(i), -2.0f});
            chain[i]->SetLocalEulerAngles({10.0f * static_cast<float>(i), 30.0f, 0.0f});
            chain[i]->SetLocalScale(glm::vec3(1.5f));
        }
        // Starts outside the chain, with an offset and a quarter turn of its own, so hanging part
        // of the chain under it gives the leaf a clearly different pose.
        other = GameObject::Create("Other")->transform();
        other->SetLocalPosition({5.0f, 0.0f, 0.0f});
        other->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    // Every world value of the leaf equals, bit for bit, the one composed from scratch.
    void ExpectFresh(const char* after) {
        // Needs the leaf to have a parent, as the expected position is the parent's walked matrix
        // applied to the local position. The rows that use this only reparent objects above the
        // leaf, which keeps that true.
        const Transform& leaf = *chain[3];
        const glm::mat4 walked = Walked(leaf);
        EXPECT_EQ(leaf.localToWorldMatrix(), walked) << after;
        EXPECT_EQ(leaf.position(), glm::vec3(Walked(*leaf.parent()) * glm::vec4(leaf.localPosition(), 1.0f))) << after;
        EXPECT_EQ(leaf.rotation(), WalkedRotation(leaf)) << after;
        EXPECT_EQ(leaf.worldToLocalMatrix(), glm::inverse(walked)) << after;
    }
    Engine engine;
    // chain[0] is the root, each later entry starts as the child of the one before, and chain[3]
    // is the leaf.
    Transform* chain[4] = {};
    Transform* other = nullptr;
};

TEST_F(TransformWorldTest, EveryChangeAboveOrOfTheLeafReachesItsWorldValues) {
    struct Case {
        const char* name;
        std::function<void(TransformWorldTest&)> change;
    };
    // From "middle reparented" on, chain[2] hangs under other, so the leaf's ancestors are then
    // chain[2] and other.
    const Case cases[] = {
        {"nothing", [](TransformWorldTest&) {}},
        {"root moved", [](TransformWorldTest& f) { f.chain[0]->Translate({3, 0, 0}, false); }},
        {"middle turned",
         [](TransformWorldTest& f) {
             f.chain[1]->SetLocalEulerAngles({0, -45, 0});
         }},
        {"middle scaled", [](TransformWorldTest& f) { f.chain[2]->SetLocalScale({1.5f, 0.25f, 1.5f}); }},
        {"leaf moved", [](TransformWorldTest& f) { f.chain[3]->SetLocalPosition({1, 3, 7}); }},
        {"moved and moved back",
         [](TransformWorldTest& f) {
             // The read between the two moves makes the leaf remember values for the raised root.
             // Moving back must drop those too, although the root ends where it began.
             f.chain[0]->Translate({0, 1, 0}, false);
             (void)f.chain[3]->position();
             f.chain[0]->Translate({0, -1, 0}, false);
         }},
        {"middle moved by scene data", [](TransformWorldTest& f) { ReadScene(*f.chain[1], R"({"localPosition": [0, 4, 1]})"); }},
        {"root scaled by scene data", [](TransformWorldTest& f) { ReadScene(*f.chain[0], R"({"localScale": [2, 1, 1]})"); }},
        {"middle reparented", [](TransformWorldTest& f) { f.chain[2]->SetParent(f.other, false); }},
        {"middle to the root", [](TransformWorldTest& f) { f.chain[1]->SetParent(nullptr, false); }},
        {"world position set",
         [](TransformWorldTest& f) {
             // The walk reads local values only, so the world position given here has to arrive in
             // chain[2]'s local position, relative to other, for the leaf to agree.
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

// Stamps are compared only for being equal or not; no test relies on their size or on how far they
// step.
TEST_F(TransformWorldTest, StampChangesOnlyWhenTheWorldValuesDo) {
    const std::uint64_t first = chain[3]->worldStamp();
    EXPECT_EQ(chain[3]->worldStamp(), first);
    other->SetLocalPosition({1, 0, 0});  // not an ancestor
    EXPECT_EQ(chain[3]->worldStamp(), first);
    chain[1]->SetLocalScale(chain[1]->localScale());  // the value it has already
    EXPECT_EQ(chain[3]->worldStamp(), first);
    // The w part comes first, so this is a turn of about 12.7 degrees around x, different from the
    // (10, 30, 0) the fixture gave chain[1].
    chain[1]->SetLocalRotation(glm::normalize(glm::quat(0.9f, 0.1f, 0.0f, 0.0f)));
    EXPECT_NE(chain[3]->worldStamp(), first);
}

// The local stamp tells a change of the transform's own values or parent from none: a write of
// the value it has is none, and so is a move of an ancestor.
TEST_F(TransformWorldTest, LocalStampChangesWithOwnValuesAndParentOnly) {
    struct Case {
        const char* change;
        std::function<void(TransformWorldTest&)> apply;
        bool changes;
    };
    // The last two rows belong together: "parent gone" takes the parent away, so clearing it again
    // in "root made root" changes nothing and must leave the stamp alone.
    const Case cases[] = {
        {"same position", [](TransformWorldTest& f) { f.chain[2]->SetLocalPosition(f.chain[2]->localPosition()); }, false},
        {"parent moved", [](TransformWorldTest& f) { f.chain[1]->SetLocalPosition({9, 9, 9}); }, false},
        {"moved", [](TransformWorldTest& f) { f.chain[2]->SetLocalPosition({0, 1, 0}); }, true},
        {"turned", [](TransformWorldTest& f) { f.chain[2]->Rotate({0, 10, 0}); }, true},
        {"scaled", [](TransformWorldTest& f) { f.chain[2]->SetLocalScale({1, 2, 1}); }, true},
        {"reparented", [](TransformWorldTest& f) { f.chain[2]->SetParent(f.other, false); }, true},
        {"parent gone", [](TransformWorldTest& f) { f.chain[2]->SetParent(nullptr, false); }, true},
        {"root made root", [](TransformWorldTest& f) { f.chain[2]->SetParent(nullptr, false); }, false},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, so a row is judged by its own change and not by those before
        // it.
        const std::uint64_t before = chain[2]->localStamp();
        c.apply(*this);
        EXPECT_EQ(chain[2]->localStamp() != before, c.changes) << c.change;
    }
}

// A watcher of the leaf hears of every change of its world pose, once until it says it has seen
// it, and of nothing else.
TEST_F(TransformWorldTest, AWatcherHearsEveryMoveOfItsTransformOnceUntilSeen) {
    struct Counter : TransformWatcher {
        int heard = 0;
        void TransformMoved() override { ++heard; }
    } watcher;
    watcher.Watch(chain[3]);
    struct Case {
        const char* change;
        std::function<void(TransformWorldTest&)> apply;
        int heard;
    };
    // "moved twice" expects 1 because the second move comes before the first was seen. "the new
    // parent moved" relies on the row above it, which put other over the leaf; in "another moved"
    // the same object is still unrelated and expects 0.
    const Case cases[] = {
        {"nothing", [](TransformWorldTest&) {}, 0},
        {"another moved", [](TransformWorldTest& f) { f.other->SetLocalPosition({7, 0, 0}); }, 0},
        {"the same value", [](TransformWorldTest& f) { f.chain[3]->SetLocalPosition(f.chain[3]->localPosition()); }, 0},
        {"moved twice", [](TransformWorldTest& f) { f.chain[3]->SetLocalPosition({1, 1, 1}); f.chain[3]->SetLocalPosition({2, 1, 1}); }, 1},
        {"root turned", [](TransformWorldTest& f) { f.chain[0]->Rotate({0, 5, 0}); }, 1},
        {"middle by scene data", [](TransformWorldTest& f) { ReadScene(*f.chain[2], R"({"localScale": [3, 3, 3]})"); }, 1},
        {"middle reparented", [](TransformWorldTest& f) { f.chain[1]->SetParent(f.other, true); }, 1},
        {"the new parent moved", [](TransformWorldTest& f) { f.other->SetLocalPosition({0, 0, 9}); }, 1},
    };
    for (const Case& c : cases) {
        // Arms the watcher again. Without it, the first row that is heard would silence the rows
        // after it, since a move is told only once until seen.
        chain[3]->MarkSeen();
        watcher.heard = 0;
        c.apply(*this);
        EXPECT_EQ(watcher.heard, c.heard) << c.change;
    }
    watcher.Watch(nullptr);
    watcher.heard = 0;
    chain[3]->MarkSeen();
    chain[0]->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(watcher.heard, 0) << "no longer watching";
}

}  // namespace uf
