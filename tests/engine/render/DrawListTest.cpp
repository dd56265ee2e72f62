#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace uf {

// Headless frames go to the null renderer; the draw list shows what would have been drawn.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(800, 600);
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->isMain = true;
    }
    MeshRenderer* Add(const char* name, const char* mesh, glm::vec3 at, float alpha = 1.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color.a = alpha;
        return r;
    }
    const FrameDrawList& Frame() {
        engine.Frame(1.0 / 60);
        return RenderSystem::Find()->LastFrame();
    }
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& i : items)
            for (const auto* go :
                 {GameObject::Find("A"), GameObject::Find("B"), GameObject::Find("C"), GameObject::Find("D")})
                if (go && go->GetInstanceID() == i.objectId) out.push_back(go->name);
        return out;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(DrawListTest, OpaqueItemsGroupByMeshAndFadedOnesGoBackToFront) {
    Add("A", "sphere", {0, 0, 5}, 0.5f);
    Add("B", "cube", {1, 0, 0});
    Add("C", "sphere", {0, 0, 20}, 0.5f);
    Add("D", "sphere", {-1, 0, 3});
    const FrameDrawList& f = Frame();
    EXPECT_EQ(Names(f.opaque), (std::vector<std::string>{"B", "D"}));  // the nearer group first
    EXPECT_NE(f.opaque[0].mesh, f.opaque[1].mesh);
    EXPECT_EQ(Names(f.transparent), (std::vector<std::string>{"C", "A"}));
    EXPECT_NEAR(f.transparent[0].depth, 30.0f, 1e-4f);
    EXPECT_EQ(f.opaque[0].model[3], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(dynamic_cast<const NullRenderer&>(RenderSystem::Find()->renderer()).frames(), 1u);
}

TEST_F(DrawListTest, OnlyLiveVisibleRenderersInViewAreDrawn) {
    Add("A", "cube", {0, 0, 0});
    Add("B", "cube", {0, 0, -20});      // behind the camera
    Add("C", "cube", {0, 0, 0}, 0.0f);  // faded out
    MeshRenderer* d = Add("D", "cube", {0, 0, 0});
    d->SetEnabled(false);
    EXPECT_EQ(Names(Frame().opaque), (std::vector<std::string>{"A"}));
    d->SetEnabled(true);
    GameObject::Find("A")->SetActive(false);
    EXPECT_EQ(Names(Frame().opaque), (std::vector<std::string>{"D"}));
    Object::Destroy(d->gameObject());
    Frame();  // destroyed at the end of this frame
    EXPECT_TRUE(Frame().opaque.empty());
}

// One instanced draw per mesh, and what hides others first: the groups go near to far by their
// nearest item, each group near to far.
TEST_F(DrawListTest, OpaqueGroupsGoNearToFarByTheirNearestItem) {
    Add("A", "cylinder", {0, 0, 0});
    Add("B", "cube", {2, 0, -5});
    Add("C", "cylinder", {0, 0, -7});
    Add("D", "cube", {-2, 0, 5});
    const FrameDrawList& f = Frame();
    EXPECT_EQ(Names(f.opaque), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_EQ(f.opaque[0].mesh, f.opaque[1].mesh);
}

// Big objects whose centre is off screen still show; the culling test is by bounding sphere.
TEST_F(DrawListTest, CullingKeepsAnythingWhoseBoundsReachTheView) {
    MeshRenderer* wall = Add("A", "cube", {30, 0, 10});
    wall->transform()->SetLocalScale({50, 1, 1});
    Add("B", "cube", {30, 0, 10});
    EXPECT_EQ(Names(Frame().opaque), (std::vector<std::string>{"A"}));
}

// With the sun's shadows, a caster off screen but inside the sun's box is listed for the shadow
// map only; one far beyond the box, or a faded one, is not listed at all.
TEST_F(DrawListTest, ShadowCastersOutsideTheViewAreListedForTheShadowMapOnly) {
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    sun->shadows = true;
    Add("A", "cube", {0, 0, 0});
    Add("B", "cube", {0, 0, -14});        // behind the camera, near it
    Add("C", "cube", {0, 0, -400});       // far behind, outside the sun's box
    Add("D", "cube", {0, 0, -14}, 0.5f);  // faded things cast no shadow
    const FrameDrawList& f = Frame();
    ASSERT_EQ(Names(f.opaque), (std::vector<std::string>{"B", "A"}));  // near to far: B is behind the eye
    EXPECT_FALSE(f.opaque[0].inView);
    EXPECT_TRUE(f.opaque[1].inView);
    EXPECT_TRUE(f.transparent.empty());
}

// A camera with a target picture never draws the frame; its view is gathered beside the frame's,
// square, from its own position.
TEST_F(DrawListTest, ACameraWithATargetPictureIsGatheredAsItsOwnView) {
    Camera* map = GameObject::Create("Map")->AddComponent<Camera>();
    map->transform()->SetLocalPosition({0, 30, 0});
    map->transform()->SetLocalEulerAngles({90, 0, 0});
    map->targetTexture = "map";
    map->targetSize = 5000;  // clamped
    map->orthographic = true;
    map->isMain = true;
    Add("A", "cube", {0, 0, 0});
    const FrameDrawList& f = Frame();
    EXPECT_EQ(RenderSystem::Find()->RenderCamera(), camera);
    ASSERT_EQ(f.targets.size(), 1u);
    EXPECT_EQ(f.targets[0].viewport, glm::ivec2(2048, 2048));
    EXPECT_EQ(f.targets[0].targetPicture, PictureLibrary::Instance().RenderTarget("map"));
    EXPECT_EQ(f.targets[0].cameraPosition, glm::vec3(0, 30, 0));
    EXPECT_EQ(Names(f.targets[0].opaque), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(f.targets[0].ui.quads().empty());
}

TEST_F(DrawListTest, WithoutACameraNothingOfTheSceneIsGathered) {
    Add("A", "cube", {0, 0, 0});
    camera->SetEnabled(false);
    const FrameDrawList& f = Frame();
    EXPECT_FALSE(f.hasCamera);
    EXPECT_TRUE(f.opaque.empty());
    camera->isMain = false;  // an unmarked camera still draws when it is the only one
    camera->SetEnabled(true);
    EXPECT_TRUE(Frame().hasCamera);
}

TEST_F(DrawListTest, LightsAndSettingsComeFromTheFirstEnabledOnes) {
    const FrameDrawList& defaults = Frame();
    EXPECT_FALSE(defaults.hasSun);
    EXPECT_FALSE(defaults.fog);
    EXPECT_EQ(defaults.ambient, glm::vec3(0.35f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({90, 0, 0});  // straight down
    Light* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    for (int i = 0; i < 6; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        Light* p = lamp->AddComponent<Light>();
        p->type = LightType::Point;
        p->range = 3;
    }
    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogMode = FogMode::Exponential;
    settings->fogDensity = 0.05f;
    settings->ambientLight = {0.1f, 0.2f, 0.3f, 1};
    GameObject::Create("Ignored")->AddComponent<RenderSettings>();

    const FrameDrawList& f = Frame();
    ASSERT_TRUE(f.hasSun);
    EXPECT_NEAR(f.sunDirection.y, -1.0f, 1e-5f);
    EXPECT_EQ(f.sunColor, glm::vec3(2, 1, 0.5f));
    ASSERT_EQ(f.pointLights.size(), FrameDrawList::kMaxPointLights);
    EXPECT_EQ(f.pointLights[3].position, glm::vec3(3, 0, 0));
    EXPECT_TRUE(f.fog);
    EXPECT_EQ(f.fogMode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(f.fogDensity, 0.05f);
    EXPECT_EQ(f.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(DrawListTest, TheViewportAndProjectionFollowTheScreen) {
    Input::State().SetScreenSize(400, 800);
    const FrameDrawList& f = Frame();
    EXPECT_EQ(f.viewport, glm::ivec2(400, 800));
    EXPECT_EQ(f.projection, camera->projectionMatrix(0.5f));
}

// Round shapes small on screen are drawn from their coarse cut; others stay as they are.
TEST_F(DrawListTest, SmallRoundShapesUseTheirCoarseCut) {
    const MeshLibrary& library = MeshLibrary::Instance();
    const int sphere = library.BuiltinId("sphere");
    Add("A", "sphere", {0, 0, -7});  // 3 units ahead: large
    Add("B", "sphere", {0, 0, 80});  // 90 units ahead: a few pixels
    Add("C", "cube", {0, 0, 80});
    const FrameDrawList& f = Frame();
    ASSERT_EQ(Names(f.opaque), (std::vector<std::string>{"A", "C", "B"}));  // the near sphere's group first
    EXPECT_EQ(f.opaque[0].mesh, sphere);
    EXPECT_EQ(f.opaque[2].mesh, library.CoarseOf(sphere));
    EXPECT_NE(library.CoarseOf(sphere), sphere);
    EXPECT_LT(library.Get(library.CoarseOf(sphere)).vertices.size(), library.Get(sphere).vertices.size());
    EXPECT_EQ(f.opaque[1].mesh, library.BuiltinId("cube"));
    EXPECT_EQ(library.CoarseOf(f.opaque[1].mesh), f.opaque[1].mesh);
}

TEST_F(DrawListTest, AMeshChangedAtRunTimeIsLookedUpAgain) {
    MeshRenderer* r = Add("A", "cube", {0, 0, 0});
    EXPECT_EQ(Frame().opaque[0].mesh, MeshLibrary::Instance().BuiltinId("cube"));
    r->SetMesh("capsule");
    EXPECT_EQ(Frame().opaque[0].mesh, MeshLibrary::Instance().BuiltinId("capsule"));
}

}  // namespace uf
