/*
 * Loads a menu scene from disk, works it with a scripted pointer and checks what the widgets'
 * event lists do, then checks how such lists are dumped to JSON and how faulty ones are reported.
 * The menu fixture loads the scene and runs one frame before its tests start. Taps go in by object
 * path, and their effects show in the widgets' fields and in the log, which gathers over a whole
 * test, so the order of the taps matters.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace uf {

namespace {

// Writes object references as hierarchy paths, so the dumped targets read like "/Canvas".
class PathContext final : public WriteContext {
public:
    std::string PathOf(const Object* object) override { return Engine::PathOf(object); }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

class MenuSceneTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const auto problems = SceneLoader::Load(engine, UF_SOURCE_DIR "/tests/scenes/ui/menu.json", 0);
        // A fatal failure in SetUp keeps the test body from running on a half-loaded scene.
        ASSERT_TRUE(problems.empty()) << Joined(problems);
        Step();
    }
    // A missing object fails the test but still comes back as null, because ASSERT macros cannot
    // be used in a function that returns a value.
    GameObject* At(const std::string& path) {
        GameObject* go = engine.FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    void Tap(const std::string& path) {
        // The tap gets two frames to play out; the volume steps spend one on the press and one on
        // the release.
        ui().ScriptPointer("tap", At(path));
        Step();
        Step();
    }
};

TEST_F(MenuSceneTest, ScriptedTapsWorkTheMenu) {
    EXPECT_EQ(ui().DrawList().size(), 7u);  // background, title, three buttons, the play label, news
    Tap("/Canvas/Main/Play");
    Tap("/Canvas/Main/Quit");  // not interactable
    Tap("/Canvas/Main/Options");
    EXPECT_TRUE(At("/Canvas/OptionsPanel")->activeSelf());
    Tap("/Canvas/Main/Play");  // under the options panel now

    Tap("/Canvas/OptionsPanel/Sound");
    EXPECT_FALSE(At("/Canvas/OptionsPanel/Sound")->GetComponent<Toggle>()->isOn);
    EXPECT_FALSE(At("/Canvas/OptionsPanel/SoundOnIcon")->activeSelf());
    EXPECT_FLOAT_EQ(At("/Canvas/OptionsPanel/Sound/Check")->GetComponent<Image>()->rendererAlpha, 0.0f);

    Slider* volume = At("/Canvas/OptionsPanel/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(RT(At("/Canvas/OptionsPanel/Volume/Fill"))->anchorMax.x, 0.8f);
    // Halfway along the track means 0.5, and both the fill's anchor (0.8 until now) and the bar's
    // fillAmount must follow.
    ui().ScriptPointer("press", volume->gameObject());  // the middle of the track
    Step();
    ui().ScriptPointer("release", volume->gameObject());
    Step();
    EXPECT_FLOAT_EQ(volume->value, 0.5f);
    EXPECT_FLOAT_EQ(At("/Canvas/OptionsPanel/VolumeBar")->GetComponent<Image>()->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(RT(At("/Canvas/OptionsPanel/Volume/Fill"))->anchorMax.x, 0.5f);

    Tap("/Canvas/OptionsPanel/Back");
    Tap("/Canvas/Main/News");
    Tap("/Canvas/Main/Play");  // the popup's canvas is on top and its dim image covers the screen
    Tap("/Overlay/Popup/Close");
    Tap("/Canvas/Main/Play");
    // Play was tapped four times but logs twice: the taps under the options panel and under the
    // popup leave no line, and neither does Quit.
    EXPECT_EQ(Logged(), Lines({"Play pressed", "Options opened", "Sound toggled", "Volume changed", "Options closed",
                               "Popup closed", "Play pressed"}));
    EXPECT_TRUE(Errors().empty()) << Joined(Errors());
}

TEST_F(MenuSceneTest, ValueEventListsDumpWithoutTheStandInArgument) {
    const Toggle* sound = At("/Canvas/OptionsPanel/Sound")->GetComponent<Toggle>();
    PathContext ctx;
    const nlohmann::json dumped = CodecFor<ValueEvents<bool>>().Write(&sound->onValueChanged, ctx);
    EXPECT_EQ(dumped, nlohmann::json::parse(R"([
        {"target": "/Canvas/OptionsPanel/SoundOnIcon", "call": "SetActive"},
        {"target": "/Canvas", "call": "Log", "arg": "Sound toggled"}])"));
}

TEST_F(UiTest, ValueEventListsReportTheirFaultsOnce) {
    // The process id keeps test processes running side by side out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("uf-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bad.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(path) << R"({"format": 1, "objects": [{"id": "t", "name": "T", "components": [
        {"type": "LogWriter"},
        {"type": "Toggle", "onValueChanged": [
            {"target": "@t:LogWriter", "call": "Log"},
            {"target": "@nobody", "call": "SetActive"}]}]}]})";
    const auto problems = SceneLoader::Load(engine, path, 0);
    std::filesystem::remove_all(dir);
    // Component 1 is the Toggle, after LogWriter at 0; the number added next is the entry in its
    // event list.
    const std::string at = path + ":/objects/0/components/1/onValueChanged/";
    EXPECT_THAT(problems, ::testing::UnorderedElementsAre(
                              at + "0/call: operation takes an argument (string) but none is given",
                              at + "1/target: dangling reference \"@nobody\": no object has id \"nobody\""));
}

}  // namespace uf
