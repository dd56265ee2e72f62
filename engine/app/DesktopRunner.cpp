#include "engine/app/DesktopRunner.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/RunLog.h"
#include "engine/app/DesktopOptions.h"
#include "engine/app/DesktopWindow.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/RunSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/Input.h"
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
#include "engine/ui/UiSystem.h"

namespace uf {

namespace {

// One run of the game in its window, from start-up to the last frame.
class DesktopSession {
public:
    DesktopSession(const LaunchOptions& launch, const DesktopOptions& desktop) : launch_(launch), desktop_(desktop) {}
    int Run();

private:
    std::string Prepare();  // the reason it cannot start, or empty
    void PollEvents();
    bool LastFrame(std::int64_t frame, double realTime) const;
    std::string SaveScreenshot() const;

    const LaunchOptions& launch_;
    const DesktopOptions& desktop_;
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
};

std::string DesktopSession::Prepare() {
    if (auto errors = LoadProjectSettings(launch_); !errors.empty()) return JoinLines(errors);
    if (launch_.input) {
        InputScript parsed = InputScript::Load(*launch_.input);
        if (!parsed.ok()) return JoinLines(parsed.errors());
        script_ = std::make_unique<ScriptedInputSource>(std::move(parsed));
    }
    if (!log_.Open(launch_.log, true)) return "--log: cannot write \"" + *launch_.log + "\"";
    std::string error;
    window_ = DesktopWindow::Open(desktop_, error);
    if (!window_) return error;
    ApplyLaunchSettings(launch_, false);
    engine_ = std::make_unique<Engine>(Engine::Options{launch_.seed, ProjectSettings::Current().fixedDeltaTime});
    if (AudioSystem* audio = AudioSystem::Find(); audio && !audio->UseDeviceOutput())
        Debug::LogWarning("No sound: " + audio->OutputError());
    std::unique_ptr<GlesRenderer> renderer = GlesRenderer::Create(error);
    if (!renderer) return error;
    engine_->System<RenderSystem>()->SetRenderer(std::move(renderer));
    ConfigureScenes(*engine_, launch_);
    ApplyInputSettings(launch_, false);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Debug::LogWarning(std::string("No game controllers: ") + SDL_GetError());
    input_.SetSizes(window_->WindowSize(), window_->DrawableSize(), Input::State());
    actions_ = std::make_unique<ScriptRunner>(*engine_, [this](const std::string& file) {
        if (!WriteStateDump(*engine_, file)) Debug::LogError("dump: cannot write \"" + file + "\"");
    });
    actions_->pointer = [](const std::string& verb, GameObject* widget) {
        if (UiSystem* ui = UiSystem::Get()) ui->ScriptPointer(verb, widget);
    };
    engine_->onInput = [this] { PollEvents(); };
    return "";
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
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            input_.SetSizes(window_->WindowSize(), window_->DrawableSize(), state);
        input_.Handle(e, state);
        pad_.Handle(e, state);
    }
    pad_.WriteAxes(state);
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

int DesktopSession::Run() {
    if (const std::string problem = Prepare(); !problem.empty()) return Refuse(problem);
    const KeepNoLogEntries keepNone;
    PlayerPrefs::Open(launch_.prefs ? std::filesystem::path(*launch_.prefs) : PrefsStore::DefaultPrefsPath());
    if (const auto errors = engine_->LoadNow(launch_.start); !errors.empty()) {
        PlayerPrefs::Close(false);
        return Refuse(JoinLines(errors));
    }
    int code = 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / window_->RefreshRate();
    double dt = period;
    Uint64 last = SDL_GetPerformanceCounter();
    for (frame_ = 0; launch_.frames.value_or(1) > 0; ++frame_) {
        engine_->Frame(dt);
        const bool lastFrame = LastFrame(frame_, realTime_ + dt);
        if (lastFrame && desktop_.screenshot)
            if (const std::string problem = SaveScreenshot(); !problem.empty()) code = Refuse(problem);
        window_->Present();
        realTime_ += dt;
        if (lastFrame) break;
        Uint64 now = SDL_GetPerformanceCounter();
        if (!window_->vsync() && static_cast<double>(now - last) / frequency < period) {
            // No vsync from the driver: wait out the rest of a refresh rather than spin.
            SDL_Delay(static_cast<Uint32>((period - static_cast<double>(now - last) / frequency) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
        dt = static_cast<double>(now - last) / frequency;
        last = now;
    }
    if (launch_.dump && !WriteStateDump(*engine_, *launch_.dump)) code = Refuse("--dump: cannot write \"" + *launch_.dump + "\"");
    return CloseSaves(!launch_.noExitFlush, code);
}

}  // namespace

int RunDesktop(const LaunchOptions& launch, const DesktopOptions& desktop) {
    return DesktopSession(launch, desktop).Run();
}

}  // namespace uf
