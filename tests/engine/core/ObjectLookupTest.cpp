#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"

namespace uf {

// Lookups by tag and name keep a list of the objects between changes of the tree: every kind of
// change must show in the next lookup.
class ObjectLookupTest : public ::testing::Test {
public:  // the table's changes reach into the fixture
    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        a = Make("A", nullptr);
        b = Make("B", a);
        c = Make("C", nullptr);
    }
    GameObject* Make(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->tag = "Player";
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static std::string Names(const std::vector<GameObject*>& list) {
        std::string out;
        for (const GameObject* go : list) out += go->name;
        return out;
    }
    Engine engine;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
};

TEST_F(ObjectLookupTest, EveryChangeOfTheTreeShowsInTheNextLookup) {
    struct Case {
        const char* change;
        std::function<void(ObjectLookupTest&)> apply;
        const char* tagged;  // names of the objects found by tag, in hierarchy order
        std::size_t active;  // objects found by type
    };
    const Case cases[] = {
        {"as made", [](ObjectLookupTest&) {}, "ABC", 3},
        {"C deactivated", [](ObjectLookupTest& f) { f.c->SetActive(false); }, "AB", 2},
        {"B moved under C, inactive", [](ObjectLookupTest& f) { f.b->transform()->SetParent(f.c->transform()); }, "A",
         1},
        {"C active again", [](ObjectLookupTest& f) { f.c->SetActive(true); }, "ACB", 3},
        {"C put first", [](ObjectLookupTest& f) { f.c->transform()->SetSiblingIndex(0); }, "CBA", 3},
        {"D made", [](ObjectLookupTest& f) { f.Make("D", f.a); }, "CBAD", 4},
        {"A's tag changed", [](ObjectLookupTest& f) { f.a->tag = "Finish"; }, "CBD", 4},
        {"C destroyed with B",
         [](ObjectLookupTest& f) {
             Object::Destroy(f.c);
             f.engine.Frame(1.0 / 60);
         },
         "D", 2},
    };
    for (const Case& k : cases) {
        (void)GameObject::FindGameObjectsWithTag("Player");  // the list is made before the change
        k.apply(*this);
        EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Player")), k.tagged) << k.change;
        GameObject* first = GameObject::FindWithTag("Player");
        EXPECT_EQ(first ? first->name : "", std::string(k.tagged).substr(0, 1)) << k.change;
        EXPECT_EQ(FindObjectsOfType<Transform>().size(), k.active) << k.change;
    }
}

TEST_F(ObjectLookupTest, FindByNameSkipsInactiveObjects) {
    EXPECT_EQ(GameObject::Find("B"), b);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Transform>(true).size(), 3u);
}

}  // namespace uf
