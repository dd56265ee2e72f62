/*
 * These tests write broken, unreadable or leftover files beside a preferences path, open a
 * PrefsStore there and check what it loads, what it reports and which files remain. The fixture
 * passes the store a callback that gathers its messages in order, so a test can tell the first
 * complaint from later ones. Damaged content is moved aside and the backup is used, while a file
 * that cannot be read stays in place and blocks saving. Each test has its own temporary folder.
 */
#include "engine/prefs/PrefsStore.h"

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/prefs/TempFolder.h"

namespace uf {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;
using test::WithSuffix;
using test::WriteText;
using ::testing::HasSubstr;

// The value 7 shows where a result came from: the default of GetInt is 0, and no damaged main file
// below holds a usable Coins of 7.
const char* const kGoodBackup = R"({"format": 1, "int": {"Coins": 7}, "float": {}, "string": {}})";

class PrefsDamageTest : public ::testing::Test {
protected:
    // Reads the disk at the moment of the call, so a test must put its files in place first. The
    // callback holds this fixture's address, so the store must not outlive the test.
    PrefsStore Open() {
        return PrefsStore(file, [this](const std::string& message) { errors.push_back(message); });
    }
    fs::path Backup() const { return WithSuffix(file, ".bak"); }
    // Damaged(file, 1) is prefs.json.damaged-1, and Damaged(Backup(), 1) is
    // prefs.json.bak.damaged-1, so the two files are numbered apart.
    fs::path Damaged(const fs::path& of, int n) const { return WithSuffix(of, ".damaged-" + std::to_string(n)); }
    std::string AllErrors() const {
        std::string all;
        for (const std::string& error : errors) all += error + "\n";
        return all;
    }

    TempFolder folder;
    // Must stay declared after folder: members are initialised in declaration order and this one
    // is built from the folder's path.
    fs::path file = folder / "prefs.json";
    std::vector<std::string> errors;
};

struct DamagedCase {
    const char* name;
    std::string text;
    const char* reason;  // part of the reported error
};

// GoogleTest finds this by argument lookup and prints the short name; the text of one case runs to
// over 200,000 characters.
void PrintTo(const DamagedCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public PrefsDamageTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheBackupIsUsed) {
    const DamagedCase& damage = GetParam();
    WriteText(file, damage.text);
    WriteText(Backup(), kGoodBackup);
    {
        // The inner scope ends this store before the file is opened again, so the 8 read later can
        // only have come from disk.
        PrefsStore store = Open();
        EXPECT_EQ(store.GetInt("Coins"), 7);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadText(Damaged(file, 1)), damage.text);
        ASSERT_FALSE(errors.empty());
        // The main file has to be reported first, with its reason; the backup's path may turn up
        // in any message.
        EXPECT_THAT(errors[0], HasSubstr(file.string()));
        EXPECT_THAT(errors[0], HasSubstr(damage.reason));
        EXPECT_THAT(AllErrors(), HasSubstr(Backup().string()));
        store.SetInt("Coins", 8);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadText(Damaged(file, 1)), damage.text);  // a save does not touch it
    errors.clear();
    // The backup held 7, so 8 proves the save wrote a new main file. No message may come this
    // time, since that file is sound.
    EXPECT_EQ(Open().GetInt("Coins"), 8);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

// The integer cases sit one step outside the 32-bit range: 2147483648 is the maximum plus one,
// -2147483649 the minimum minus one. For floats, 1e39 fits a double but not a float, whose limit
// is about 3.4e38, so the error names the key. 1e400 does not even fit a double and is expected to
// give a different message, without the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Empty", "", "not valid JSON"}, DamagedCase{"BadJson", "{not json", "not valid JSON"},
        DamagedCase{"Truncated", R"({"format": 1, "int": {"Coins": 15)", "not valid JSON"},
        DamagedCase{"TrailingText", R"({"format": 1} x)", "not valid JSON"},
        DamagedCase{"NotUtf8", "{\"format\": 1, \"string\": {\"N\": \"\xff\"}}", "not valid JSON"},
        DamagedCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        DamagedCase{"NoFormat", R"({"int": {}})", "\"format\""},
        DamagedCase{"WrongFormat", R"({"format": 2, "int": {}})", "\"format\""},
        DamagedCase{"FormatAsText", R"({"format": "1"})", "\"format\""},
        DamagedCase{"UnknownMember", R"({"format": 1, "ints": {}})", "unknown member"},
        DamagedCase{"TableNotObject", R"({"format": 1, "int": [1]})", "\"int\" is not an object"},
        DamagedCase{"FractionInInt", R"({"format": 1, "int": {"Coins": 1.5}})", "Coins"},
        DamagedCase{"TextInInt", R"({"format": 1, "int": {"Coins": "7"}})", "Coins"},
        DamagedCase{"IntAboveRange", R"({"format": 1, "int": {"Coins": 2147483648}})", "Coins"},
        DamagedCase{"IntBelowRange", R"({"format": 1, "int": {"Coins": -2147483649}})", "Coins"},
        DamagedCase{"HugeInt", R"({"format": 1, "int": {"Coins": 99999999999999999999}})", "Coins"},
        DamagedCase{"TextInFloat", R"({"format": 1, "float": {"Speed": "fast"}})", "Speed"},
        DamagedCase{"FloatOutOfRange", R"({"format": 1, "float": {"Speed": 1e39}})", "Speed"},
        DamagedCase{"NullInFloat", R"({"format": 1, "float": {"Speed": null}})", "Speed"},
        DamagedCase{"NumberInString", R"({"format": 1, "string": {"Name": 3}})", "Name"},
        DamagedCase{"NumberBeyondDouble", R"({"format": 1, "float": {"Speed": 1e400}})", "number out of range"},
        DamagedCase{"ArrayInInt", R"({"format": 1, "int": {"Coins": [[1], 2]}})",
                    "Coins is not a 32-bit integer: an array"},
        // 100,000 levels: printing or walking it would run the stack out.
        DamagedCase{"DeeplyNested",
                    R"({"format": 1, "int": {"Coins": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
                    "nested deeper than"},
        DamagedCase{"KeyInTwoTables", R"({"format": 1, "int": {"A": 1}, "float": {"A": 1.0}})", "more than one table"}),
    [](const auto& info) { return std::string(info.param.name); });

// With both files damaged there is nothing to fall back on: each is kept under its own name and
// the store starts without keys.
TEST_F(PrefsDamageTest, DamagedBackupIsKeptAsideToo) {
    WriteText(file, "garbage");
    WriteText(Backup(), R"({"format": 1, "int": {"Coins": "many"}})");
    PrefsStore store = Open();
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(ReadText(Damaged(file, 1)), "garbage");
    EXPECT_EQ(ReadText(Damaged(Backup(), 1)), R"({"format": 1, "int": {"Coins": "many"}})");
    EXPECT_THAT(AllErrors(), HasSubstr(Backup().string()));
    EXPECT_THAT(AllErrors(), HasSubstr("start empty"));
}

// Numbers 1 and 3 are taken, so the new copy must fill the gap at 2. Counting the copies or going
// one past the highest would give another number, and overwriting 1 would lose older damage.
TEST_F(PrefsDamageTest, AsideCopiesTakeTheFirstFreeNumber) {
    WriteText(Damaged(file, 1), "older damage");
    WriteText(Damaged(file, 3), "other");
    WriteText(file, "new damage");
    Open();
    EXPECT_EQ(ReadText(Damaged(file, 1)), "older damage");
    EXPECT_EQ(ReadText(Damaged(file, 2)), "new damage");
}

TEST_F(PrefsDamageTest, OversizedFileIsDamaged) {
    WriteText(file, "{}");
    // Growing the file to 17 MiB pads it with zero bytes, which is not valid JSON either. The
    // "larger than" check below makes sure that the size is the reason given.
    fs::resize_file(file, 17u << 20);
    WriteText(Backup(), kGoodBackup);
    PrefsStore store = Open();
    EXPECT_EQ(store.GetInt("Coins"), 7);
    EXPECT_TRUE(fs::exists(Damaged(file, 1)));
    EXPECT_THAT(AllErrors(), HasSubstr("larger than"));
    EXPECT_TRUE(store.Save());
}

// What cannot be read is not known to be damaged: it may be the newest progress.
struct UnreadableCase {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything and get the path
    // as their argument.
    void (*make)(const fs::path& file);
    const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableFileTest : public PrefsDamageTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsLeftAsItIsAndNeverSavedOver) {
    GetParam().make(file);
    // Root can read a file without permissions, so that case proves nothing there. The second test
    // is needed because a folder or pipe may pass the access check too and must still be tested.
    if (::access(file.c_str(), R_OK) == 0 && fs::is_regular_file(file)) GTEST_SKIP() << "root reads every file";
    WriteText(Backup(), kGoodBackup);
    // The type is compared instead of the content, because a folder has no text and reading a pipe
    // without a writer would block.
    const auto before = fs::status(file).type();
    {
        PrefsStore store = Open();
        // The good backup with Coins 7 is there but must not be used, as it may be older than the
        // file that could not be read.
        EXPECT_FALSE(store.HasKey("Coins"));  // nothing is known to be the latest progress
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors[0], HasSubstr(file.string()));
        EXPECT_THAT(errors[0], HasSubstr(GetParam().reason));
        EXPECT_THAT(errors[0], HasSubstr("left as it is"));
        store.SetInt("Coins", 9);
        // A save would replace the unread file, so it has to fail even though the folder itself
        // can be written.
        EXPECT_FALSE(store.Save());
        EXPECT_THAT(AllErrors(), HasSubstr("could not be saved"));
    }
    EXPECT_EQ(fs::status(file).type(), before);
    EXPECT_FALSE(fs::exists(Damaged(file, 1)));
    EXPECT_EQ(ReadText(Backup()), kGoodBackup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                                     "a folder, not a file"},
                      // Opening it for reading must not block either.
                      UnreadableCase{"Pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                                     "not a regular file"},
                      UnreadableCase{"NoPermission",
                                     [](const fs::path& f) {
                                         // Written before the permissions go, as it could not be
                                         // opened afterwards. The content is valid, which leaves
                                         // the permission as the only cause of the error.
                                         WriteText(f, kGoodBackup);
                                         fs::permissions(f, fs::perms::none);
                                     },
                                     "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing main file is not damage, so the backup is loaded without any message.
TEST_F(PrefsDamageTest, MissingFileFallsBackToTheBackupQuietly) {
    WriteText(Backup(), kGoodBackup);
    EXPECT_EQ(Open().GetInt("Coins"), 7);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

TEST_F(PrefsDamageTest, LeftoverTempFileIsIgnoredAndRemoved) {
    WriteText(file, kGoodBackup);
    // Cut off in the middle of a key, as an interrupted write might leave it. It must be neither
    // parsed nor reported, only removed.
    WriteText(WithSuffix(file, ".tmp"), R"({"format": 1, "int": {"Co)");
    EXPECT_EQ(Open().GetInt("Coins"), 7);
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".tmp")));
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

}  // namespace
}  // namespace uf
