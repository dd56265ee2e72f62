/*
 * Turns input changes into script lines stamped with the current frame. Formatter makes the words,
 * Line adds the frame and appends to the text in memory and, when a file is open, to a pending
 * buffer that Flush writes out. Call Open first, then Start, then BeginFrame ahead of each frame's
 * Record calls, and End last.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/input/KeyCode.h"

namespace uf {

namespace {

// Takes significant digits, not decimals: 0.1f at nine digits becomes 0.100000001. The longest
// result at seventeen digits fits the buffer easily.
std::string Number(double value, int digits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}
// Nine digits give every float back exactly; seventeen every double.
std::string Float(float value) { return Number(value, 9); }
std::string Double(double value) { return Number(value, 17); }

// A word as the script lexer reads it back: quoted when it holds blanks, quotes or a comment.
std::string Word(const std::string& text, bool alwaysQuote = false) {
    // An empty word must be quoted too, or it would vanish from the line and shift the words after
    // it.
    const bool plain = !alwaysQuote && !text.empty() && text.find_first_of(" \t\"#\\") == std::string::npos;
    if (plain) return text;
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes inside get a backslash, so a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would index outside the digits. The byte 123 splits into 7
    // and 11 and gives 7b.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const char* DownUp(bool down) { return down ? "down" : "up"; }

// Has one overload per kind of action, so std::visit picks the wording by type and an action
// without an overload does not compile.
struct Formatter {
    std::string operator()(const ScriptKey& e) const {
        return std::string("key ") + DownUp(e.down) + " " + std::string(KeyCodeName(e.key));
    }
    std::string operator()(const ScriptTouch& e) const {
        // The kind's number picks the word, so this order must follow the enum's; the same holds
        // for the device and pointer words below.
        static const char* kinds[] = {"begin", "move", "end", "cancel"};
        std::string out = std::string("touch ") + kinds[static_cast<int>(e.kind)] + " " + std::to_string(e.fingerId);
        // An end or cancel carries no position: finger 3 lifting is just "touch end 3".
        if (e.kind == ScriptTouch::Kind::Begin || e.kind == ScriptTouch::Kind::Move)
            out += " " + Float(e.position.x) + " " + Float(e.position.y);
        return out;
    }
    std::string operator()(const ScriptAxis& e) const { return "axis " + Word(e.name) + " " + Float(e.value); }
    std::string operator()(const ScriptButton& e) const { return "button " + Word(e.name) + " " + DownUp(e.down); }
    std::string operator()(const ScriptMouseMove& e) const {
        return "mouse move " + Float(e.position.x) + " " + Float(e.position.y);
    }
    std::string operator()(const ScriptMouseButton& e) const {
        return std::string("mouse ") + DownUp(e.down) + " " + std::to_string(e.button);
    }
    std::string operator()(const ScriptMouseWheel& e) const { return "mouse wheel " + Float(e.steps); }
    std::string operator()(const ScriptMouseDelta& e) const {
        return "mouse delta " + Float(e.delta.x) + " " + Float(e.delta.y);
    }
    std::string operator()(const ScriptScreen& e) const {
        return "screen " + std::to_string(e.width) + " " + std::to_string(e.height);
    }
    std::string operator()(const ScriptDevice& e) const {
        static const char* names[] = {"touch", "keyboard", "gamepad"};
        return std::string("device ") + names[static_cast<int>(e.device)];
    }
    std::string operator()(const ScriptPointer& e) const {
        static const char* verbs[] = {"tap", "press", "release"};
        return std::string(verbs[static_cast<int>(e.kind)]) + " " + Word(e.path);
    }
    std::string operator()(const ScriptCall& e) const {
        // A type name is joined to the path before quoting, so both stay one word: path Gate with
        // type Door gives Gate:Door.
        std::string out = "call " + Word(e.typeName.empty() ? e.path : e.path + ":" + e.typeName) + " " + e.operation;
        if (!e.arg) return out;
        if (const bool* b = std::get_if<bool>(&*e.arg)) return out + (*b ? " true" : " false");
        if (const ScriptNumber* n = std::get_if<ScriptNumber>(&*e.arg)) return out + " " + Double(n->value);
        // Text is quoted even when plain, which keeps the text "true" apart from the bare true
        // written for a bool.
        return out + " " + Word(std::get<std::string>(*e.arg), true);
    }
    std::string operator()(const ScriptMove& e) const {
        return "move " + Word(e.path) + " " + Float(e.position.x) + " " + Float(e.position.y) + " " +
               Float(e.position.z);
    }
    std::string operator()(const ScriptDump& e) const { return "dump " + Word(e.file); }
    std::string operator()(const ScriptQuit&) const { return "quit"; }
    std::string operator()(const ScriptFrameLength& e) const { return "dt " + Double(e.seconds); }
    std::string operator()(const ScriptRecording& e) const {
        std::string out = "recording " + std::to_string(e.format) + " seed " + std::to_string(e.seed) + " start " +
                          std::to_string(e.start);
        // The scene and screen parts are left out when unset; each is led by its own keyword, so
        // the rest of the line still reads the same.
        if (!e.scene.empty()) out += " scene " + Word(e.scene);
        if (e.screenWidth > 0 && e.screenHeight > 0)
            out += " screen " + std::to_string(e.screenWidth) + " " + std::to_string(e.screenHeight);
        return out + " dev " + (e.devKeys ? "1" : "0") + " touch " + (e.touchForced ? "1" : "0") + " " +
               (*this)(ScriptDevice{e.device});
    }
    std::string operator()(const ScriptPrefs& e) const { return "prefs " + Hex(e.json); }
    std::string operator()(const ScriptEnd&) const { return "end"; }
};

}  // namespace

// Writes what is pending but adds no end line: without End, InputScript::wholeFrames does not
// count the last frame.
InputRecorder::~InputRecorder() {
    Flush();
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& file, std::string& why) {
    // With no file, file_ stays null; Line then fills only the memory copy and Flush does nothing.
    if (file.empty()) return true;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        why = "cannot write \"" + file + "\" (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

std::string InputRecorder::Format(const ScriptAction& action) { return std::visit(Formatter{}, action); }

void InputRecorder::Line(const std::string& words) {
    std::string line = "@frame " + std::to_string(frame_) + " " + words + "\n";
    // Once a line does not fit, no later one is added even if it is shorter, so the text in memory
    // is an unbroken start of the run. The file has no such limit.
    if (!memoryFull_ && text_.size() + line.size() <= kMemoryLimit) text_ += line;
    else memoryFull_ = true;
    if (file_) unflushed_ += line;
}

void InputRecorder::Flush() {
    if (!file_ || unflushed_.empty()) return;
    std::fwrite(unflushed_.data(), 1, unflushed_.size(), file_);
    std::fflush(file_);
    unflushed_.clear();
}

void InputRecorder::Start(const ScriptRecording& how, const std::string& prefsJson) {
    text_ = "# Undead Front recording: replay with  undeadfront --headless --input FILE\n";
    // The heading goes in directly, because Line would put a frame number before it.
    if (file_) unflushed_ = text_;
    frame_ = 0;
    // The recording line must come first and the save after it: InputScript::CheckRecording
    // refuses any other order.
    Line(Format(how));
    Line(Format(ScriptPrefs{prefsJson}));
    Flush();
}

void InputRecorder::BeginFrame(std::int64_t frame, double seconds) {
    // Set before the length line is made, so that line and the changes recorded after it carry the
    // new number.
    frame_ = frame;
    Line(Format(ScriptFrameLength{seconds}));
    Flush();  // the frame before is whole now, and the file says this one began
}

void InputRecorder::Record(const ScriptAction& change) {
    if (!ended_) Line(Format(change));
}

void InputRecorder::End() {
    if (ended_) return;
    // The end is stamped one past the last frame begun: after frames 0 to 9 it reads "@frame 10
    // end".
    frame_ += 1;
    Line(Format(ScriptEnd{}));
    ended_ = true;
    Flush();
}

}  // namespace uf
