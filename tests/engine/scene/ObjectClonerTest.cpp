/*
 * Copies a small switched-off object tree and checks what the copy shares with the original and
 * what it owns. The probe component carries a plain value, a reference into its own tree and one
 * to an object outside it. The copy is switched on only after the call, which lets the test see
 * whether its fields were filled before Awake ran.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"

namespace uf {

// A component with references in and out of its tree, and a note of when it woke.
class CloneProbe : public Behaviour {
    UF_OBJECT(CloneProbe)
public:
    int value = 0;
    Ref<Transform> inside;
    Ref<GameObject> outside;
    // Tells three outcomes apart: -1 means Awake never ran, 0 that it ran before the fields were
    // copied, and 7 in the test below that it ran after.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};
// Registers the fields that are to be copied; valueAtAwake stays out, so it is not one of the
// component's reflected fields.
UF_REGISTER(CloneProbe, Behaviour) {
    t.Field("value", &CloneProbe::value);
    t.Field("inside", &CloneProbe::inside);
    t.Field("outside", &CloneProbe::outside);
}

class ObjectClonerTest : public ::testing::Test {
protected:
    // Commits an empty scene before the test body creates its objects.
    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
    }
    Engine engine;
};

TEST_F(ObjectClonerTest, ACopyKeepsFieldsAndPointsInsideReferencesAtItsOwnParts) {
    GameObject* world = GameObject::Create("World");
    GameObject* original = GameObject::Create("Bullet");
    original->tag = "Player";
    original->layer = 9;
    GameObject* child = GameObject::Create("Tip");
    child->transform()->SetParent(original->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    // Switched off on its own account, so the test can tell whether the copy keeps the child's own
    // flag and not just the root's.
    child->SetActive(false);
    auto* probe = original->AddComponent<CloneProbe>();
    probe->value = 7;
    probe->inside = child->transform();
    probe->outside = world;
    original->SetActive(false);  // a template stays switched off

    // The position is for the copy's root; the quaternion has w first, so this one means no
    // rotation.
    GameObject* copy = ObjectCloner::Instantiate(*original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(copy->activeSelf());
    copy->SetActive(true);
    auto* copied = copy->GetComponent<CloneProbe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copied->valueAtAwake, 7);  // woke with its fields in place
    EXPECT_EQ(copied->outside.get(), world);
    ASSERT_TRUE(copied->inside);
    EXPECT_NE(copied->inside.get(), child->transform());
    EXPECT_EQ(copied->inside->parent(), copy->transform());
    EXPECT_FALSE(copied->inside->gameObject()->activeSelf());
    // The root at (5, 0, 0) plus the child's kept local offset (0, 0, 1).
    EXPECT_EQ(copied->inside->position(), glm::vec3(5, 0, 1));
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_EQ(copy->layer, 9);
    EXPECT_EQ(probe->inside.get(), child->transform());  // the original is untouched
}

}  // namespace uf
