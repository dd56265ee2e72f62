/*
 * Checks how a packed string of stored files is unpacked into a save folder. The helpers build
 * such packings by hand, so the tests can also make broken ones, and list what ended up on disk.
 * The cases cover exact contents, names that lead out of the folder, packings that end too early
 * and empty input; each works in its own temporary folder.
 */
#include "engine/prefs/BrowserSaveMirror.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace uf {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Four bytes, lowest first, whatever the host's byte order: 250 becomes FA 00 00 00.
std::string Word(std::uint32_t n) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 255);
    return out;
}

// The stored files as the page packs them.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    // Each file is name length, name, content length, content, with no separator or count, so a
    // reader finds the next file only through the lengths.
    std::string out;
    for (const auto& [name, content] : files)
        out += Word(static_cast<std::uint32_t>(name.size())) + name + Word(static_cast<std::uint32_t>(content.size())) +
               content;
    return out;
}

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    // Directory iteration has no set order; sorting makes the list comparable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BrowserSaveMirror, PutsTheStoredFilesBackByteForByte) {
    TempFolder temp;
    const std::string save = "{\"format\":1,\"int\":{\"Coins\":250}}\n";
    // The explicit length keeps the leading zero byte, at which a plain C string would end.
    const std::string binary("\x00\xff\x7f\x80", 4);
    const auto problems =
        BrowserSaveMirror::Unpack(temp / "save", Pack({{"prefs.json", save}, {"prefs.json.bak", binary}}));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(ReadText(temp / "save" / "prefs.json"), save);
    EXPECT_EQ(ReadText(temp / "save" / "prefs.json.bak"), binary);
    EXPECT_EQ(PrefsStore(temp / "save" / "prefs.json").GetInt("Coins"), 250);
}

// Names from the page's storage that would write anywhere but a file of the save folder.
TEST(BrowserSaveMirror, WritesNoStoredNameOutsideTheSaveFolder) {
    const std::vector<std::string> names = {"../../escaped.json",
                                            "../escaped.json",
                                            "/tmp/escaped.json",
                                            "sub/prefs.json",
                                            "..",
                                            ".",
                                            "",
                                            std::string("prefs.json\0x", 12),
                                            "back\\slash",
                                            std::string(256, 'a')};
    for (const std::string& name : names) {
        TempFolder temp;
        // Two levels below the temporary root, so that even "../../escaped.json" would land where
        // FilesUnder looks.
        const fs::path folder = temp / "page" / "save";
        fs::create_directories(folder);
        // The bad name comes first: the good file after it must still be written.
        const auto problems = BrowserSaveMirror::Unpack(folder, Pack({{name, "{}"}, {"prefs.json", "{\"format\":1}"}}));
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_THAT(problems[0], HasSubstr("is not a file of the save folder")) << name;
        EXPECT_THAT(FilesUnder(temp.Path()), ElementsAre("page/save/prefs.json")) << name;
    }
}

TEST(BrowserSaveMirror, APackingCutShortKeepsTheFilesBeforeItAndSaysSo) {
    TempFolder temp;
    // The first file takes 4 + 10 + 4 + 2 = 20 bytes. A cut at 22 falls inside the second name's
    // length, one at 30 inside the name itself. Uncut, the content length claims 0xffffffff bytes
    // where 2 remain; added to offset 42 in 32 bits, it would wrap round to 41.
    const std::string packed = Pack({{"prefs.json", "{}"}}) + Word(14) + "prefs.json.bak" + Word(0xffffffffu) + "{}";
    for (const std::size_t cut : {packed.size(), std::size_t{22}, std::size_t{30}}) {
        const auto problems = BrowserSaveMirror::Unpack(temp / "save", packed.substr(0, cut));
        ASSERT_EQ(problems.size(), 1u) << cut;
        EXPECT_THAT(problems[0], HasSubstr("cut short")) << cut;
        EXPECT_EQ(ReadText(temp / "save" / "prefs.json"), "{}") << cut;
        EXPECT_FALSE(fs::exists(temp / "save" / "prefs.json.bak")) << cut;
    }
}

TEST(BrowserSaveMirror, NothingStoredWritesNothing) {
    TempFolder temp;
    EXPECT_TRUE(BrowserSaveMirror::Unpack(temp / "save", "").empty());
    // Empty input must not even create the folder.
    EXPECT_FALSE(fs::exists(temp / "save"));
    EXPECT_TRUE(BrowserSaveMirror::Restore(temp / "save").empty());  // the desktop keeps no page storage
}

}  // namespace
}  // namespace uf
