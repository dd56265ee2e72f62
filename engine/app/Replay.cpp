/*
 * Turns a recording into the starting conditions of a run. Adopt comes first, checking the
 * recording and overwriting the launch options; PrepareSave then writes the recorded save to a new
 * file whose path savePath gives; ApplyInput sets up the input state. The object must outlive the
 * use of a temporary save, because its destructor deletes the folder.
 */
#include "engine/app/Replay.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/app/LaunchOptions.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

namespace uf {

namespace fs = std::filesystem;

Replay::~Replay() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string Replay::Adopt(const InputScript& script, LaunchOptions& options) {
    const ScriptRecording* r = script.recording();
    if (!r) return "";
    if (!script.recordedPrefs()) return script.fileName() + ": the recording does not hold the save it started from";
    if (script.wholeFrames() == 0) return script.fileName() + ": the recording holds no whole frame";
    options.seed = r->seed;
    options.start = r->start;
    if (!r->scene.empty()) options.scene = r->scene;
    options.seconds.reset();
    // A recording of 600 whole frames plays 600; asking for 200 plays 200, asking for 900 still
    // plays 600.
    options.frames = options.frames ? std::min(*options.frames, script.wholeFrames()) : script.wholeFrames();
    return "";
}

std::string Replay::PrepareSave(const InputScript& script, const std::optional<std::string>& prefsOption) {
    if (prefsOption) {
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling link counts as existing and is
        // not written through.
        if (fs::exists(fs::symlink_status(*prefsOption, ec)))
            return "--prefs: \"" + *prefsOption +
                   "\" exists; a replay starts from the recorded save, so name a new file";
        save_ = *prefsOption;
    } else {
        std::string pattern = (fs::temp_directory_path() / "undeadfront-replay-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data()))
            return "cannot make a folder for the replay's save in " + fs::temp_directory_path().string();
        folder_ = pattern;
        save_ = folder_ / "prefs.json";
    }
    std::ofstream out(save_, std::ios::binary | std::ios::trunc);
    // Needs recorded prefs: Adopt refuses a recording without them, but lets a script that is no
    // recording pass.
    out << *script.recordedPrefs();
    if (!out.flush()) return "cannot write the replay's save \"" + save_.string() + "\"";
    return "";
}

void Replay::ApplyInput(const ScriptRecording& r, InputState& state) {
    state.SetDevKeys(r.devKeys);
    state.SetTouchForced(r.touchForced);
    state.NoteDevice(r.device);
    if (r.screenWidth > 0 && r.screenHeight > 0) state.SetScreenSize(r.screenWidth, r.screenHeight);
}

}  // namespace uf
