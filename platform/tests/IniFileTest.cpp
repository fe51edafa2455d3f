/*
 * Checks reading and rewriting of INI files by Windows' lookup rules. IniFile holds the parsed
 * content of a text, a stream or a file and answers by section and key without regard to letter
 * case; value gives what is written, while setting takes an empty value and NONE as missing.
 * writeIniValue and writeIniValues change the file on disk under a lock file beside it, replacing
 * or adding lines and keeping the rest byte for byte. Text is Shift-JIS, so a trail byte must not
 * be taken for a letter or a sign. A refused value leaves the file unchanged.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using platform::IniFile;
using platform::IniWriteStatus;
using platform::writeIniValue;
using platform::writeIniValues;
using testsupport::crlf;
using testsupport::sj;

TEST(IniFile, LooksUpWithWindowsRules) {
    // Blanks and tabs around section names, keys and values are dropped. Of two DATA lines the
    // first wins, yet a section that appears twice counts as one: LOG is found in the second
    // [DIR].
    const IniFile ini = IniFile::parse(crlf({
        "ORPHAN=before any section",
        "; [DIR] in a comment",
        "[Dir]",
        "  Data  =  \\DATA  ",
        "BIN=\t\\BIN\t",
        "no equals sign here",
        "DATA=second occurrence",
        "EMPTY=",
        "=no key",
        "[ VAL ]",
        "VAL_YEAR=2024",
        "  ;VAL_NENDO=06",
        "[DIR]",
        "LOG=\\LOG",
    }));
    // nullopt means that there is no such entry, which is different from the empty string that
    // "EMPTY=" gives.
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"DIR", "DATA", "\\DATA"},
        {"dir", "data", "\\DATA"},
        {"DIR", "BIN", "\\BIN"},
        {"DIR", "EMPTY", ""},
        {"DIR", "LOG", "\\LOG"},
        {"VAL", "VAL_YEAR", "2024"},
        {"VAL", "VAL_NENDO", std::nullopt},
        {"DIR", "ORPHAN", std::nullopt},
        {"DIR", "no equals sign here", std::nullopt},
        {"NAME", "DATA", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.section << "." << c.key;
    }
    EXPECT_EQ(ini.value("VAL", "MISSING", "NONE"), "NONE");
    EXPECT_EQ(ini.value("VAL", "VAL_YEAR", "NONE"), "2024");
}

TEST(IniFile, SettingsTakeAnEmptyValueAndNoneAsMissing) {
    // NONE counts as missing when it is the whole value in capitals: NONE2 and none are ordinary
    // values.
    const IniFile ini = IniFile::parse(crlf({"[V]", "A=1", "B=", "C=NONE", "D=NONE2", "E= none"}));
    EXPECT_EQ(ini.setting("v", "a"), "1");
    EXPECT_EQ(ini.setting("V", "B"), std::nullopt);
    EXPECT_EQ(ini.setting("V", "C"), std::nullopt);
    EXPECT_EQ(ini.setting("V", "D"), "NONE2");
    EXPECT_EQ(ini.setting("V", "E"), "none");
    EXPECT_EQ(ini.setting("V", "F"), std::nullopt);
}

TEST(IniFile, ReadsLfFilesAndStreams) {
    // Line ends are mixed on purpose: the CR before a LF must not become part of the value v, and
    // the last line counts without a line end.
    std::istringstream in("[A]\nK=v\r\n[B]\nK=w");
    const IniFile ini = IniFile::parse(in);
    EXPECT_EQ(ini.value("A", "K"), "v");
    EXPECT_EQ(ini.value("B", "K"), "w");
}

TEST(IniFile, TrailBytesAreNotFoldedAsLetters) {
    // 83 41 (ア) and 83 61 (ダ) differ only in a trail byte that looks like
    // 'A' / 'a'; they are different keys.
    const IniFile ini = IniFile::parse(crlf({"[S]", sj(u8"ア") + "=1", sj(u8"ダ") + "=2"}));
    // Folding byte by byte would turn 83 61 into 83 41. Both keys would then be one, and the first
    // entry would answer "1" for each.
    EXPECT_EQ(ini.value("S", sj(u8"ア")), "1");
    EXPECT_EQ(ini.value("S", sj(u8"ダ")), "2");
}

TEST(IniFile, LoadsByCaseInsensitiveName) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "TZ_HF.ini", crlf({"[SYS]", "SYS_NAME=TZ"}));
    const auto ini = IniFile::load((dir / "tz_HF.ini").string());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->value("SYS", "SYS_NAME"), "TZ");
    EXPECT_FALSE(IniFile::load((dir / "other.ini").string()));
}

class IniWrite : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    // Built from dir, so dir has to be declared first: members are initialised in the order of
    // their declaration.
    std::string path = (dir / "TZ_HF.ini").string();

    std::string bytes() const { return testsupport::readFile(path); }
    void write(const std::string& content) const { testsupport::writeFile(path, content); }
};

TEST_F(IniWrite, KeepsEveryOtherByte) {
    const std::vector<std::string> before = {"; settings of the installation",
                                             "[VAL]",
                                             "VAL_YEAR = 2023",
                                             "VAL_NENDO=05 ",
                                             "",
                                             "  ; old value: 04",
                                             "[DIR]",
                                             "DATA=\\DATA"};
    write(crlf(before));
    ASSERT_EQ(writeIniValue(path, "val", "val_nendo", "06"), IniWriteStatus::Ok);
    std::vector<std::string> after = before;
    // The key keeps the spelling of the file although the call used small letters, and the blank
    // after the old value goes with it. The comment line and the spaces around the other '=' stay.
    after[3] = "VAL_NENDO=06";
    EXPECT_EQ(bytes(), crlf(after));
    // The lock file remains after the write, but no temporary file does.
    EXPECT_EQ(testsupport::listFolder(dir.path()),
              (std::vector<std::string>{".TZ_HF.ini.lock", "TZ_HF.ini"}));
}

TEST_F(IniWrite, AddsMissingKeysAndSections) {
    // A new key goes right after the last entry of its section, so the blank line before [B] stays
    // between the sections; in a section without entries it follows the heading. An unended last
    // line gets its line end first, or the new key would be joined to its value.
    const struct {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    } cases[] = {
        {"missing file", "", "VAL", "K", "[VAL]\r\nK=v\r\n"},
        {"key after the last entry of its section",
         "[A]\r\nX=1\r\n; note\r\nY=2\r\n\r\n[B]\r\nZ=3\r\n", "a", "K",
         "[A]\r\nX=1\r\n; note\r\nY=2\r\nK=v\r\n\r\n[B]\r\nZ=3\r\n"},
        {"key in an empty section", "[A]\r\n[B]\r\n", "A", "K", "[A]\r\nK=v\r\n[B]\r\n"},
        {"key of a duplicated section goes to the first", "[A]\r\nX=1\r\n[B]\r\n[A]\r\nY=2\r\n",
         "A", "K", "[A]\r\nX=1\r\nK=v\r\n[B]\r\n[A]\r\nY=2\r\n"},
        {"section at the end", "[A]\r\nX=1\r\n", "B", "K", "[A]\r\nX=1\r\n[B]\r\nK=v\r\n"},
        {"last line without line end", "[A]\r\nX=1", "A", "K", "[A]\r\nX=1\r\nK=v\r\n"},
        {"lf file keeps its lines", "[A]\nX=1\n", "A", "X", "[A]\nX=v\n"},
        {"first occurrence is replaced", "[A]\r\nK=1\r\nK=2\r\n", "A", "K",
         "[A]\r\nK=v\r\nK=2\r\n"},
        {"key before any section does not count", "K=0\r\n[A]\r\n", "A", "K",
         "K=0\r\n[A]\r\nK=v\r\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        // An empty text stands for no file at all: the write has to create it.
        if (!c.before.empty()) write(c.before);
        EXPECT_EQ(writeIniValue(path, c.section, c.key, "v"), IniWriteStatus::Ok) << c.name;
        EXPECT_EQ(bytes(), c.after) << c.name;
    }
}

TEST_F(IniWrite, DoubleByteValuesSurvive) {
    // Trail bytes 0x5C (表, ソ) and 0x5D must not be taken for '\' or ']'.
    const std::string value = sj(u8"\\表示ソフト―－～①髙ｱ");
    write(crlf({"[VAL]", "VAL_HOKENSYA_NAME=NOT FOUND"}));
    ASSERT_EQ(writeIniValue(path, "VAL", "VAL_HOKENSYA_NAME", value), IniWriteStatus::Ok);
    // This second rewrite reads the first value back from the file and must carry its bytes over
    // unharmed.
    ASSERT_EQ(writeIniValue(path, "VAL", "VAL_TODOUFUKEN_NAME", sj(u8"東京都")),
              IniWriteStatus::Ok);
    const auto ini = IniFile::load(path);
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->value("VAL", "VAL_HOKENSYA_NAME"), value);
    EXPECT_EQ(ini->value("VAL", "VAL_TODOUFUKEN_NAME"), sj(u8"東京都"));
}

TEST_F(IniWrite, RefusesWhatWouldBreakALine) {
    const std::string original = crlf({"[VAL]", "K=old"});
    write(original);
    // A line break in a value would start a line of its own: "a", CR LF, "L=b" would plant a key
    // L. A '=' in a key or a ']' in a section would end the name too early on reading, and a
    // section of blanks is as good as empty.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"VAL", "K", "a\r\nL=b"}, {"VAL", "K", "a\nb"}, {"VAL", "K", "a\rb"},
        {"", "K", "v"},           {"  ", "K", "v"},     {"VAL", "", "v"},
        {"VAL", "A=B", "v"},      {"V]AL", "K", "v"},   {"VAL", "K\n", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeIniValue(path, c.section, c.key, c.value), IniWriteStatus::BadValue)
            << c.section << "." << c.key;
    }
    EXPECT_EQ(writeIniValues(path, {{"VAL", "K", "new"}, {"VAL", "L", "x\r\n"}}),
              IniWriteStatus::BadValue)
        << "one bad value refuses the whole rewrite";
    EXPECT_EQ(bytes(), original);
}

TEST_F(IniWrite, SeveralKeysInOneRewrite) {
    write(crlf({"[VAL]", "A=1"}));
    // The section made for B must be found again for C, so that both stand under a single [NEW].
    ASSERT_EQ(writeIniValues(path, {{"VAL", "A", "2"}, {"NEW", "B", "3"}, {"NEW", "C", "4"}}),
              IniWriteStatus::Ok);
    EXPECT_EQ(bytes(), crlf({"[VAL]", "A=2", "[NEW]", "B=3", "C=4"}));
}

TEST_F(IniWrite, WritesTheFileOfAnotherCase) {
    write(crlf({"[VAL]", "A=1"}));
    // The name is matched to the existing file before locking and writing; otherwise a second INI
    // file and a second lock file would lie beside the first.
    ASSERT_EQ(writeIniValue((dir / "tz_HF.ini").string(), "VAL", "A", "2"), IniWriteStatus::Ok);
    EXPECT_EQ(bytes(), crlf({"[VAL]", "A=2"}));
    EXPECT_EQ(testsupport::listFolder(dir.path()),
              (std::vector<std::string>{".TZ_HF.ini.lock", "TZ_HF.ini"}));
}

// Two programs rewrite the file at once, each its own key, many times.
// Before each write a program reads its key back: another's rewrite made
// from an older read would have put back its previous value.
TEST_F(IniWrite, TwoProgramsWritingDifferentKeysLoseNeitherKey) {
    constexpr int kWrites = 200;
    write(crlf({"[VAL]", "A=0", "B=0"}));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    // Gives the parent the child's id. The child does not return from here: it ends through _exit,
    // so it neither starts the second writer nor removes the temporary folder.
    const auto writer = [&](const char* key) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        char go = 0;
        // Holds each child until the parent writes "go", of which each takes one byte. Exit code
        // 255 stands for a failure and is kept apart from the count of lost values.
        if (::read(start[0], &go, 1) != 1) ::_exit(255);
        // An exit status keeps eight bits, so 256 losses would read as 0; the cap of 254 below
        // rules that out if kWrites is ever raised.
        int lost = 0;
        for (int n = 1; n <= kWrites; ++n) {
            const auto ini = IniFile::load(path);
            // Round n expects the n - 1 of the round before, and the starting value 0 fits round
            // 1. If the other program wrote back an older reading, round 6 would find 4 in place
            // of 5 and count a loss.
            if (!ini || ini->value("VAL", key) != std::to_string(n - 1)) ++lost;
            if (writeIniValue(path, "VAL", key, std::to_string(n)) != IniWriteStatus::Ok)
                ::_exit(255);
        }
        ::_exit(std::min(lost, 254));
    };
    const pid_t writers[] = {writer("A"), writer("B")};
    ASSERT_EQ(::write(start[1], "go", 2), 2);  // both start together
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "values of one program's key lost";
    }
    ::close(start[0]);
    ::close(start[1]);
    const std::string last = std::to_string(kWrites);
    // Each program's last value must stand, whichever of the two wrote last.
    EXPECT_EQ(bytes(), crlf({"[VAL]", "A=" + last, "B=" + last}));
}

TEST_F(IniWrite, ReportsUnreadableAndUnwritableFiles) {
    std::filesystem::create_directory(path);  // a folder where the file should be
    EXPECT_EQ(writeIniValue(path, "VAL", "A", "1"), IniWriteStatus::ReadError);
    // A missing file is no read error, since it can be created. Here its folder is missing too, so
    // the failure shows at writing.
    const std::string missingFolder = (dir / "nowhere" / "x.ini").string();
    EXPECT_EQ(writeIniValue(missingFolder, "VAL", "A", "1"), IniWriteStatus::WriteError);
}

}  // namespace
