#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/PlayerLink.h"
#include "kits/fps/WeaponHandler.h"

namespace uf {

class GunShooterTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_ = ProjectSettings::Current();
        LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
        Time::SetTimeScale(1.0f);
        PlayerLink::Override() = {};
        SceneLoader::Install(engine);
        engine.SetBuildPath(0, std::string(UF_SOURCE_DIR) + "/tests/scenes/weapons/range.json");
        const auto problems = engine.LoadNow(0);
        ASSERT_TRUE(problems.empty()) << problems.front();
        savedRule_ = GunShooter::hitRule();
        GunShooter::hitRule() = [this](GunShooter&, const RaycastHit& hit) { hits.push_back(hit.collider->name()); };
    }
    void TearDown() override {
        GunShooter::hitRule() = savedRule_;
        PlayerLink::Override() = {};
        ProjectSettings::Current() = settings_;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    GunShooter* Gun(const std::string& name) {
        return engine.FindByPath("/Player/Camera/" + name)->GetComponent<GunShooter>();
    }
    Engine engine;
    std::vector<std::string> hits;
    ProjectSettings settings_;
    GunShooter::HitRule savedRule_;
};

TEST_F(GunShooterTest, HeldTriggerEmptiesTheMagazineAtTheRateThenReloads) {
    Frames(40);  // first weapon after 0.2 s, ready 0.4 s later
    GunShooter* rifle = Gun("Rifle");
    ASSERT_TRUE(rifle->gameObject()->activeSelf());
    EXPECT_FALSE(Gun("Pistol")->gameObject()->activeSelf());
    PlayerLink::Override().shootInput = true;
    const float began = Time::time();
    while (rifle->currentAmmo > 0 && Time::time() - began < 10.0f) Frames(1);
    // 30 shots at 8 a second: the first at once, the last 29 intervals of 0.125 s later.
    EXPECT_NEAR(Time::time() - began, 29 * 0.125f, 0.03f);
    EXPECT_TRUE(rifle->isReloading);
    EXPECT_TRUE(AmmoManager::Instance->isReloading);
    EXPECT_EQ(hits.size(), 30u);
    EXPECT_EQ(hits.front(), "Target");
    PlayerLink::Override().shootInput = false;
    Frames(88);
    EXPECT_TRUE(rifle->isReloading);
    Frames(4);
    EXPECT_FALSE(rifle->isReloading);
    EXPECT_EQ(rifle->currentAmmo, 30);
    EXPECT_EQ(rifle->totalAmmo, 60);
}

// The gun model moves with the shots and the reload: its clip player plays "fire", then "reload".
TEST_F(GunShooterTest, TheGunModelPlaysItsFireAndReloadClips) {
    Frames(40);
    GunShooter* rifle = Gun("Rifle");
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(rifle->transform(), false);
    model->AddComponent<MeshRenderer>()->mesh = std::string(UF_SOURCE_DIR) + "/assets/weapons/gun_assault.glb";
    auto* motion = model->AddComponent<Animation>();
    AnimationClip fire, reload;
    fire.name = fire.clip = "fire";
    reload.name = reload.clip = "reload";
    motion->clips = {fire, reload};
    Frames(1);
    PlayerLink::Override().shootInput = true;
    Frames(1);
    PlayerLink::Override().shootInput = false;
    EXPECT_TRUE(motion->IsPlaying("fire"));
    // A quick reload hurries the hands: the 1.5 s clip ends as the rounds go in.
    rifle->reloadTime = 0.75f;
    rifle->Reload();
    EXPECT_TRUE(motion->IsPlaying("reload"));
    EXPECT_FLOAT_EQ(motion->speed(), motion->GetClip("reload")->length / 0.75f);
    Frames(46);
    EXPECT_FALSE(motion->isPlaying());
    EXPECT_FALSE(rifle->isReloading);
}

TEST_F(GunShooterTest, SemiAutomaticFiresOncePerPressAndClicksWhenDry) {
    Frames(40);
    WeaponHandler::Instance->NextWeapon();  // the locked gun is skipped both ways
    Frames(30);
    GunShooter* pistol = Gun("Pistol");
    ASSERT_TRUE(pistol->gameObject()->activeSelf());
    EXPECT_FALSE(Gun("Rifle")->gameObject()->activeSelf());
    for (int press = 0; press < 3; ++press) {
        PlayerLink::Override().shootInput = true;
        Frames(30);
        PlayerLink::Override().shootInput = false;
        Frames(5);
    }
    EXPECT_EQ(pistol->currentAmmo, 0);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_FALSE(pistol->isReloading);  // nothing in reserve
    WeaponHandler::Instance->NextWeapon();
    Frames(1);
    EXPECT_TRUE(Gun("Rifle")->gameObject()->activeSelf());
}

TEST_F(GunShooterTest, NoShotUntilTheFirstWeaponIsRaised) {
    PlayerLink::Override().shootInput = true;
    while (Gun("Rifle")->currentAmmo == 30 && Time::time() < 2.0f) Frames(1);
    // Chosen 0.2 s after the start, raised for 0.4 s.
    EXPECT_NEAR(Time::time(), 0.6f + 2.0f / 60, 1.5f / 60);
}

TEST_F(GunShooterTest, TheGunTrailsATurnOfTheViewALittleAndSettles) {
    Frames(30);  // the rifle is in hand
    Transform* view = engine.FindByPath("/Player/Camera")->transform();
    const Transform* model = engine.FindByPath("/Player/Camera/Rifle/Model")->transform();
    auto angle = [&](int axis) { return std::remainder(model->localEulerAngles()[axis], 360.0f); };
    // A turn of the view in one frame (x pitches down, y yaws right) and how the gun trails it.
    struct Case {
        glm::vec3 turn;
        int axis;
        float least;
        float most;
    };
    for (const Case& c : {Case{{0, 10, 0}, 1, -4.0f, -1.0f},     // right: the gun lags to the left
                          Case{{-10, 0, 0}, 0, 1.0f, 4.0f},      // up: the muzzle dips behind
                          Case{{0, -120, 0}, 1, 1.0f, 4.0f}}) {  // a swing: held to a few degrees
        view->SetLocalEulerAngles(view->localEulerAngles() + c.turn);
        Frames(1);
        EXPECT_GE(angle(c.axis), c.least) << c.turn.x << " " << c.turn.y;
        EXPECT_LE(angle(c.axis), c.most) << c.turn.x << " " << c.turn.y;
        Frames(60);
        EXPECT_NEAR(angle(c.axis), 0.0f, 0.05f) << "settled after " << c.turn.x << " " << c.turn.y;
    }
}

TEST_F(GunShooterTest, AimingInTakesLongerThanItsQuarterSecondAndEndsOnTheAimedPose) {
    Frames(30);  // the rifle is in hand, at rest
    GunShooter* rifle = Gun("Rifle");
    const glm::vec3 rest = rifle->transform()->localPosition();
    const Camera* cam = Camera::main();
    PlayerLink::Override().ironsightInput = true;
    int frames = 0;
    while (rifle->transform()->localPosition() != rifle->ironSight.tweenPosition && frames < 120) {
        Frames(1);
        ++frames;
    }
    // Game time runs slower as the time scale drops: more than 0.25 s of real frames.
    EXPECT_GT(frames, 15);
    EXPECT_LT(frames, 60);
    EXPECT_TRUE(rifle->ironSight.isAimed());
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 1.0f);  // eased towards the aimed view
    EXPECT_NEAR(Time::timeScale(), 0.5f, 0.05f);
    Frames(30);  // asking again while aimed changes nothing
    EXPECT_EQ(rifle->transform()->localPosition(), rifle->ironSight.tweenPosition);
    PlayerLink::Override().ironsightInput = false;
    Frames(60);
    EXPECT_EQ(rifle->transform()->localPosition(), rest);
    EXPECT_FALSE(rifle->ironSight.isAimed());
    EXPECT_NEAR(cam->fieldOfView, 60.0f, 0.5f);
    EXPECT_NEAR(Time::timeScale(), 1.0f, 0.02f);
}

}  // namespace uf
