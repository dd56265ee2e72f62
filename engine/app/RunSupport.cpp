/*
 * Steps shared by the ways of running the game, from reading the project file to the exit code.
 * The settings functions copy launch options into process-wide state, and ConfigureScenes reads
 * the current project settings, so LoadProjectSettings has to run before it. At the end,
 * CloseSaves shuts the store, which WriteStateDump still reads.
 */
#include "engine/app/RunSupport.h"

#include <fstream>
#include <iostream>

#include "engine/app/LaunchOptions.h"
#include "engine/app/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

int Refuse(const std::string& message) {
    std::cerr << "undeadfront: " << message << "\n";
    return 2;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string all;
    // The break goes before every line but the first: "a" and "b" give "a\nb", and an empty list
    // gives an empty string.
    for (std::size_t i = 0; i < lines.size(); ++i) all += (i ? "\n" : "") + lines[i];
    return all;
}

std::vector<std::string> LoadProjectSettings(const LaunchOptions& options) {
    return LoadProjectFile(options.project ? *options.project : DefaultProjectFile(), ProjectSettings::Current());
}

void ApplyLaunchSettings(const LaunchOptions& options, bool headless) {
    UrlOpener::SetHeadless(headless);  // a headless run logs addresses instead of opening them
    // Starts from nothing, so a value from an earlier run in the same process cannot linger.
    LaunchSettings::Clear();
    if (options.adFill) LaunchSettings::SetNumber("ad-fill", *options.adFill);
    if (options.autoplay) {
        LaunchSettings::SetNumber("autoplay", 1);
        // The start, level count and skill are passed on only together with autoplay; the report
        // name below goes through regardless.
        LaunchSettings::SetNumber("autoplay-start", options.start);
        if (options.autoplayLevels)
            LaunchSettings::SetNumber("autoplay-levels", static_cast<double>(*options.autoplayLevels));
        if (options.autoplaySkill) LaunchSettings::SetNumber("autoplay-skill", *options.autoplaySkill);
    }
    if (options.autoplayReport) LaunchSettings::SetText("autoplay-report", *options.autoplayReport);
}

void ApplyInputSettings(const LaunchOptions& options, bool headless) {
    InputState& state = Input::State();
    // Headless runs get the developer keys without asking for them.
    state.SetDevKeys(headless || options.dev);
    state.SetTouchForced(options.touch);
    // A window starts with the keyboard and mouse; a headless run plays as the phone does.
    state.NoteDevice(headless || options.touch ? InputDevice::Touch : InputDevice::KeyboardMouse);
}

void ConfigureScenes(Engine& engine, const LaunchOptions& options) {
    SceneLoader::Install(engine);
    const ProjectSettings& project = ProjectSettings::Current();
    engine.SetBuildTable(project.scenes);
    for (std::size_t i = 0; i < project.sceneVariants.size(); ++i)
        if (!project.sceneVariants[i].empty()) engine.SetBuildVariants(static_cast<int>(i), project.sceneVariants[i]);
    // Overrides follow the project's own table, and the single scene option follows the map, so it
    // has the last word on the start index.
    for (const auto& [index, file] : options.sceneMap) engine.SetBuildPath(index, file);
    if (options.scene) engine.SetBuildPath(options.start, *options.scene);
}

bool WriteStateDump(const Engine& engine, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    nlohmann::json prefs = PlayerPrefs::Store().ToJson();
    prefs.erase("format");  // the dump shows the values, not the file's header
    out << MakeStateDump(engine, prefs).dump(2) << '\n';
    // The stream's state after writing also catches failures that opening did not show.
    return static_cast<bool>(out);
}

int CloseSaves(bool flush, int code) {
    PlayerPrefs::Close(flush);
    // Asked after Close, since the flush may itself be a save. A nonzero code is kept, so the
    // first failure is the one reported.
    if (code == 0 && PlayerPrefs::AllSavesFailed())
        return Refuse("the player's progress could not be saved (see above)");
    return code;
}

// The destructor switches keeping on without restoring an earlier setting, so these objects do not
// nest.
KeepNoLogEntries::KeepNoLogEntries() { Debug::SetKeepEntries(false); }
KeepNoLogEntries::~KeepNoLogEntries() { Debug::SetKeepEntries(true); }

}  // namespace uf
