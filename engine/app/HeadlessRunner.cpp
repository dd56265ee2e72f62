/*
 * Runs the game for a counted number of frames with no window, or checks data files without
 * running it. A run first settles its options, script and log, then builds the engine, opens the
 * saves, hooks up scripted input and loads the first scene; only then does the frame loop start.
 * Sound, screenshot and state dump are finished after the loop, while the engine still exists. The
 * frame number and frame start time are shared between the loop and the input callback.
 */
#include "engine/app/HeadlessRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/DesktopOptions.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Replay.h"
#include "engine/app/RunLog.h"
#include "engine/app/RunSupport.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/OffscreenScreenshot.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"

namespace uf {

int RunHeadless(const LaunchOptions& given, const DesktopOptions& display) {
    // Replay::Adopt is handed this copy, so the caller's options stay as given.
    LaunchOptions o = given;
    if (auto errors = LoadProjectSettings(o); !errors.empty()) return Refuse(JoinLines(errors));
    std::unique_ptr<ScriptedInputSource> script;
    Replay replay;
    const ScriptRecording* recording = nullptr;
    if (o.input) {
        InputScript parsed = InputScript::Load(*o.input);
        if (!parsed.ok()) return Refuse(JoinLines(parsed.errors()));
        if (const std::string problem = Replay::Adopt(parsed, o); !problem.empty()) return Refuse(problem);
        if (parsed.recording())
            if (const std::string problem = replay.PrepareSave(parsed, o.prefs); !problem.empty())
                return Refuse(problem);
        script = std::make_unique<ScriptedInputSource>(std::move(parsed));
        // Taken from the source that now owns the script: a pointer got from parsed before the
        // move could be left pointing at nothing useful.
        recording = script->script().recording();
    }
    RunLog log;
    if (!log.Open(o.log, false)) return Refuse("--log: cannot write \"" + *o.log + "\"");
    const KeepNoLogEntries keepNone;

    ApplyLaunchSettings(o, true);
    Engine engine(Engine::Options{o.seed, ProjectSettings::Current().fixedDeltaTime});
    ConfigureScenes(engine, o);
    ApplyInputSettings(o, true);
    if (recording) Replay::ApplyInput(*recording, Input::State());
    // A recording's own save path comes first, then --prefs, then the default, so a replay does
    // not open the file named by --prefs here.
    PlayerPrefs::Open(recording ? replay.savePath()
                      : o.prefs ? std::filesystem::path(*o.prefs)
                                : PrefsStore::DefaultPrefsPath());

    AudioSystem* audio = AudioSystem::Find();
    // PlayerPrefs is open from here on, so an early return has to close it first.
    if (o.audioOut && (!audio || !audio->UseWavOutput(*o.audioOut))) {
        PlayerPrefs::Close(false);
        return Refuse("--audio-out: " + (audio ? audio->OutputError() : std::string("no audio system")));
    }
    ScriptRunner actions(engine, [&engine](const std::string& file) {
        if (!WriteStateDump(engine, file)) Debug::LogError("dump: cannot write \"" + file + "\"");
    });
    actions.pointer = [](const std::string& verb, GameObject* widget) {
        if (UiSystem* ui = UiSystem::Find()) ui->ScriptPointer(verb, widget);
    };
    // The input callback captures both by reference, so the loop below must advance these
    // variables and not counters of its own.
    std::int64_t frame = 0;
    double frameStart = 0;
    if (script) engine.onInput = [&] { script->Apply(static_cast<int>(frame), frameStart, Input::State(), actions); };

    // A recording with a positive screenWidth is left alone; otherwise the display options give
    // the size. It is set before LoadNow so that the scene loads with it in place.
    if (!recording || recording->screenWidth <= 0) Input::State().SetScreenSize(display.width, display.height);
    const std::vector<std::string> errors = engine.LoadNow(o.start);
    if (!errors.empty()) {
        PlayerPrefs::Close(false);
        return Refuse(JoinLines(errors));
    }
    const std::int64_t frames = o.FrameCount();
    // A recording's frames last as long as they did; the real time is their sum, as it was.
    const std::vector<double>* lengths = recording ? &script->script().frameLengths() : nullptr;
    // The quit request is tested before each frame, so one made while the scene loads means no
    // frame runs. With --frames 0 the scene is still loaded and the outputs below are still
    // written.
    for (frame = 0; frame < frames && !engine.QuitRequested(); ++frame) {
        const double dt = lengths ? (*lengths)[static_cast<std::size_t>(frame)] : o.dt;
        // Multiplying instead of adding keeps rounding errors from piling up: frame 90 at 1/60
        // starts at 1.5 s. Recorded lengths differ, so they are summed after each frame: 0.02 and
        // 0.03 make the third frame start at 0.05.
        if (!lengths) frameStart = static_cast<double>(frame) * o.dt;
        engine.Frame(dt);
        if (lengths) frameStart += dt;
    }
    int code = 0;
    // audio cannot be null here, as a run with --audio-out and no audio system was refused above.
    // A failed output sets the code but does not stop the ones after it.
    if (o.audioOut && !audio->CloseOutput())
        code = Refuse("--audio-out: the sound file was not written completely: " + audio->OutputError());
    if (display.screenshot) {
        std::string shotError;
        if (!RenderOffscreenScreenshot(engine, display.width, display.height, *display.screenshot, shotError))
            code = Refuse("--screenshot: " + shotError);
    }
    if (o.dump && !WriteStateDump(engine, *o.dump)) code = Refuse("--dump: cannot write \"" + *o.dump + "\"");
    return CloseSaves(!o.noExitFlush, code);
}

// Problems go to standard output and the success line to standard error, so standard output stays
// empty when there is nothing to report.
int RunCheck(const LaunchOptions& o) {
    if (auto errors = LoadProjectSettings(o); !errors.empty()) {
        std::cout << JoinLines(errors) << "\n";
        return 1;
    }
    Engine engine;
    std::size_t count = 0;
    for (const std::string& file : o.checkFiles) {
        // The project file sits among the scenes (scenes/*.json); it is checked as what it is.
        ProjectSettings scratch;
        // Just the last part of the path is compared, so a project.json in any directory goes to
        // LoadProjectFile, with a fresh scratch for each file.
        const std::vector<std::string> problems = std::filesystem::path(file).filename() == "project.json"
                                                      ? LoadProjectFile(file, scratch)
                                                      : SceneLoader::Check(engine, file);
        for (const std::string& e : problems) {
            std::cout << e << "\n";
            ++count;
        }
    }
    if (count > 0) return 1;
    std::cerr << o.checkFiles.size() << " file(s) checked: no problems\n";
    return 0;
}

}  // namespace uf
