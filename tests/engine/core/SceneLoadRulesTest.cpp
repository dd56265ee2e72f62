#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneVariants.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

// Asks for a scene load from Update, then keeps writing: the calling operation runs on.
class Loader : public Behaviour {
    UF_OBJECT(Loader)
public:
    static std::vector<std::string> log;
    int target = -1;
    void Update() override {
        if (target < 0) return;
        SceneManager::LoadScene(target);
        log.push_back("after request");
        target = -1;
    }
    void OnDestroy() override { log.push_back(name() + ".OnDestroy"); }
};
std::vector<std::string> Loader::log;
UF_REGISTER(Loader, Behaviour) {}

// The engine with a fake loader: each "file" is a name, and loading it makes one object.
class SceneLoadRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loader::log.clear();
        engine.SetBuildTable({"zero", "one", "two"});
        engine.SetSceneLoader([this](Engine& e, const std::string& path, int index) -> std::vector<std::string> {
            if (path == "broken") return {"broken:: refused"};
            e.BeginStaging(path, path, index);
            e.CreateObject("In-" + path)->AddComponent<Loader>();
            e.CommitStaging();
            loads.push_back(path);
            return {};
        });
        ASSERT_TRUE(engine.LoadNow(0).empty());
    }
    Engine engine;
    std::vector<std::string> loads;
};

TEST_F(SceneLoadRulesTest, LoadTakesEffectAtTheEndOfTheFrameAndTheLastRequestWins) {
    engine.FindByPath("/In-zero")->GetComponent<Loader>()->target = 1;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Loader::log, (std::vector<std::string>{"after request", "In-zero.OnDestroy"}));
    EXPECT_TRUE(engine.FindByPath("/In-one"));
    EXPECT_FALSE(engine.FindByPath("/In-zero"));
    EXPECT_EQ(engine.ActiveScene()->buildIndex, 1);

    SceneManager::LoadScene(2);
    SceneManager::LoadScene(0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(loads, (std::vector<std::string>{"zero", "one", "zero"}));
}

TEST_F(SceneLoadRulesTest, SurvivorsStayAcrossLoads) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(keeper->transform());
    Object::DontDestroyOnLoad(keeper);
    Object::DontDestroyOnLoad(child);  // only roots survive on their own: a warning, no effect
    SceneManager::LoadScene(1);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.FindByPath("/Keeper"), keeper);
    EXPECT_EQ(engine.FindByPath("/Keeper/Child"), child);
    EXPECT_EQ(keeper->scene(), engine.DontDestroyScene());
}

TEST_F(SceneLoadRulesTest, RefusedSceneLeavesTheRunningOneAndLogsTheProblem) {
    engine.SetBuildPath(1, "broken");
    SceneManager::LoadScene(1);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(engine.FindByPath("/In-zero"));
    ASSERT_FALSE(Debug::Entries().empty());
    EXPECT_EQ(Debug::Entries().back().text, "broken:: refused");
    SceneManager::LoadScene(7);
    EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
}

// One build index standing for several files: the chooser picks at every load of the index, a
// choice outside the list takes the first file with an error, and one file set for the index
// (a test's or the command line's scene map) replaces the list.
TEST_F(SceneLoadRulesTest, VariantsOfABuildIndexFollowTheChooser) {
    const SceneVariants::Chooser saved = SceneVariants::chooser();
    int choice = 1;
    SceneVariants::chooser() = [&](int index) { return index == 2 ? choice : 0; };
    engine.SetBuildVariants(2, {"two-a", "two-b", "two-c"});
    struct Step {
        int choice;
        const char* loaded;
        bool error;
    };
    for (const Step& step :
         {Step{1, "two-b", false}, Step{2, "two-c", false}, Step{3, "two-a", true}, Step{-1, "two-a", true}}) {
        choice = step.choice;
        const std::size_t logged = Debug::Entries().size();
        SceneManager::LoadScene(2);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(loads.back(), step.loaded) << "choice " << step.choice;
        EXPECT_EQ(engine.ActiveScene()->buildIndex, 2);
        EXPECT_EQ(Debug::Entries().size() > logged, step.error) << "choice " << step.choice;
    }
    SceneManager::LoadScene("two-c");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.ActiveScene()->buildIndex, 2);
    engine.SetBuildPath(2, "two-mapped");
    choice = 1;
    SceneManager::LoadScene(2);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(loads.back(), "two-mapped");
    SceneVariants::chooser() = saved;
}

}  // namespace uf
