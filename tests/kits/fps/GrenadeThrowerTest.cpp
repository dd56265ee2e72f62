// The grenade throw as the player sees it: the weapon in hand goes out of sight, the arms pull
// the pin and throw, and the grenade leaves at the throw's release, from the camera.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/GrenadeThrower.h"
#include "kits/fps/IThrowable.h"

namespace uf {

// A grenade that notes being thrown.
class ThrownProbe : public Behaviour, public IThrowable {
    UF_OBJECT(ThrownProbe)
public:
    // Static, because the object that flies is not the template the fixture holds, so a test has
    // no pointer to ask. SetUp must zero the count, or throws from an earlier test would add up.
    static inline int thrown = 0;
    static inline glm::vec3 from{0.0f};  // where the last one left the hand
    void OnThrown(FPSPlayerController*) override {
        ++thrown;
        from = transform()->position();
    }
    void DetonateNow(FPSPlayerController*) override {}
};
UF_REGISTER(ThrownProbe, Behaviour) {}

namespace {

// An eighth of a second is exact in binary, so two frames make exactly 0.25 s and the checks can
// sit right on the frame where a phase ends.
constexpr float kDt = 0.125f;

// A clip with a name and a length but no motion data, which is enough for checking what plays and
// how fast.
AnimationClip Clip(const std::string& name, float length) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    return c;
}

class GrenadeThrowerTest : public ::testing::Test {
protected:
    // Builds the camera with the gun under it, and the thrower on the camera itself. Switching the
    // thrower's object off therefore also hides the gun and the arms in the hierarchy, which is
    // why the tests read activeSelf, each object's own switch.
    void SetUp() override {
        ThrownProbe::thrown = 0;
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        GameObject* camera = GameObject::Create("Camera");
        camera->transform()->SetLocalPosition({0, 1.6f, 0});
        camera->AddComponent<Camera>()->isMain = true;
        ammo = GameObject::Create("Hud")->AddComponent<AmmoManager>();
        gun = GameObject::Create("Gun");
        gun->transform()->SetParent(camera->transform(), false);
        model = GameObject::Create("Model");
        model->transform()->SetParent(gun->transform(), false);
        ammo->currentWeapon = gun;

        GameObject* grenade = GameObject::Create("Grenade");
        grenade->AddComponent<ThrownProbe>();
        grenade->SetActive(false);
        thrower = camera->AddComponent<GrenadeThrower>();
        thrower->grenadeTemplate = grenade;
        // In frames of 0.125 s the pin takes two and the release comes two after the throw starts,
        // so the grenade leaves on the fourth frame after Throw().
        thrower->pinTime = 0.25f;
        thrower->releaseTime = 0.25f;
        thrower->throwTime = 0.5f;

        // The arms are built here but not given to the thrower. A test that wants them sets
        // throwView and heldGrenade itself; one that doesn't gets the throw without a view.
        view = GameObject::Create("ThrowView");
        view->transform()->SetParent(camera->transform(), false);
        held = GameObject::Create("Held");
        held->transform()->SetParent(view->transform(), false);
        arms = view->AddComponent<Animation>();
        arms->clips = {Clip("pin", 0.6f), Clip("throw", 0.6f)};
        view->SetActive(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    Engine engine;
    AmmoManager* ammo = nullptr;
    GrenadeThrower* thrower = nullptr;
    GameObject *gun = nullptr, *model = nullptr, *view = nullptr, *held = nullptr;
    Animation* arms = nullptr;
};

TEST_F(GrenadeThrowerTest, TheArmsPullThePinAndThrowAndTheGrenadeLeavesAtTheRelease) {
    thrower->throwView = view;
    thrower->heldGrenade = held;
    thrower->Throw();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_TRUE(held->activeSelf());
    EXPECT_FALSE(model->activeSelf()) << "the gun is out of sight while the hand holds a grenade";
    EXPECT_TRUE(arms->IsPlaying("pin"));
    // Speed is clip length over phase time: 0.6 / 0.25 = 2.4, so the whole clip fits into the two
    // pin frames.
    EXPECT_FLOAT_EQ(arms->speed(), 0.6f / 0.25f) << "the pin clip fitted to the pin time";
    EXPECT_TRUE(ammo->isThrowing);
    Frames(2);
    EXPECT_TRUE(arms->IsPlaying("throw"));
    EXPECT_EQ(ThrownProbe::thrown, 0) << "still in the hand";
    // The grenade is paid for at the release, not when Throw() is called, so a throw that is
    // broken off costs nothing.
    EXPECT_EQ(thrower->count, 3);
    Frames(2);
    EXPECT_EQ(ThrownProbe::thrown, 1);
    EXPECT_EQ(thrower->count, 2);
    EXPECT_FALSE(held->activeSelf()) << "the grenade in the hand is the one in flight now";
    // The hand is still finishing the first throw. Were this call to start or queue another, the
    // arms would not be away and the gun back four frames later.
    thrower->Throw();  // busy: nothing
    Frames(4);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(ammo->isThrowing);
    thrower->Throw();
    // Pin time plus release time is 0.5 s, four frames, so this stops right at the second release.
    Frames(4);
    EXPECT_EQ(ThrownProbe::thrown, 2);
}

TEST_F(GrenadeThrowerTest, WithoutAThrowViewTheGrenadeLeavesAtOnceFromInFrontOfTheCamera) {
    // No frame runs in this test: the grenade has to leave inside the call itself.
    thrower->Throw();
    EXPECT_EQ(ThrownProbe::thrown, 1);
    EXPECT_EQ(thrower->count, 2);
    EXPECT_TRUE(model->activeSelf());
    // The camera stands at (0, 1.6, 0) looking along +z, so the expected point is 0.6 straight
    // ahead of it.
    EXPECT_NEAR(glm::length(ThrownProbe::from - glm::vec3(0, 1.6f, 0.6f)), 0.0f, 1e-4f);
}

// The player dies or the level ends mid-throw: the weapon is back in hand and the next life
// can throw again (the hand had stayed busy for ever).
TEST_F(GrenadeThrowerTest, SwitchedOffMidThrowTheWeaponComesBackAndTheHandIsFree) {
    thrower->throwView = view;
    thrower->heldGrenade = held;
    thrower->Throw();
    // One frame is 0.125 s, halfway through the pin, with the grenade still in the hand.
    Frames(1);
    thrower->gameObject()->SetActive(false);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(ammo->isThrowing);
    thrower->gameObject()->SetActive(true);
    // Eight frames are a full second, well past the release at 0.5 s, so a throw that carried on
    // after the switch-off would show up here.
    Frames(8);
    EXPECT_EQ(ThrownProbe::thrown, 0);
    thrower->Throw();
    Frames(4);
    EXPECT_EQ(ThrownProbe::thrown, 1);
    // Three at the start less one: only the completed throw was counted.
    EXPECT_EQ(thrower->count, 2);
}

}  // namespace
}  // namespace uf
