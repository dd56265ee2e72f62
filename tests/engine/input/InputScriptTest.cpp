/*
 * Checks the parser of input scripts, where a line names a frame or a time and the event to happen
 * then. Parse takes text and Load a file, and both give an InputScript with events and error
 * messages; one refused line leaves it without events, so a script counts as a whole or not at
 * all. Refused lines and call arguments are tables run as parameterised tests, one test per row.
 * The remaining tests parse a script and look into its events through ActionOf.
 */
#include "engine/input/InputScript.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace uf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Holds plain pointers to string literals, which live as long as the program, so gtest can copy
// rows freely.
struct BadLine {
    const char* line;
    const char* reason;  // part of the message after "script.txt:1: "
};

// A reason is matched as a part of the message, so a short one such as "finite" pins down less
// than a full sentence. Words and key names are case-sensitive: 'Key' and 'c' are refused. Numbers
// have several limits: 99999999999 does not fit 32 bits, 1e999 is too large for a double and
// counts as not finite, while 1e39 is a finite double beyond the float maximum of about 3.4e38 and
// gets "out of range" instead.
const BadLine kBadLines[] = {
    {"key down C", "a line must start with @frame N or @time S, got 'key'"},
    {"@tick 3 quit", "must start with @frame N or @time S"},
    {"@frame", "@frame: missing frame number"},
    {"@frame -1 quit", "frame number must be a whole number"},
    {"@frame 1.5 quit", "whole number"},
    {"@frame x quit", "whole number"},
    {"@frame 3quit", "whole number"},
    {"@frame 99999999999 quit", "whole number"},
    {"@time -0.5 quit", "@time: time must not be negative, got '-0.5'"},
    {"@time nan quit", "time must be a finite number, got 'nan'"},
    {"@time inf quit", "finite"},
    {"@time 1e999 quit", "finite"},
    {"@time soon quit", "finite"},
    {"@frame 3", "missing event"},
    {"@frame 3 jump", "unknown event 'jump'"},
    {"@frame 3 Key down C", "unknown event 'Key'"},
    {"@frame 3 key press C", "key: expected down or up, got 'press'"},
    {"@frame 3 key down", "key down: missing key name"},
    {"@frame 3 key down c", "key down: unknown key name 'c'"},
    {"@frame 3 key down C D", "key down: unexpected 'D' at the end of the line"},
    {"@frame 3 touch begin 0 640", "touch begin: missing Y"},
    {"@frame 3 touch begin -1 0 0", "finger id must be a whole number"},
    {"@frame 3 touch begin 0 0 0 0", "unexpected '0'"},
    {"@frame 3 touch move 0 nan 1", "X must be a finite number"},
    {"@frame 3 touch move 0 1e39 1", "X is out of range"},
    {"@frame 3 touch end", "touch end: missing finger id"},
    {"@frame 3 touch end 0 5", "unexpected '5'"},
    {"@frame 3 touch lift 0", "touch: expected begin or move or end or cancel, got 'lift'"},
    {"@frame 3 axis Horizontal", "axis: missing axis value"},
    {"@frame 3 axis Horizontal fast", "axis value must be a finite number, got 'fast'"},
    {"@frame 3 axis Horizontal -inf", "finite"},
    {"@frame 3 axis \"\" 1", "axis name is empty"},
    {"@frame 3 button Fire", "button: missing down or up"},
    {"@frame 3 button Fire pressed", "expected down or up"},
    {"@frame 3 mouse down 3", "mouse down: mouse button must be 0, 1 or 2, got '3'"},
    {"@frame 3 mouse up left", "mouse button must be 0, 1 or 2, got 'left'"},
    {"@frame 3 mouse up 01", "mouse button must be 0, 1 or 2"},
    {"@frame 3 mouse move 1", "mouse move: missing Y"},
    {"@frame 3 mouse click 0", "expected move or down or up"},
    {"@frame 3 tap Canvas/Pause", "tap: object path must start with '/', got 'Canvas/Pause'"},
    {"@frame 3 tap /Canvas//Pause", "object path has an empty name"},
    {"@frame 3 tap /Canvas/", "empty name"},
    {"@frame 3 tap /", "empty name"},
    {"@frame 3 tap /Canvas/Pause Button", "tap: unexpected 'Button' after the object path (quote a path"},
    {"@frame 3 press", "press: missing object path"},
    {"@frame 3 release", "release: missing object path"},
    {"@frame 3 call /GameController", "call: missing operation"},
    {"@frame 3 call", "call: missing object path"},
    {"@frame 3 call GameController Pause", "must start with '/'"},
    {"@frame 3 call /GameController: Pause", "bad type name ''"},
    {"@frame 3 call /GameController:Game-Script Pause", "bad type name 'Game-Script'"},
    {"@frame 3 call /GameController 2Pause", "bad operation name '2Pause'"},
    {"@frame 3 call /Menu Op nan", "argument must be a finite number, got 'nan'"},
    {"@frame 3 call /Menu Op 1e999", "finite"},
    {"@frame 3 call /Menu Op \"a b\" c", "unexpected 'c'"},
    {"@frame 3 call /Menu Op a \"b\"", "quote the whole argument or none of it"},
    {"@frame 3 move /Player 0 0", "move: missing Z"},
    {"@frame 3 move /Player 0 0 x", "Z must be a finite number"},
    {"@frame 3 move Player 0 0 0", "must start with '/'"},
    {"@frame 3 dump", "dump: missing file name"},
    {"@frame 3 dump \"\"", "file name is empty"},
    {"@frame 3 dump a.json b.json", "unexpected 'b.json'"},
    {"@frame 3 quit now", "quit: unexpected 'now'"},
    {"@frame 3 dump \"state.json", "quoted text is not closed"},
    {"@frame 3 dump \"a\\x\"", "unknown escape"},
    {"@frame 3 dump ab\"c\"", "a quote inside a word"},
    {"@frame 3 dump \"a\"b", "text right after a closing quote"},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it a failing row would be shown as raw bytes instead of its script line.
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

// Adds nothing to the gtest base, which supplies GetParam; the class only names the suite.
class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsRefusedWithFileLineAndReason) {
    const InputScript script = InputScript::Parse(GetParam().line, "script.txt");
    // An ASSERT, because the checks below read errors()[0]. Exactly one message is allowed: a bad
    // line must not bring follow-up errors with it.
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_THAT(script.errors()[0], StartsWith("script.txt:1: "));
    EXPECT_THAT(script.errors()[0], HasSubstr(GetParam().reason));
    EXPECT_TRUE(script.events().empty());
}

// The tests are numbered by row, so a row put in the middle shifts the numbers of those after it;
// new rows at the end keep test filters valid.
INSTANTIATE_TEST_SUITE_P(Lines, BadLineTest, ::testing::ValuesIn(kBadLines));

TEST(InputScriptTest, EveryRefusedLineIsReportedAndNothingRuns) {
    const InputScript script = InputScript::Parse(
        "@frame 1 key down C\n"
        "@frame 2 key down c\n"
        "\n"
        "@frame -4 quit\r\n"
        "@frame 5 quit\n"
        "@time x tap /A",
        "bad.txt");
    EXPECT_FALSE(script.ok());
    // ElementsAre wants these three and no others, in the order of the lines, which shows that
    // parsing goes on after a refused line.
    EXPECT_THAT(script.errors(), ElementsAre(StartsWith("bad.txt:2: key down: unknown key name 'c'"),
                                             StartsWith("bad.txt:4: "), StartsWith("bad.txt:6: ")));
    EXPECT_TRUE(script.events().empty());
}

// Gives the action of one event as the type the test expects. The reference points into the
// script, so the script has to outlive it.
template <typename T>
const T& ActionOf(const InputScript& script, std::size_t index) {
    const auto* action = std::get_if<T>(&script.events().at(index).action);
    // get_if gives null for another kind of action. Throwing turns that into a failure that names
    // the event, where following the null pointer would end the whole test program; at() does the
    // same for an index past the end.
    if (!action) throw std::runtime_error("event " + std::to_string(index) + " has another kind");
    return *action;
}

TEST(InputScriptTest, ParsesEveryEventWord) {
    // The script begins with a UTF-8 byte order mark, which must not keep the first line from
    // being read as a comment. It stands in a literal of its own because escapes have no meaning
    // inside a raw string.
    const InputScript script = InputScript::Parse(
        "\xEF\xBB\xBF"
        R"(# a test run
@frame 10  key down C            # key codes by name
@frame 11  key up 0

@time 2.5  touch begin 0 640 360
@time 2.6  touch move 0 660.5 -2
@time 2.7  touch end 3
@time 3    axis Horizontal -1
@frame 12  axis "Mouse X" 0.5
@frame 13  button Fire down
@frame 14  button Fire up
@frame 15  mouse move 10 20
@frame 16  mouse down 0
@frame 17  mouse up 2
@frame 100 tap /Canvas/Pause
@frame 120 press "/Canvas/Fire Button"
@frame 180 release /Canvas/Fire
@frame 200 call /GameController:GameControllerScript OnClickPause
@frame 210 call /Menu:MainMenuControllerScript OnClickSelectLevel 3
@frame 220 move /Player 0 -1.5 12
@frame 230 dump state-230.json
@frame 240 quit
)",
        "ok.txt");
    // The message reads errors()[0] only when the assertion fails, and then there is an error to
    // read.
    ASSERT_TRUE(script.ok()) << script.errors()[0];
    ASSERT_EQ(script.events().size(), 20u);

    // Events keep the order of the script and are not sorted by trigger, so the indexes below
    // simply count event lines, with frame and time triggers mixed.
    const ScriptEvent& first = script.events()[0];
    EXPECT_EQ(first.trigger, ScriptEvent::Trigger::Frame);
    EXPECT_EQ(first.frame, 10);
    EXPECT_EQ(first.line, 2);
    EXPECT_EQ(ActionOf<ScriptKey>(script, 0).key, KeyCode::C);
    EXPECT_TRUE(ActionOf<ScriptKey>(script, 0).down);
    // The name 0 means the digit key Alpha0, not a key with the number 0.
    EXPECT_EQ(ActionOf<ScriptKey>(script, 1).key, KeyCode::Alpha0);
    EXPECT_FALSE(ActionOf<ScriptKey>(script, 1).down);

    const ScriptEvent& timed = script.events()[2];
    EXPECT_EQ(timed.trigger, ScriptEvent::Trigger::Time);
    EXPECT_EQ(timed.time, 2.5);
    EXPECT_EQ(timed.line, 5);
    EXPECT_EQ(ActionOf<ScriptTouch>(script, 2).kind, ScriptTouch::Kind::Begin);
    EXPECT_EQ(ActionOf<ScriptTouch>(script, 2).position, glm::vec2(640, 360));
    EXPECT_EQ(ActionOf<ScriptTouch>(script, 3).kind, ScriptTouch::Kind::Move);
    // A negative or fractional coordinate is accepted; the parser does not hold positions to a
    // screen.
    EXPECT_EQ(ActionOf<ScriptTouch>(script, 3).position, glm::vec2(660.5f, -2));
    EXPECT_EQ(ActionOf<ScriptTouch>(script, 4).kind, ScriptTouch::Kind::End);
    // Finger 3 never began in this script. Matching ends with begins is not the parser's business.
    EXPECT_EQ(ActionOf<ScriptTouch>(script, 4).fingerId, 3);

    EXPECT_EQ(ActionOf<ScriptAxis>(script, 5).name, "Horizontal");
    EXPECT_EQ(ActionOf<ScriptAxis>(script, 5).value, -1.0f);
    // Quotes let a name contain a space and are not part of the name; the path of the press event
    // below works the same way.
    EXPECT_EQ(ActionOf<ScriptAxis>(script, 6).name, "Mouse X");
    EXPECT_EQ(ActionOf<ScriptButton>(script, 7).name, "Fire");
    EXPECT_TRUE(ActionOf<ScriptButton>(script, 7).down);
    EXPECT_FALSE(ActionOf<ScriptButton>(script, 8).down);
    EXPECT_EQ(ActionOf<ScriptMouseMove>(script, 9).position, glm::vec2(10, 20));
    EXPECT_EQ(ActionOf<ScriptMouseButton>(script, 10).button, 0);
    EXPECT_TRUE(ActionOf<ScriptMouseButton>(script, 10).down);
    EXPECT_EQ(ActionOf<ScriptMouseButton>(script, 11).button, 2);
    EXPECT_FALSE(ActionOf<ScriptMouseButton>(script, 11).down);

    EXPECT_EQ(ActionOf<ScriptPointer>(script, 12).kind, ScriptPointer::Kind::Tap);
    EXPECT_EQ(ActionOf<ScriptPointer>(script, 12).path, "/Canvas/Pause");
    EXPECT_EQ(ActionOf<ScriptPointer>(script, 13).kind, ScriptPointer::Kind::Press);
    EXPECT_EQ(ActionOf<ScriptPointer>(script, 13).path, "/Canvas/Fire Button");
    EXPECT_EQ(ActionOf<ScriptPointer>(script, 14).kind, ScriptPointer::Kind::Release);

    // The colon splits "/GameController:GameControllerScript" into the object path and the type
    // name. A call with nothing after the operation has no argument, which is different from an
    // empty text.
    const ScriptCall& pause = ActionOf<ScriptCall>(script, 15);
    EXPECT_EQ(pause.path, "/GameController");
    EXPECT_EQ(pause.typeName, "GameControllerScript");
    EXPECT_EQ(pause.operation, "OnClickPause");
    EXPECT_FALSE(pause.arg.has_value());
    // The flag beside 3.0 is true because the script wrote a whole number, without a point or
    // exponent.
    EXPECT_EQ(ActionOf<ScriptCall>(script, 16).arg, ScriptArg(ScriptNumber{3.0, true}));

    EXPECT_EQ(ActionOf<ScriptMove>(script, 17).path, "/Player");
    EXPECT_EQ(ActionOf<ScriptMove>(script, 17).position, glm::vec3(0, -1.5f, 12));
    EXPECT_EQ(ActionOf<ScriptDump>(script, 18).file, "state-230.json");
    // A quit event carries nothing to compare, so reaching it as a ScriptQuit without a throw is
    // the whole check.
    EXPECT_NO_THROW(ActionOf<ScriptQuit>(script, 19));
    // Twenty events, one comment and one blank line make 22.
    EXPECT_EQ(script.events()[19].line, 22);
}

TEST(InputScriptTest, CallWithoutTypeTargetsTheObject) {
    // Without a colon the type name stays empty, and the bare word false becomes a bool rather
    // than text.
    const InputScript script = InputScript::Parse("@frame 1 call /Menu/Panel SetActive false", "s");
    ASSERT_TRUE(script.ok());
    const ScriptCall& call = ActionOf<ScriptCall>(script, 0);
    EXPECT_EQ(call.path, "/Menu/Panel");
    EXPECT_EQ(call.typeName, "");
    EXPECT_EQ(call.arg, ScriptArg(false));
}

TEST(InputScriptTest, ColonBeforeTheLastNameBelongsToThePath) {
    // Only a colon after the last slash starts a type name. Here it sits in "Level:2", before
    // "/Door", so the path stays whole.
    const InputScript script = InputScript::Parse("@frame 1 call /Level:2/Door Open", "s");
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(ActionOf<ScriptCall>(script, 0).path, "/Level:2/Door");
    EXPECT_EQ(ActionOf<ScriptCall>(script, 0).typeName, "");
}

struct ArgCase {
    const char* text;  // written after "call /Label:Text Op "
    // Empty when the call has no argument at all; a quoted empty text is an argument and must
    // compare unequal to that.
    std::optional<ScriptArg> arg;
};

// Bare text is tried as a bool, then as a number, and otherwise stays text: "True" and "3rd" are
// text. The flag of a number tells how it was written, so 3 has it set while 3.0 and 1e3 do not.
// Unquoted text keeps its inner spaces, loses those at the end and stops at a comment. Quotes
// always make text, which is how "42" or "true" can be passed as words and how a # or padding
// survives.
const ArgCase kArgCases[] = {
    {"", std::nullopt},
    {"# nothing", std::nullopt},
    {"true", true},
    {"false", false},
    {"3", ScriptNumber{3.0, true}},
    {"-12", ScriptNumber{-12.0, true}},
    {"+4", ScriptNumber{4.0, true}},
    {"-2.5", ScriptNumber{-2.5, false}},
    {"1e3", ScriptNumber{1000.0, false}},
    {"3.0", ScriptNumber{3.0, false}},
    {"hello", std::string("hello")},
    {"True", std::string("True")},
    {"3rd", std::string("3rd")},
    {"hello world  again   ", std::string("hello world  again")},
    {"Level 2 # shown on the label", std::string("Level 2")},
    {"\"true\"", std::string("true")},
    {"\"42\"", std::string("42")},
    {"\"a # b\"", std::string("a # b")},
    {"\"  padded \"", std::string("  padded ")},
    {"\"say \\\"hi\\\" \\\\o/\"", std::string("say \"hi\" \\o/")},
    {"\"\"", std::string()},
};

// The quotes make the row with empty text visible in a failure message.
void PrintTo(const ArgCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class CallArgTest : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CallArgTest, ReadsTheArgument) {
    // The text is put after a trailing space, so the empty row also checks that a space after the
    // operation is not taken for an argument.
    const InputScript script = InputScript::Parse(std::string("@frame 0 call /Label:Text Op ") + GetParam().text, "s");
    ASSERT_TRUE(script.ok()) << script.errors()[0];
    // Compares the kind as well as the value: the text "42" would not equal the number 42.
    EXPECT_EQ(ActionOf<ScriptCall>(script, 0).arg, GetParam().arg);
}

INSTANTIATE_TEST_SUITE_P(Args, CallArgTest, ::testing::ValuesIn(kArgCases));

TEST(InputScriptTest, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    // Covers no text at all, bare line ends of both styles, and comments or blanks with spaces and
    // tabs in front.
    for (const char* text : {"", "\n\n", "# nothing\n   # indented\n\t\n", "\r\n"}) {
        const InputScript script = InputScript::Parse(text, "s");
        EXPECT_TRUE(script.ok()) << text;
        EXPECT_TRUE(script.events().empty()) << text;
    }
}

TEST(InputScriptTest, LoadsAFileAndNamesItInErrors) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "uf_input_script_test.txt";
    {
        // The inner block closes the stream before Load opens the file; otherwise the text could
        // still sit in the buffer and the file read as empty.
        std::ofstream out(path);
        out << "@frame 0 key down Space\n@frame x quit\n";
    }
    const InputScript script = InputScript::Load(path.string());
    // The good first line gives no message, and the error starts with the path exactly as it was
    // given to Load.
    EXPECT_THAT(script.errors(), ElementsAre(StartsWith(path.string() + ":2: ")));
    std::filesystem::remove(path);
}

TEST(InputScriptTest, UnreadableFileIsOneError) {
    const std::string missing = ::testing::TempDir() + "/uf_no_such_script.txt";
    // The second path is a directory. On Linux a directory can be opened for reading and fails
    // only at the read, so testing the open alone would not catch it. The message has no line
    // number, since no line was read.
    for (const std::string& path : {missing, ::testing::TempDir()}) {
        const InputScript script = InputScript::Load(path);
        EXPECT_THAT(script.errors(), ElementsAre(StartsWith(path + ": cannot read the input script"))) << path;
    }
}

}  // namespace
}  // namespace uf
