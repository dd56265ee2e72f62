#include "engine/app/DesktopRunner.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/DesktopOptions.h"
#include "engine/app/DesktopWindow.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/PerformanceOverlay.h"
#include "engine/app/ProblemReports.h"
#include "engine/app/Replay.h"
#include "engine/app/RunLog.h"
#include "engine/app/RunSupport.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace uf {

namespace {

// One run of the game in its window, from start-up to the last frame.
class DesktopSession {
public:
    DesktopSession(const LaunchOptions& launch, const DesktopOptions& desktop) : launch_(launch), desktop_(desktop) {}
    int Run();
    // The steps of Run(), for the browser, where the page drives the frames.
    bool Start();  // false when the game cannot start; then Finish() gives the exit code
    bool Step();   // one frame; true after the last one
    int Finish();
    Engine* engine() const { return engine_.get(); }
#ifdef __EMSCRIPTEN__
    glm::vec2 CssPixelsPerPixel() const;  // the page's pixels per drawn pixel
#endif

private:
    std::string Prepare();  // the reason it cannot start, or empty
    void StartRecording();
    void MakeProblemReport();
    void PollEvents();
    bool LastFrame(std::int64_t frame, double realTime) const;
    std::string SaveScreenshot() const;

    LaunchOptions launch_;  // a replay adopts the recording's start
    const DesktopOptions& desktop_;
    Replay replay_;
    const ScriptRecording* replaying_ = nullptr;
    InputRecorder recorder_;  // every window run is recorded, in memory at least
    ScriptRecording recordingStart_;
    PerformanceOverlay overlay_;
    std::string logTail_;  // the log so far, for a problem report
    int logSink_ = 0;
    RunLog log_;
    std::unique_ptr<ScriptedInputSource> script_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> actions_;
    SdlInputSource input_;
    GamepadInput pad_;
    bool cursorCaptured_ = false;
    std::int64_t frame_ = 0;
    double realTime_ = 0;
    int code_ = 0;
    double frequency_ = 1, period_ = 1.0 / 60, dt_ = 1.0 / 60;
    Uint64 last_ = 0;
};

std::string DesktopSession::Prepare() {
    if (auto errors = LoadProjectSettings(launch_); !errors.empty()) return JoinLines(errors);
    if (desktop_.replay) launch_.input = desktop_.replay;
    if (launch_.input) {
        InputScript parsed = InputScript::Load(*launch_.input);
        if (!parsed.ok()) return JoinLines(parsed.errors());
        if (const std::string problem = Replay::Adopt(parsed, launch_); !problem.empty()) return problem;
        if (parsed.recording())
            if (const std::string problem = replay_.PrepareSave(parsed, launch_.prefs); !problem.empty())
                return problem;
        script_ = std::make_unique<ScriptedInputSource>(std::move(parsed));
        replaying_ = script_->script().recording();
    }
    if (!replaying_)
        if (std::string why; !recorder_.Open(desktop_.record.value_or(""), why)) return "--record: " + why;
    if (!log_.Open(launch_.log, true)) return "--log: cannot write \"" + *launch_.log + "\"";
    std::string error;
    window_ = DesktopWindow::Open(desktop_, error);
    if (!window_) return error;
    ApplyLaunchSettings(launch_, false);
    engine_ = std::make_unique<Engine>(Engine::Options{launch_.seed, ProjectSettings::Current().fixedDeltaTime});
    // What the machine lacks is said on the terminal: the game's log is the game's own story,
    // the same when the run is replayed without any device.
    // --audio-out records the window's mix instead of playing it (to listen to a run later).
    if (AudioSystem* audio = AudioSystem::Find(); audio && launch_.audioOut) {
        if (!audio->UseWavOutput(*launch_.audioOut)) return "--audio-out: " + audio->OutputError();
    } else if (audio && !audio->UseDeviceOutput()) {
        std::cerr << "undeadfront: no sound: " << audio->OutputError() << "\n";
    }
    std::unique_ptr<GlesRenderer> renderer = GlesRenderer::Create(error);
    if (!renderer) return error;
    engine_->System<RenderSystem>()->SetRenderer(std::move(renderer));
    ConfigureScenes(*engine_, launch_);
    ApplyInputSettings(launch_, false);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::cerr << "undeadfront: no game controllers: " << SDL_GetError() << "\n";
    input_.SetSizes(window_->WindowSize(), window_->DrawableSize(), Input::State());
    if (replaying_) Replay::ApplyInput(*replaying_, Input::State());
    else StartRecording();
    logSink_ = Debug::AddSink([this](const LogEntry& entry) {
        // A report keeps the last megabytes of the log.
        if (logTail_.size() > (8u << 20)) logTail_.erase(0, logTail_.size() / 2);
        logTail_ += Debug::Format(entry) + "\n";
    });
    ProblemReports::SetAvailable(!replaying_);
    actions_ = std::make_unique<ScriptRunner>(*engine_, [this](const std::string& file) {
        if (!WriteStateDump(*engine_, file)) Debug::LogError("dump: cannot write \"" + file + "\"");
    });
    actions_->pointer = [](const std::string& verb, GameObject* widget) {
        if (UiSystem* ui = UiSystem::Find()) ui->ScriptPointer(verb, widget);
    };
    engine_->onInput = [this] { PollEvents(); };
    return "";
}

void DesktopSession::StartRecording() {
    const InputState& state = Input::State();
    recordingStart_.seed = launch_.seed;
    recordingStart_.start = launch_.start;
    recordingStart_.scene = launch_.scene.value_or("");
    recordingStart_.screenWidth = state.screenWidth();
    recordingStart_.screenHeight = state.screenHeight();
    recordingStart_.devKeys = state.devKeys();
    recordingStart_.touchForced = launch_.touch;
    recordingStart_.device = state.lastDevice();
    Input::State().SetObserver([this](const ScriptAction& change) { recorder_.Record(change); });
    // A scripted run's taps, calls and moves are part of the run too (its dumps and quit are not).
    if (script_)
        script_->onApplied = [this](const ScriptAction& action) {
            if (!std::holds_alternative<ScriptDump>(action) && !std::holds_alternative<ScriptQuit>(action))
                recorder_.Record(action);
        };
}

void DesktopSession::MakeProblemReport() {
    const std::filesystem::path save =
        PlayerPrefs::Store().Path().empty() ? PrefsStore::DefaultPrefsPath() : PlayerPrefs::Store().Path();
    std::string why;
    const std::filesystem::path report =
        ProblemReports::Save(save.parent_path() / "reports", recorder_.text(), logTail_, window_->ReadFrame(), why);
    // Said on the screen and the terminal, not in the game's log: a replay of the run makes none.
    const std::string outcome = report.empty() ? "No report: " + why : "Report saved in " + report.string();
    std::cerr << "undeadfront: " << outcome << "\n";
    ProblemReports::SetOutcome(outcome);
}

void DesktopSession::PollEvents() {
    InputState& state = Input::State();
    // The game asked for the cursor last frame; the window follows before reading the mouse.
    if (state.cursorLocked() != cursorCaptured_) {
        cursorCaptured_ = state.cursorLocked();
        SDL_SetRelativeMouseMode(cursorCaptured_ ? SDL_TRUE : SDL_FALSE);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine_->RequestQuit();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
            window_->ToggleFullscreen();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F8 && !e.key.repeat)
            ProblemReports::Request();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat)
            overlay_.Show(*engine_, !overlay_.on());
        // A replay plays the recorded input alone, on the recorded screen.
        if (replaying_) continue;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            input_.SetSizes(window_->WindowSize(), window_->DrawableSize(), state);
        input_.Handle(e, state);
        pad_.Handle(e, state);
    }
    if (!replaying_) pad_.WriteAxes(state);
    if (script_) script_->Apply(static_cast<int>(frame_), realTime_, state, *actions_);
}

bool DesktopSession::LastFrame(std::int64_t frame, double realTime) const {
    if (engine_->QuitRequested()) return true;
    if (launch_.frames) return frame + 1 >= *launch_.frames;
    if (launch_.seconds) return realTime >= *launch_.seconds;
    return desktop_.screenshot && frame + 1 >= launch_.FrameCount();
}

std::string DesktopSession::SaveScreenshot() const {
    std::string error;
    if (!PngFile::Write(*desktop_.screenshot, window_->ReadFrame(), error)) return "--screenshot: " + error;
    return "";
}

bool DesktopSession::Start() {
    if (const std::string problem = Prepare(); !problem.empty()) {
        code_ = Refuse(problem);
        return false;
    }
    PlayerPrefs::Open(replaying_      ? replay_.savePath()
                      : launch_.prefs ? std::filesystem::path(*launch_.prefs)
                                      : PrefsStore::DefaultPrefsPath());
    if (!replaying_) recorder_.Start(recordingStart_, PlayerPrefs::Store().ToJson().dump());
    if (const auto errors = engine_->LoadNow(launch_.start); !errors.empty()) {
        PlayerPrefs::Close(false);
        code_ = Refuse(JoinLines(errors));
        return false;
    }
    // The settings' switch shows the overlay from the start; F3 shows and hides it for the run.
    if (PlayerPrefs::GetInt(PerformanceOverlay::kSettingKey, 0) == 1) overlay_.Show(*engine_, true);
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    period_ = 1.0 / window_->RefreshRate();
    dt_ = period_;
    last_ = SDL_GetPerformanceCounter();
    return launch_.frames.value_or(1) > 0;
}

bool DesktopSession::Step() {
    if (replaying_) dt_ = script_->script().frameLengths()[static_cast<std::size_t>(frame_)];
    else recorder_.BeginFrame(frame_, dt_);
    engine_->Frame(dt_);
    overlay_.AfterFrame(*engine_, dt_);
    if (ProblemReports::TakeRequest()) MakeProblemReport();  // the picture is this frame's, not yet shown
    const bool lastFrame = LastFrame(frame_, realTime_ + dt_);
    if (lastFrame && desktop_.screenshot)
        if (const std::string problem = SaveScreenshot(); !problem.empty()) code_ = Refuse(problem);
    window_->Present();
    realTime_ += dt_;
    ++frame_;
    if (lastFrame) return true;
    Uint64 now = SDL_GetPerformanceCounter();
#ifndef __EMSCRIPTEN__
    if (!window_->vsync() && static_cast<double>(now - last_) / frequency_ < period_) {
        // No vsync from the driver: wait out the rest of a refresh rather than spin.
        SDL_Delay(static_cast<Uint32>((period_ - static_cast<double>(now - last_) / frequency_) * 1000.0));
        now = SDL_GetPerformanceCounter();
    }
#endif
    dt_ = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return false;
}

int DesktopSession::Finish() {
    Input::State().SetObserver(nullptr);
    ProblemReports::SetAvailable(false);
    if (engine_ && overlay_.on()) overlay_.Show(*engine_, false);
    if (logSink_) Debug::RemoveSink(logSink_);
    logSink_ = 0;
    if (!engine_ || !PlayerPrefs::IsOpen()) return code_;
    recorder_.End();
    if (AudioSystem* audio = AudioSystem::Find(); audio && launch_.audioOut && !audio->CloseOutput())
        code_ = Refuse("--audio-out: the sound file was not written completely: " + audio->OutputError());
    if (launch_.dump && !WriteStateDump(*engine_, *launch_.dump))
        code_ = Refuse("--dump: cannot write \"" + *launch_.dump + "\"");
    code_ = CloseSaves(!launch_.noExitFlush, code_);
    return code_;
}

int DesktopSession::Run() {
    const KeepNoLogEntries keepNone;
    if (Start())
        while (!Step()) {}
    return Finish();
}

#ifdef __EMSCRIPTEN__
DesktopSession* pageSession = nullptr;

// The page calls one frame per animation frame; the session lives as long as the page.
void StepInPage(void* session) {
    auto* s = static_cast<DesktopSession*>(session);
    if (!s->Step()) return;
    s->Finish();
    emscripten_cancel_main_loop();
}

glm::vec2 DesktopSession::CssPixelsPerPixel() const {
    const glm::vec2 drawable = window_->DrawableSize(), css = window_->WindowSize();
    return drawable.x > 0 && drawable.y > 0 ? css / drawable : glm::vec2(1.0f);
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// What the page (its developer console and the browser test) may ask the running game.
extern "C" {

// Writes a state dump of the running game into the page's file system; 1 when written.
EMSCRIPTEN_KEEPALIVE int uf_page_dump(const char* file) {
    return pageSession && pageSession->engine() && WriteStateDump(*pageSession->engine(), file) ? 1 : 0;
}

// Makes the progress durable: the page calls it when it is hidden or closed, since a page has no
// end of run at which the store would be flushed.
EMSCRIPTEN_KEEPALIVE void uf_page_flush() {
    if (PlayerPrefs::IsOpen()) PlayerPrefs::Save();
}

// The centre of a widget in the page's CSS pixels from the canvas's top left, as "x y"; empty
// when the widget is missing or has no place on the screen.
EMSCRIPTEN_KEEPALIVE const char* uf_page_widget_centre(const char* path) {
    static std::string answer;
    answer.clear();
    GameObject* widget = pageSession && pageSession->engine() ? pageSession->engine()->FindByPath(path) : nullptr;
    const RectTransform* rect = widget ? widget->GetComponent<RectTransform>() : nullptr;
    const std::optional<UiRect> screen = rect ? rect->ScreenRect() : std::nullopt;
    if (!screen) return answer.c_str();
    const glm::vec2 scale = pageSession->CssPixelsPerPixel();
    const float height = static_cast<float>(Input::screenHeight());
    answer =
        std::to_string(screen->center().x * scale.x) + " " + std::to_string((height - screen->center().y) * scale.y);
    return answer.c_str();
}

}  // extern "C"
#endif

int RunDesktop(const LaunchOptions& launch, const DesktopOptions& desktop) {
#ifdef __EMSCRIPTEN__
    // Nothing returns to main in a page: the session and its options outlive this call.
    static const LaunchOptions pageLaunch = launch;
    static const DesktopOptions pageDesktop = desktop;
    static const KeepNoLogEntries keepNone;
    auto* session = new DesktopSession(pageLaunch, pageDesktop);
    if (!session->Start()) return session->Finish();
    pageSession = session;
    emscripten_set_main_loop_arg(StepInPage, session, 0, 1);
    return 0;
#else
    return DesktopSession(launch, desktop).Run();
#endif
}

}  // namespace uf
