#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using testsupport::sj;

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Paths, JoinKeepsTrailBytes5C) {
    const std::string hyou = sj(u8"表");  // 95 5C
    const std::string so = sj(u8"ソ");    // 83 5C
    const std::string bar = sj(u8"―");    // 81 5C
    const struct {
        std::string base;
        std::string value;
        std::string joined;
    } cases[] = {
        {"..", "\\DATA", "../DATA"},
        {"..", "..\\TXT_DB", "../../TXT_DB"},
        {"/opt/sys/", "\\LOG", "/opt/sys/LOG"},
        {"/opt/sys", "LOG", "/opt/sys/LOG"},
        {"/", "\\DATA", "/DATA"},
        {"..", "\\OUT\\", "../OUT/"},
        {"..", "", ".."},
        {"", "\\DATA", "/DATA"},
        {"..", "\\" + hyou, "../" + hyou},
        {"/srv/" + so, "\\" + hyou + "\\" + so + "\\", "/srv/" + so + "/" + hyou + "/" + so + "/"},
        {"..", "\\" + bar + "x\\" + hyou + "y", "../" + bar + "x/" + hyou + "y"},
        {"C:\\" + hyou, "\\LOG", "C:/" + hyou + "/LOG"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::joinPath(c.base, c.value), c.joined) << c.base << " + " << c.value;
    }
    EXPECT_EQ(platform::toSlashes("..\\" + so + "\\a"), "../" + so + "/a");
}

TEST(Paths, NativePathIsUtf8) {
    EXPECT_EQ(platform::nativePath("..\\" + sj(u8"表\\ソ.txt")), u8(u8"../表/ソ.txt"));
    EXPECT_EQ(platform::nativePath("..\\\x85\x40"), std::nullopt);
}

class Folder : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string at(const std::string& name) const { return (dir / name).string(); }
    void make(const std::string& name) const {
        std::filesystem::create_directories((dir / name).parent_path());
        testsupport::writeFile(dir / name, "x");
    }
};

TEST_F(Folder, ResolvesLikeWindows) {
    make("TZ_HF.ini");
    make("Twice.txt");
    make("TWICE.txt");
    make("tz_hs.dat");
    EXPECT_EQ(platform::resolveExisting(at("tz_HF.ini")), at("TZ_HF.ini"));
    EXPECT_EQ(platform::resolveExisting(at("TZ_HF.ini")), at("TZ_HF.ini"));
    EXPECT_EQ(platform::resolveExisting(at("twice.txt")), std::nullopt) << "two case variants";
    EXPECT_EQ(platform::resolveExisting(at("Twice.txt")), at("Twice.txt")) << "exact name first";
    EXPECT_EQ(platform::resolveExisting(at("missing.txt")), std::nullopt);
    EXPECT_EQ(platform::resolveForWrite(at("TZ_HS.DAT")), at("tz_hs.dat"));
    EXPECT_EQ(platform::resolveForWrite(at("new.dat")), at("new.dat"));
}

// Every component of a path is resolved as the last one is: a folder named
// in another letter case is the folder of that name.
TEST_F(Folder, ResolvesFoldersOfAnotherLetterCase) {
    make("DATA/TZ_SE.dat");
    make("DATA/Sub/x.txt");
    make("Twice/a.txt");
    make("TWICE/a.txt");
    make("Exact/e.txt");
    make("EXACT/e.txt");
    const struct {
        const char* asked;
        std::optional<std::string> existing;  // resolveExisting
        std::string forWrite;                 // resolveForWrite
    } cases[] = {
        {"Data/TZ_SE.dat", "DATA/TZ_SE.dat", "DATA/TZ_SE.dat"},
        {"data/tz_se.DAT", "DATA/TZ_SE.dat", "DATA/TZ_SE.dat"},
        {"data/SUB/X.TXT", "DATA/Sub/x.txt", "DATA/Sub/x.txt"},
        {"Data", "DATA", "DATA"},
        {"Data/", "DATA/", "DATA/"},
        {"Data/new.dat", std::nullopt, "DATA/new.dat"},
        {"Data/nosub/new.dat", std::nullopt, "DATA/nosub/new.dat"},
        {"twice/a.txt", std::nullopt, "twice/a.txt"},   // two case variants: no match
        {"Exact/e.txt", "Exact/e.txt", "Exact/e.txt"},  // the exact name first
        {"missing/x", std::nullopt, "missing/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::optional<std::string> existing = platform::resolveExisting(at(c.asked));
        EXPECT_EQ(existing, c.existing ? std::optional(at(*c.existing)) : std::nullopt);
        EXPECT_EQ(platform::resolveForWrite(at(c.asked)), at(c.forWrite));
    }
    EXPECT_EQ(platform::existingFile(dir.str() + "\\data\\tz_se.dat"), at("DATA/TZ_SE.dat"));
    EXPECT_EQ(platform::listMatching(at("data"), "*.dat"), std::vector<std::string>{"TZ_SE.dat"});

    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto relative = platform::resolveExisting("data/sub/x.txt");
    std::filesystem::current_path(previous);
    EXPECT_EQ(relative, "DATA/Sub/x.txt") << "relative to the current folder";
}

// The three lookups agree on what a name is: found, missing, or matching
// two entries by letter case and none exactly, which is never missing (a
// reader would see nothing, a writer would make a third variant). A store
// set aside (its backup beside its lock file) is missing under its own
// name; a backup made by hand beside a file no writer locks changes nothing.
TEST_F(Folder, LookupsTellMissingFromAmbiguous) {
    using platform::NameLookup;
    make("Exact.txt");
    make("One.TXT");
    make("Twice.txt");
    make("TWICE.txt");
    make("Both.txt");
    make("BOTH.txt");
    make("both.txt");
    make("Dir/a.txt");
    make("DIR/a.txt");
    make("CODE.TXT");
    make("code.txt.bak");
    make("Kept.txt.bak");
    make(".Kept.txt.lock");
    make("KEPT.txt");
    make("Aside.TXT.bak");
    make(".Aside.TXT.lock");
    std::filesystem::create_symlink("target.txt", dir / "link.txt");
    const struct {
        const char* asked;
        NameLookup lookup;
        std::string found;    // lookUpName's path
        int readErrno;        // resolveExisting's errno, 0 when found
        int fileErrno;        // existingFile's errno, 0 when found
        std::string writeTo;  // writeTarget's file, empty when refused
        int writeErrno;       // writeTarget's errno when refused
    } cases[] = {
        {"Exact.txt", NameLookup::Found, "Exact.txt", 0, 0, "Exact.txt", 0},
        {"one.txt", NameLookup::Found, "One.TXT", 0, 0, "One.TXT", 0},
        {"twice.txt", NameLookup::Ambiguous, "twice.txt", ENOTUNIQ, ENOTUNIQ, "", ENOTUNIQ},
        {"both.txt", NameLookup::Found, "both.txt", 0, 0, "both.txt", 0},
        {"dir/a.txt", NameLookup::Ambiguous, "dir/a.txt", ENOTUNIQ, ENOTUNIQ, "", ENOTUNIQ},
        {"dir/new.txt", NameLookup::Ambiguous, "dir/new.txt", ENOTUNIQ, ENOTUNIQ, "", ENOTUNIQ},
        {"none.txt", NameLookup::Missing, "none.txt", ENOENT, ENOENT, "none.txt", 0},
        {"none/a.txt", NameLookup::Missing, "none/a.txt", ENOENT, ENOENT, "none/a.txt", 0},
        {"code.txt", NameLookup::Found, "CODE.TXT", 0, 0, "CODE.TXT", 0},
        {"Kept.txt", NameLookup::Missing, "Kept.txt", ENOENT, ENOENT, "Kept.txt", 0},
        {"aside.txt", NameLookup::Missing, "Aside.TXT", ENOENT, ENOENT, "Aside.TXT", 0},
        // A link whose target is not there yet: the name is found, no file
        // is there to read, and a write makes the target.
        {"LINK.txt", NameLookup::Found, "link.txt", 0, ENOENT, "target.txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const platform::ResolvedName name = platform::lookUpName(at(c.asked));
        EXPECT_EQ(name.lookup, c.lookup);
        EXPECT_EQ(name.path, at(c.found));

        errno = 0;
        const std::optional<std::string> existing = platform::resolveExisting(at(c.asked));
        EXPECT_EQ(existing.has_value(), c.readErrno == 0);
        if (!existing) {
            EXPECT_EQ(errno, c.readErrno);
        }

        errno = 0;
        const std::optional<std::string> file = platform::existingFile(at(c.asked));
        EXPECT_EQ(file.has_value(), c.fileErrno == 0);
        if (!file) {
            EXPECT_EQ(errno, c.fileErrno);
        }

        errno = 0;
        const std::optional<std::string> target = platform::writeTarget(at(c.asked));
        EXPECT_EQ(target, c.writeTo.empty() ? std::nullopt : std::optional(at(c.writeTo)));
        if (!target) {
            EXPECT_EQ(errno, c.writeErrno);
        }
    }
}

TEST_F(Folder, ExistingFileIsARegularFileNamedInCodePage932) {
    make(u8(u8"表.txt"));
    std::filesystem::create_directory(dir / "sub");
    EXPECT_EQ(platform::existingFile(dir.str() + "\\" + sj(u8"表.TXT")), at(u8(u8"表.txt")));
    EXPECT_EQ(platform::existingFile(at("sub")), std::nullopt) << "a folder is no file";
    EXPECT_EQ(platform::existingFile(at("missing.txt")), std::nullopt);
    // errno always says why, never what an earlier call left.
    errno = ENOTUNIQ;
    EXPECT_EQ(platform::existingFile(dir.str() + "/\x81"), std::nullopt) << "a cut-off character";
    EXPECT_EQ(errno, EILSEQ);
    errno = ENOTUNIQ;
    EXPECT_EQ(platform::existingFile(""), std::nullopt);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(Folder, ResolvesRelativeToTheCurrentFolder) {
    make("TZ_HF.ini");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto dotted = platform::resolveExisting("./tz_HF.ini");
    const auto bare = platform::resolveExisting("tz_hf.INI");
    std::filesystem::current_path(previous);
    EXPECT_EQ(dotted, "./TZ_HF.ini");
    EXPECT_EQ(bare, "TZ_HF.ini");
}

TEST_F(Folder, ListsMatchesSortedAndCaseInsensitive) {
    for (const char* name : {"TZ_R06_13001_HS.txt", "tz_r06_13002_hs.TXT", "TZ_R06_13001_SE.txt",
                             "TZ_A_HS.txt", ".TZ_B_HS.txt.tmp-abc123", "readme", "b.csv"}) {
        make(name);
    }
    std::filesystem::create_directory(dir / "TZ_DIR_HS.txt");
    const struct {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"TZ_*_HS.txt", {"TZ_A_HS.txt", "TZ_R06_13001_HS.txt", "tz_r06_13002_hs.TXT"}},
        {"tz_r06_1300?_hs.txt", {"TZ_R06_13001_HS.txt", "tz_r06_13002_hs.TXT"}},
        {"*.*",
         {"b.csv", "readme", "TZ_A_HS.txt", "TZ_R06_13001_HS.txt", "TZ_R06_13001_SE.txt",
          "tz_r06_13002_hs.TXT"}},
        {"*.CSV", {"b.csv"}},
        {"readme.*", {"readme"}},
        {"?.csv", {"b.csv"}},
        {"*_XX.txt", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::listMatching(dir.str(), c.pattern), c.names) << c.pattern;
    }
    EXPECT_TRUE(platform::listMatching(at("missing"), "*.*").empty());
}

TEST_F(Folder, QuestionMarkIsOneCharacter) {
    make(u8(u8"表.txt"));
    make("ab.txt");
    EXPECT_EQ(platform::listMatching(dir.str(), "?.txt"), std::vector<std::string>{u8(u8"表.txt")});
    EXPECT_EQ(platform::listMatching(dir.str(), "??.txt"), std::vector<std::string>{"ab.txt"});
}

TEST_F(Folder, ReadOnlyIsTheOwnerWriteBit) {
    make("ro");
    make("rw");
    chmod(at("ro").c_str(), 0444);
    chmod(at("rw").c_str(), 0200);
    EXPECT_TRUE(platform::isReadOnly(at("ro")));
    EXPECT_FALSE(platform::isReadOnly(at("rw")));
    EXPECT_FALSE(platform::isReadOnly(at("missing")));
}

}  // namespace
