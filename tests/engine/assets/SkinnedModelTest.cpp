#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/assets/GlbFixture.h"

namespace uf {
namespace {

constexpr float kDt = 0.125f;

// Where the arm's Lower joint stands `t` seconds into "bend", worked out by hand: Upper (at y = 1)
// has turned about the file's z axis (the other way round about ours, the file's x being
// mirrored) by the blend of its keys, no turn and a quarter turn, taken straight and normalised:
// (0, 0, s sin 45, (1 - s) + s cos 45), so by 2 atan2(s sin 45, 1 - s + s cos 45); Lower hangs 1 m
// above Upper before 0.5 s and 2 m after (a step key).
glm::vec3 LowerAt(float t) {
    const float s = std::min(t, 1.0f), c45 = std::sqrt(0.5f);
    const float angle = 2.0f * std::atan2(s * c45, 1.0f - s + s * c45);
    const float offset = t < 0.5f ? 1.0f : 2.0f;
    return {offset * std::sin(angle), 1.0f + offset * std::cos(angle), 0.0f};
}

class SkinnedModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Per process: ctest runs these tests side by side, and a file rewritten under a reader
        // is read half-written.
        path = ::testing::TempDir() + "/models-" + std::to_string(::getpid()) + "/arm.glb";
        testing::WriteFile(path, testing::ArmModel());
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        GameObject* camera = GameObject::Create("Camera");
        camera->transform()->SetLocalPosition({0, 2, -6});
        camera->AddComponent<Camera>()->isMain = true;
        arm = GameObject::Create("Arm");
        renderer = arm->AddComponent<MeshRenderer>();
        renderer->mesh = path;
        renderer->MeshId();
    }
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }
    Animator* AddAnimator(std::vector<AnimatorState> states) {
        animator = arm->AddComponent<Animator>();
        animator->parameters = {{"go", AnimatorParameterType::Trigger}};
        animator->states = std::move(states);
        return animator;
    }
    static AnimatorState ClipState(const std::string& name, const std::string& clip, bool loop = false) {
        AnimatorState s;
        s.name = name;
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    Transform* Bone(const std::string& name) const { return renderer->Bone(name); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // The skinned place of a mesh vertex (engine axes, bind pose) bound fully to `joint`, from the
    // joint matrices the renderer would draw with.
    glm::vec3 Skinned(glm::vec3 v, int joint) {
        FrameDrawList frame;
        engine.System<RenderSystem>()->BuildDrawList(frame, {64, 64});
        EXPECT_EQ(frame.opaque.size(), 1u);
        if (frame.opaque.empty() || frame.opaque[0].firstJointRow < 0) return glm::vec3(NAN);
        const std::size_t row = static_cast<std::size_t>(frame.opaque[0].firstJointRow + joint * 3);
        const glm::vec4 p(v, 1.0f);
        return {glm::dot(frame.jointRows[row], p), glm::dot(frame.jointRows[row + 1], p),
                glm::dot(frame.jointRows[row + 2], p)};
    }

    Engine engine;
    std::string path;
    GameObject* arm = nullptr;
    MeshRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

TEST_F(SkinnedModel, BonesAreChildObjectsNamedAsInTheModel) {
    ASSERT_NE(Bone("Root"), nullptr);
    EXPECT_EQ(Bone("Root")->parent(), arm->transform());
    EXPECT_EQ(arm->transform()->Find("Root/Upper/Lower/Hand"), Bone("Hand"));
    EXPECT_EQ(Bone("Arm"), nullptr);  // the mesh's own node is no bone
    EXPECT_EQ(Bone("Lower")->position(), glm::vec3(0, 2, 0));
    // Laying the bones out again (another renderer of the same model) takes the same objects.
    MeshRenderer* second = arm->AddComponent<MeshRenderer>();
    second->mesh = path;
    second->MeshId();
    EXPECT_EQ(second->Bone("Lower"), Bone("Lower"));
    EXPECT_EQ(arm->transform()->childCount(), 1);
}

TEST_F(SkinnedModel, AClipMovesTheBonesAsWorkedOutByHand) {
    AddAnimator({ClipState("bend", "bend")});
    for (const int frames : {2, 4, 2, 4}) {  // t = 0.25, 0.75, 1.0, then held at the end
        Frames(frames);
        const float t = animator->stateTime();
        const glm::vec3 want = LowerAt(t);
        EXPECT_NEAR(glm::distance(Bone("Lower")->position(), want), 0.0f, 1e-4f) << "t = " << t;
    }
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.5f);  // the state lasts as long as its clip
    // The mesh follows: the strip's top corner (0.1, 3, 0) is 1 m up Lower's axis, 0.1 m across.
    const glm::vec3 top = Skinned({0.1f, 3, 0}, 1);
    EXPECT_NEAR(glm::distance(top, glm::vec3(3.0f, 0.9f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(SkinnedModel, TransitionsCrossFadeBetweenClips) {
    AddAnimator({ClipState("bend", "bend"), ClipState("reach", "reach")});
    AnimatorTransition go;
    go.from = "bend";
    go.to = "reach";
    go.conditions = {{"go", AnimatorConditionMode::If}};
    go.duration = 0.5f;
    animator->transitions = {go};
    Frames(1);
    animator->SetTrigger("go");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("reach"));
    // "reach" slides Upper toward -x (the file's +x) at 1 m/s; "bend" keeps it at x = 0.
    Frames(2);  // a quarter second in: halfway through the fade
    EXPECT_NEAR(Bone("Upper")->localPosition().x, -0.25f * 0.5f, 1e-4f);
    Frames(2);  // the fade is over
    EXPECT_NEAR(Bone("Upper")->localPosition().x, -0.5f, 1e-4f);
}

TEST_F(SkinnedModel, ClipEventsCallOperationsOfTheObject) {
    AnimatorState bend = ClipState("bend", "bend");
    bend.events = {{0.3f, "SetTrigger", "go"}};
    AddAnimator({bend, ClipState("reach", "reach")});
    AnimatorTransition go;
    go.from = "bend";
    go.to = "reach";
    go.conditions = {{"go", AnimatorConditionMode::If}};
    animator->transitions = {go};
    Frames(2);
    EXPECT_TRUE(animator->IsInState("bend"));
    Frames(1);  // passes 0.3 s
    EXPECT_TRUE(animator->IsInState("reach"));
}

TEST_F(SkinnedModel, TheClipPlayerPlaysModelClipsWithTheirLength) {
    Animation* player = arm->AddComponent<Animation>();
    AnimationClip swing;
    swing.name = "Swing";
    swing.clip = "reach";
    player->clips = {swing};
    Frames(1);
    ASSERT_NE(player->GetClip("Swing"), nullptr);
    EXPECT_FLOAT_EQ(player->GetClip("Swing")->length, 2.0f);
    player->Play("Swing");
    Frames(8);
    EXPECT_NEAR(Bone("Upper")->localPosition().x, -1.0f, 1e-4f);
    Frames(16);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(Bone("Upper")->localPosition().x, -2.0f, 1e-4f);  // the end holds
}

// Ragdoll hand-over: with the animator off, physics moves a bone and the skin follows it.
TEST_F(SkinnedModel, WithTheAnimatorOffTheSkinFollowsPhysicsBodiesOnTheBones) {
    AddAnimator({ClipState("bend", "bend")});
    Frames(2);
    engine.SetEnabled(animator, false);
    Transform* lower = Bone("Lower");
    lower->gameObject()->AddComponent<SphereCollider>()->radius = 0.1f;
    lower->gameObject()->AddComponent<Rigidbody>();
    const glm::vec3 before = lower->position();
    Frames(8);
    const glm::vec3 after = lower->position();
    EXPECT_LT(after.y, before.y - 1.0f);  // a second of falling
    // Lower's own point of the skin (0, 2, 0 in the bind pose) is where the body is now.
    EXPECT_NEAR(glm::distance(Skinned({0, 2, 0}, 1), after), 0.0f, 1e-3f);
}

// A hit collider kept on a bone: at the end of "bend" Lower stands at (2, 1, 0) with its own y
// axis along +x, so half a metre up that axis is (2.5, 1, 0); a bone the model lacks is logged.
TEST_F(SkinnedModel, AFollowerStaysOnItsBoneAsTheClipMovesIt) {
    AddAnimator({ClipState("bend", "bend")});
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(arm->transform(), false);
    auto* follower = head->AddComponent<BoneFollower>();
    follower->bone = "Lower";
    follower->offset = {0, 0.5f, 0};
    Frames(8);
    EXPECT_NEAR(glm::distance(head->transform()->position(), glm::vec3(2.5f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    GameObject* lost = GameObject::Create("Lost");
    lost->transform()->SetParent(arm->transform(), false);
    lost->AddComponent<BoneFollower>()->bone = "Tail";
    Debug::Clear();
    Frames(3);
    int errors = 0;
    for (const LogEntry& e : Debug::Entries())
        errors += e.level == LogLevel::Error && e.text.find("bone \"Tail\"") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(lost->transform()->localPosition(), glm::vec3(0.0f));
}

TEST_F(SkinnedModel, AMissingClipIsLoggedNamingTheModel) {
    Debug::Clear();
    AddAnimator({ClipState("idle", "idle")});
    Frames(1);
    bool found = false;
    for (const LogEntry& e : Debug::Entries())
        found |= e.level == LogLevel::Error && e.text.find("has no clip \"idle\"") != std::string::npos &&
                 e.text.find("arm.glb") != std::string::npos;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace uf

namespace uf {
namespace {

// Guns are animated by moving their parts; their clips play on the parts as bones.
TEST(PartAnimatedModel, ClipsMoveTheWholePartsAndMarkersAreBones) {
    const std::string path = ::testing::TempDir() + "/models/gun.glb";
    testing::WriteFile(path, testing::GunModel());
    Engine engine;
    engine.BeginStaging("test", "", 0);
    engine.CommitStaging();
    GameObject* gun = GameObject::Create("Gun");
    auto* renderer = gun->AddComponent<MeshRenderer>();
    renderer->mesh = path;
    ASSERT_GE(renderer->MeshId(), 0);
    ASSERT_NE(renderer->Bone("Muzzle"), nullptr);
    EXPECT_EQ(renderer->Bone("Muzzle")->position(), glm::vec3(0, 0, 0.5f));
    auto* player = gun->AddComponent<Animation>();
    AnimationClip fire;
    fire.name = "fire";
    fire.clip = "fire";
    player->clips = {fire};
    player->Play("fire");
    for (int i = 0; i < 4; ++i) engine.Frame(0.05);
    EXPECT_NEAR(glm::distance(renderer->Bone("Slide")->position(), glm::vec3(0, 0.1f, -0.2f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace uf
