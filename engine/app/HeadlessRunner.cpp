#include "engine/app/HeadlessRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/LaunchOptions.h"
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
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"

namespace uf {

namespace {

int Refuse(const std::string& message) {
    std::cerr << "undeadfront: " << message << "\n";
    return 2;
}

bool LoadProject(const LaunchOptions& o, std::string& problem) {
    const std::string file = o.project ? *o.project : DefaultProjectFile();
    const std::vector<std::string> errors = LoadProjectFile(file, ProjectSettings::Current());
    for (std::size_t i = 0; i < errors.size(); ++i) problem += (i ? "\n" : "") + errors[i];
    return errors.empty();
}

// The log file of --log: every entry as it is written, so a crash still leaves the lines.
class LogFile {
public:
    bool Open(const std::string& target) {
        if (target == "-") out_ = &std::cout;
        else {
            file_.open(target, std::ios::binary | std::ios::trunc);
            if (!file_) return false;
            out_ = &file_;
        }
        sink_ = Debug::AddSink([this](const LogEntry& e) { *out_ << Debug::Format(e) << '\n'; });
        return true;
    }
    ~LogFile() {
        if (sink_) Debug::RemoveSink(sink_);
        if (out_) out_->flush();
    }

private:
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    int sink_ = 0;
};

bool WriteDump(const Engine& engine, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    nlohmann::json prefs = PlayerPrefs::Store().ToJson();
    prefs.erase("format");  // the dump shows the values, not the file's header
    out << MakeStateDump(engine, prefs).dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int RunHeadless(const LaunchOptions& o) {
    std::string problem;
    if (!LoadProject(o, problem)) return Refuse(problem);
    std::unique_ptr<ScriptedInputSource> script;
    if (o.input) {
        InputScript parsed = InputScript::Load(*o.input);
        if (!parsed.ok()) {
            std::string all;
            for (std::size_t i = 0; i < parsed.errors().size(); ++i) all += (i ? "\n" : "") + parsed.errors()[i];
            return Refuse(all);
        }
        script = std::make_unique<ScriptedInputSource>(std::move(parsed));
    }
    LogFile log;
    if (o.log && !log.Open(*o.log)) return Refuse("--log: cannot write \"" + *o.log + "\"");
    Debug::SetKeepEntries(false);

    LaunchSettings::Clear();
    if (o.adFill) LaunchSettings::SetNumber("ad-fill", *o.adFill);
    Engine engine(Engine::Options{o.seed, ProjectSettings::Current().fixedDeltaTime});
    SceneLoader::Install(engine);
    engine.SetBuildTable(ProjectSettings::Current().scenes);
    for (const auto& [index, file] : o.sceneMap) engine.SetBuildPath(index, file);
    if (o.scene) engine.SetBuildPath(o.start, *o.scene);
    PlayerPrefs::Open(o.prefs ? std::filesystem::path(*o.prefs) : PrefsStore::DefaultPrefsPath());

    AudioSystem* audio = AudioSystem::Find();
    if (o.audioOut && (!audio || !audio->UseWavOutput(*o.audioOut))) {
        PlayerPrefs::Close(false);
        return Refuse("--audio-out: " + (audio ? audio->OutputError() : std::string("no audio system")));
    }
    ScriptRunner actions(engine, [&engine](const std::string& file) {
        if (!WriteDump(engine, file)) Debug::LogError("dump: cannot write \"" + file + "\"");
    });
    actions.pointer = [](const std::string& verb, GameObject* widget) {
        if (UiSystem* ui = UiSystem::Get()) ui->ScriptPointer(verb, widget);
    };
    std::int64_t frame = 0;
    double frameStart = 0;
    if (script)
        engine.onInput = [&] { script->Apply(static_cast<int>(frame), frameStart, Input::State(), actions); };

    const std::vector<std::string> errors = engine.LoadNow(o.start);
    if (!errors.empty()) {
        std::string all;
        for (std::size_t i = 0; i < errors.size(); ++i) all += (i ? "\n" : "") + errors[i];
        PlayerPrefs::Close(false);
        return Refuse(all);
    }
    const std::int64_t frames = o.FrameCount();
    for (frame = 0; frame < frames && !engine.QuitRequested(); ++frame) {
        frameStart = static_cast<double>(frame) * o.dt;
        engine.Frame(o.dt);
    }
    int code = 0;
    if (o.audioOut && !audio->CloseOutput())
        code = Refuse("--audio-out: the sound file was not written completely: " + audio->OutputError());
    if (o.dump && !WriteDump(engine, *o.dump)) code = Refuse("--dump: cannot write \"" + *o.dump + "\"");
    PlayerPrefs::Close(!o.noExitFlush);
    Debug::SetKeepEntries(true);
    return code;
}

int RunCheck(const LaunchOptions& o) {
    std::string problem;
    if (!LoadProject(o, problem)) {
        std::cout << problem << "\n";
        return 1;
    }
    Engine engine;
    std::size_t count = 0;
    for (const std::string& file : o.checkFiles)
        for (const std::string& e : SceneLoader::Check(engine, file)) {
            std::cout << e << "\n";
            ++count;
        }
    if (count > 0) return 1;
    std::cerr << o.checkFiles.size() << " file(s) checked: no problems\n";
    return 0;
}

}  // namespace uf
