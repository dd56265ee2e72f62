/*
 * Sets up a game run for each test and undoes its effects afterwards. SetUp loads the project
 * settings, resets the values that live outside the engine, and connects scene loading; a test
 * then loads a scene, advances time in frames of 1/60 second, and reads objects, labels and the
 * log by path or text. Preferences stay in memory until OpenPrefsFile ties them to a temporary
 * file, which TearDown removes. Settings, preferences and type statics are shared by the process,
 * so they are reset or restored here rather than left to the engine's destruction.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/MainMenuAudioManager.h"
#include "game/level/GameControllerScript.h"
#include "game/level/OTween.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/player/MoveBetweenPointsHelperScript.h"
#include "kits/adservice/AdService.h"

namespace uf {

// A fresh run of the game for every test: the project's tags and layers, the class-wide values
// as at process start, an empty store in memory, and scenes from tests/scenes by build index.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must be taken before the project file is loaded, because loading writes into
        // the shared settings. TearDown puts it back.
        settings_ = ProjectSettings::Current();
        const auto problems =
            LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
        ASSERT_TRUE(problems.empty()) << problems.front();
        ResetProcess();
        SceneLoader::Install(engine);
    }
    void TearDown() override {
        // The store is closed before its file is deleted, and the values in memory are dropped
        // after that.
        if (PlayerPrefs::IsOpen()) PlayerPrefs::Close(false);
        // The name is empty unless OpenPrefsFile ran, so tests without a save file delete nothing.
        if (!prefsFile_.empty()) {
            std::filesystem::remove(prefsFile_);
            std::filesystem::remove(prefsFile_.string() + ".bak");
        }
        PlayerPrefs::DeleteAll();
        ProjectSettings::Current() = settings_;
        AdService::ClearFillOverride();
    }

    // What a new process starts with.
    static void ResetProcess() {
        // A test can also call this midway to act out a restart. The save file stays on disk,
        // because the store is closed before its values are deleted; the engine and its scene are
        // not touched.
        TypeRegistry::Instance().ResetStatics();
        Time::SetTimeScale(1.0f);
        AdService::ClearFillOverride();
        if (PlayerPrefs::IsOpen()) PlayerPrefs::Close(false);
        PlayerPrefs::DeleteAll();
    }

    static std::string ScenePath(const std::string& relative) {
        return std::string(UF_SOURCE_DIR) + "/tests/scenes/" + relative;
    }
    // Makes `relative` build index `index` and loads it now.
    void LoadScene(const std::string& relative, int index) {
        // LoadNow finds the scene by its index, so the path has to be registered first.
        engine.SetBuildPath(index, ScenePath(relative));
        const auto problems = engine.LoadNow(index);
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // Registers the scene without loading it, for an index that is to be loaded by other means.
    void MapScene(int index, const std::string& relative) { engine.SetBuildPath(index, ScenePath(relative)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Rounds to the nearest frame, so a product just under a whole number does not lose one: 0.5 s
    // is 30 frames and 0.99 s, at 59.4, is 59.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    static int CountLog(const std::string& text) {
        const auto& entries = Debug::Entries();
        // Counts entries whose whole text matches, whatever their level.
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; }));
    }
    static std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (const auto& e : Debug::Entries()) out.push_back(e.text);
        return out;
    }
    template <class T>
    static T* Find(const std::string& path) {
        GameObject* go = Engine::Current().FindByPath(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static GameObject* Object(const std::string& path) { return Engine::Current().FindByPath(path); }
    static std::string TextOf(const std::string& path) {
        const Text* label = Find<Text>(path);
        // A missing label gives a text naming its path, so the comparison fails with a readable
        // message instead of dereferencing null.
        return label ? label->text : "<no label at " + path + ">";
    }

    // Keeps the store in a save file from now on, starting from `saved` (a save file's text).
    void OpenPrefsFile(const std::string& saved = "") {
        // The process id and the test name keep runs going on at the same time out of each other's
        // files.
        prefsFile_ = std::filesystem::temp_directory_path() /
                     ("uf-game-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // Removes what an earlier run may have left, so an empty `saved` really starts without a
        // file.
        std::filesystem::remove(prefsFile_);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Open is called.
        if (!saved.empty()) std::ofstream(prefsFile_) << saved;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Open(prefsFile_);
    }
    // What the save file holds: the durable values.
    nlohmann::json Saved() const {
        nlohmann::json saved;
        std::ifstream in(prefsFile_);
        // Without a file the result is a null JSON value; text that is not valid JSON makes the
        // read throw.
        if (in) in >> saved;
        return saved;
    }

    Engine engine;

private:
    std::filesystem::path prefsFile_;
    ProjectSettings settings_;
};

}  // namespace uf
