/*
 * Turns one script line into an event by reading its words strictly from left to right: first the
 * trigger, then the event word, which selects a parser from a table, then that parser's own
 * arguments. All of them share one reader, which holds the position in the line and the context
 * for error messages. Each parser takes just the words it needs, and Parse refuses leftovers at
 * the end. Errors go through the reader's Fail, and the code after such a call relies on it not
 * returning.
 */
#include "engine/input/ScriptLineParser.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "engine/input/ScriptWordReader.h"

namespace uf {

namespace {

using Reader = ScriptWordReader;

glm::vec2 ScreenPoint(Reader& reader) {
    const float x = reader.FiniteFloat("X");
    const float y = reader.FiniteFloat("Y");
    return {x, y};
}

bool DownOrUp(Reader& reader) { return reader.Choice({"down", "up"}) == 0; }

// ASCII letters, digits and underscore, not starting with a digit: _x2 passes, while 2x and an
// empty text do not.
bool IsIdentifier(std::string_view text) {
    auto isAlpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto isAlnum = [&](char c) { return isAlpha(c) || (c >= '0' && c <= '9'); };
    if (text.empty() || !isAlpha(text[0])) return false;
    for (char c : text) {
        if (!isAlnum(c)) return false;
    }
    return true;
}

// Checks that every name between slashes is non-empty. For "/Canvas/Pause" the names start at 0
// and 7 and the second search finds no slash, so the path passes; "/", "/A/" and "/A//B" all fail.
void CheckPath(const Reader& reader, std::string_view path) {
    if (!path.starts_with('/')) reader.Fail("object path must start with '/', got " + QuoteWord(path));
    const std::string_view names = path.substr(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = names.find('/', start);
        // Must come before the return below: after a trailing slash, start equals the size and
        // find gives npos, which would otherwise look like a good last name.
        if (slash == start || start == names.size()) reader.Fail("object path has an empty name: " + QuoteWord(path));
        if (slash == std::string_view::npos) return;
        start = slash + 1;
    }
}

std::string ObjectPath(Reader& reader) {
    std::string path = reader.Next("object path").text;
    CheckPath(reader, path);
    return path;
}

// The state comes before the name, as in: key down Space.
ScriptAction ParseKey(Reader& reader) {
    const bool down = DownOrUp(reader);
    const ScriptToken& name = reader.Next("key name");
    const auto code = KeyCodeFromName(name.text);
    if (!code) reader.Fail("unknown key name " + QuoteWord(name.text));
    return ScriptKey{*code, down};
}

ScriptAction ParseTouch(Reader& reader) {
    // The position of the matched word is cast straight to the enum, so this list must keep the
    // order of ScriptTouch::Kind.
    const auto kind = static_cast<ScriptTouch::Kind>(reader.Choice({"begin", "move", "end", "cancel"}));
    const int fingerId = reader.WholeNumber("finger id");
    // End and Cancel take no coordinates; if any are written, Parse refuses them as leftover
    // words.
    if (kind == ScriptTouch::Kind::End || kind == ScriptTouch::Kind::Cancel) return ScriptTouch{kind, fingerId};
    return ScriptTouch{kind, fingerId, ScreenPoint(reader)};
}

ScriptAction ParseAxis(Reader& reader) {
    std::string name = reader.NonEmpty("axis name");
    return ScriptAxis{std::move(name), reader.FiniteFloat("axis value")};
}

ScriptAction ParseButton(Reader& reader) {
    std::string name = reader.NonEmpty("button name");
    return ScriptButton{std::move(name), DownOrUp(reader)};
}

ScriptAction ParseMouse(Reader& reader) {
    const std::size_t word = reader.Choice({"move", "down", "up", "wheel", "delta"});
    if (word == 0) return ScriptMouseMove{ScreenPoint(reader)};
    if (word == 3) return ScriptMouseWheel{reader.FiniteFloat("wheel steps")};
    if (word == 4) return ScriptMouseDelta{ScreenPoint(reader)};
    const ScriptToken& button = reader.Next("mouse button");
    // Compared as text, so "01" is refused, and the single digit can then be turned into a number
    // by subtracting '0'.
    if (button.text != "0" && button.text != "1" && button.text != "2") {
        reader.Fail("mouse button must be 0, 1 or 2, got " + QuoteWord(button.text));
    }
    // Move, wheel and delta have returned by now, so the word is 1 (down) or 2 (up).
    return ScriptMouseButton{button.text[0] - '0', word == 1};
}

ScriptAction ParsePointer(Reader& reader, ScriptPointer::Kind kind) {
    std::string path = ObjectPath(reader);
    // Parse would refuse extra words anyway; checking here allows a message that hints at the
    // missing quotes.
    if (!reader.AtEnd()) {
        reader.Fail("unexpected " + QuoteWord(reader.Peek().text) +
                    " after the object path (quote a path that has blanks)");
    }
    return ScriptPointer{kind, std::move(path)};
}

// The way the argument is written decides its type. Nothing gives nullopt, "5" in quotes gives a
// string, a bare 5 a number, a bare true a bool, and several bare words such as hello world one
// string. A single bare word that is neither a bool nor a number is a string too.
std::optional<ScriptArg> CallArg(Reader& reader) {
    if (reader.AtEnd()) return std::nullopt;
    if (reader.Peek().quoted) {
        std::string text = reader.Next("argument").text;
        reader.ExpectEnd();
        return text;
    }
    if (reader.RestHasQuoted()) reader.Fail("quote the whole argument or none of it");
    // Counted before TakeRest consumes the words. Only a lone word may become a bool or a number.
    const bool oneWord = reader.RemainingCount() == 1;
    const std::string rest(reader.TakeRest());
    if (!oneWord) return rest;
    if (rest == "true" || rest == "false") return rest == "true";
    const auto number = ReadScriptNumber(rest);
    if (!number) return rest;
    // A word that reads as a number but is not finite is an error; it does not fall back to a
    // string.
    if (!std::isfinite(number->value)) reader.Fail("argument must be a finite number, got " + QuoteWord(rest));
    return *number;
}

ScriptAction ParseCall(Reader& reader) {
    const std::string target = reader.Next("object path").text;
    const std::size_t lastSlash = target.rfind('/');
    // The type separator is looked for after the last slash, so a colon in a parent's name stays
    // part of the path: "/Canvas:x/Pause:Button" splits into "/Canvas:x/Pause" and "Button". With
    // no colon, substr keeps the whole target.
    const std::size_t colon = target.find(':', lastSlash == std::string::npos ? 0 : lastSlash);
    ScriptCall call;
    call.path = target.substr(0, colon);
    CheckPath(reader, call.path);
    if (colon != std::string::npos) {
        call.typeName = target.substr(colon + 1);
        // Also refuses a colon with nothing after it, so an empty typeName can only mean that no
        // colon was written.
        if (!IsIdentifier(call.typeName)) reader.Fail("bad type name " + QuoteWord(call.typeName));
    }
    call.operation = reader.Next("operation").text;
    if (!IsIdentifier(call.operation)) reader.Fail("bad operation name " + QuoteWord(call.operation));
    call.arg = CallArg(reader);
    return call;
}

ScriptAction ParseMove(Reader& reader) {
    std::string path = ObjectPath(reader);
    const float x = reader.FiniteFloat("X");
    const float y = reader.FiniteFloat("Y");
    const float z = reader.FiniteFloat("Z");
    return ScriptMove{std::move(path), {x, y, z}};
}

ScriptAction ParseDump(Reader& reader) { return ScriptDump{reader.NonEmpty("file name")}; }

ScriptAction ParseQuit(Reader&) { return ScriptQuit{}; }

ScriptAction ParseScreen(Reader& reader) {
    const int width = reader.WholeNumber("width");
    const int height = reader.WholeNumber("height");
    if (width == 0 || height == 0) reader.Fail("the screen must be at least one pixel each way");
    return ScriptScreen{width, height};
}

ScriptAction ParseDevice(Reader& reader) {
    // Pairs with the word list below by position, so the two must change together; the enum's own
    // order does not matter.
    constexpr InputDevice kDevices[] = {InputDevice::Touch, InputDevice::KeyboardMouse, InputDevice::Gamepad};
    return ScriptDevice{kDevices[reader.Choice({"touch", "keyboard", "gamepad"})]};
}

ScriptAction ParseFrameLength(Reader& reader) {
    // Kept before the number is consumed, so that the range error can quote it as it was written.
    const std::string written = reader.AtEnd() ? std::string() : reader.Peek().text;
    const double seconds = reader.FiniteNumber("frame length");
    if (!(seconds > 0.0) || seconds > 3600.0)
        reader.Fail("a frame lasts more than 0 and at most 3600 s, got " + QuoteWord(written));
    return ScriptFrameLength{seconds};
}

bool ZeroOrOne(Reader& reader) { return reader.Choice({"0", "1"}) == 1; }

// After the format number come keyword and value pairs in any order. A keyword left out keeps the
// struct's default, and a repeated one takes the last value: "recording 1 seed 7 dev 1" sets the
// seed to 7 and devKeys to true and leaves the screen at 0 by 0.
ScriptAction ParseRecording(Reader& reader) {
    ScriptRecording r;
    r.format = reader.WholeNumber("recording format");
    // A newer format is refused as a whole by the replay, with its reason; its words are not read.
    if (r.format != ScriptRecording::kFormat) {
        // Consumes the remaining words so that the ExpectEnd in Parse accepts the line.
        reader.TakeRest();
        return r;
    }
    while (!reader.AtEnd()) {
        const std::size_t key = reader.Choice({"seed", "start", "scene", "screen", "dev", "touch", "device"});
        if (key == 0) {
            const std::string word = reader.Next("seed").text;
            // The seed is an unsigned 64-bit value, so it is parsed here and not through
            // WholeNumber, whose results are stored as int. Comparing the end pointer refuses
            // trailing text such as 12x; a minus sign or an overflow shows up in ec.
            const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), r.seed);
            if (ec != std::errc() || end != word.data() + word.size()) reader.Fail("bad seed " + QuoteWord(word));
        } else if (key == 1) {
            r.start = reader.WholeNumber("scene index");
        } else if (key == 2) {
            r.scene = reader.NonEmpty("scene file");
        } else if (key == 3) {
            r.screenWidth = reader.WholeNumber("width");
            r.screenHeight = reader.WholeNumber("height");
        } else if (key == 4) {
            r.devKeys = ZeroOrOne(reader);
        } else if (key == 5) {
            r.touchForced = ZeroOrOne(reader);
        } else {
            r.device = std::get<ScriptDevice>(ParseDevice(reader)).device;
        }
        // Drops the context of the finished pair and puts back the event word that Parse had
        // added, so an error in the next pair does not mention this one.
        reader.ClearContext();
        reader.AddContext("recording");
    }
    return r;
}

// Decodes two hex digits per byte, high half first: 7b gives 7 * 16 + 11 = 123, the character '{'.
ScriptAction ParsePrefs(Reader& reader) {
    const std::string hex = reader.Next("save content").text;
    std::string json;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) reader.Fail("the save content must be lowercase hex digits");
        json += static_cast<char>(high * 16 + low);
    }
    // The loop stops before an unpaired last digit, so an odd length is caught only here, after
    // any bad digit in the full pairs.
    if (hex.size() % 2 != 0) reader.Fail("the save content has an odd number of hex digits");
    return ScriptPrefs{std::move(json)};
}

ScriptAction ParseEnd(Reader&) { return ScriptEnd{}; }

using EventParser = ScriptAction (*)(Reader&);

// Maps each event word to its parser; a new event needs an entry here. The lambdas fix the pointer
// kind and must stay free of captures, or they would not convert to the plain function pointer.
const std::map<std::string, EventParser, std::less<>>& EventParsers() {
    static const std::map<std::string, EventParser, std::less<>> parsers = {
        {"key", ParseKey},
        {"touch", ParseTouch},
        {"axis", ParseAxis},
        {"button", ParseButton},
        {"mouse", ParseMouse},
        {"tap", [](Reader& r) { return ParsePointer(r, ScriptPointer::Kind::Tap); }},
        {"press", [](Reader& r) { return ParsePointer(r, ScriptPointer::Kind::Press); }},
        {"release", [](Reader& r) { return ParsePointer(r, ScriptPointer::Kind::Release); }},
        {"call", ParseCall},
        {"move", ParseMove},
        {"dump", ParseDump},
        {"quit", ParseQuit},
        {"screen", ParseScreen},
        {"device", ParseDevice},
        {"dt", ParseFrameLength},
        {"recording", ParseRecording},
        {"prefs", ParsePrefs},
        {"end", ParseEnd},
    };
    return parsers;
}

// Fills in the trigger and either frame or time; the other one keeps its default of 0. The trigger
// word is in the context only while its number is read, and is cleared before the event's own
// words.
void ParseTrigger(Reader& reader, ScriptEvent& event) {
    const ScriptToken& word = reader.Next("@frame N or @time S");
    if (word.text == "@frame") {
        reader.AddContext(word.text);
        event.trigger = ScriptEvent::Trigger::Frame;
        event.frame = reader.WholeNumber("frame number");
    } else if (word.text == "@time") {
        reader.AddContext(word.text);
        event.trigger = ScriptEvent::Trigger::Time;
        const std::string written = reader.AtEnd() ? std::string() : reader.Peek().text;
        event.time = reader.FiniteNumber("time");
        if (event.time < 0.0) reader.Fail("time must not be negative, got " + QuoteWord(written));
    } else {
        reader.Fail("a line must start with @frame N or @time S, got " + QuoteWord(word.text));
    }
    reader.ClearContext();
}

}  // namespace

std::optional<ScriptEvent> ScriptLineParser::Parse(std::string_view line, int lineNumber) {
    Reader reader(line);
    // A blank line or one holding just a comment is not an error; it simply yields no event.
    if (reader.AtEnd()) return std::nullopt;
    ScriptEvent event;
    event.line = lineNumber;
    ParseTrigger(reader, event);
    const ScriptToken& word = reader.Next("event");
    const auto& parsers = EventParsers();
    const auto it = parsers.find(word.text);
    if (it == parsers.end()) reader.Fail("unknown event " + QuoteWord(word.text));
    reader.AddContext(word.text);
    event.action = it->second(reader);
    // Catches words the chosen parser did not take, as in: @frame 3 quit now. Parsers without
    // arguments, such as ParseQuit and ParseEnd, depend on it.
    reader.ExpectEnd();
    return event;
}

}  // namespace uf
