// Other households of the household store file.
#include <chrono>
#include <functional>

#include "StateFixture.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/RuntimeError.h"

namespace ostrand::test {
namespace {

// A household line: numbering number, A21 code, deleted flag; A05 tells
// the lines apart.
std::string household(int number, const std::string& a21, char deleted = '0') {
    std::string line(rec::kFormKinds[1].lineSize, ' ');
    char no[16];
    std::snprintf(no, sizeof no, "%010d", number);
    line.replace(4, 10, no);
    line[35] = deleted;
    line.replace(50 + 8, 6, std::string(6, static_cast<char>('0' + number)));
    line.replace(50 + 56, a21.size(), a21);
    return line;
}

class OtherHouseholdsTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        state().CurrentDataFile = "CyosaData_SE.txt";
    }
    void writeStore(const std::vector<std::string>& lines) {
        testsupport::writeFile(install().folder("DATA") / "CyosaData_SE.txt",
                               testsupport::crlf(lines));
    }
    // The A05 digits of the collected households, in order.
    std::string collected() const {
        std::string out;
        for (std::size_t i = 1; i < state().OtherSetaiList.size(); ++i)
            out += state().OtherSetaiList[i].setai[8];
        return out;
    }
};

TEST_F(OtherHouseholdsTest, CollectsTheMatchingLiveHouseholdsOtherThanTheOneInWork) {
    writeStore({household(1, "3"), household(2, "1"), household(3, "5"), household(4, "3"),
                household(5, "3", '1'), household(6, "5"), std::string(900, ' '),
                household(7, "3").substr(0, 983), household(8, ""), household(2, "5")});
    struct Case {
        int self;
        std::string codes, expected;
    };
    const Case cases[] = {
        {2, "3,5", "1346"},     // deleted, short and foreign lines and both lines
                                //   of the household in work are passed over
        {1, "1", "2"},          //
        {2, "1", ""},           // the only "1" is the household in work
        {99, "3, 5", "13462"},  // codes are trimmed
        {1, "", "234682"},      // every other live household
    };
    for (const Case& c : cases) {
        char no[16];
        std::snprintf(no, sizeof no, "%010d", c.self);
        EXPECT_TRUE(tz_GetOtherSetaiData(no, c.codes)) << c.self << " " << c.codes;
        EXPECT_EQ(collected(), c.expected) << c.self << " " << c.codes;
        EXPECT_TRUE(state().OtherSetaiList[0].setai.empty());
    }
    EXPECT_TRUE(tz_GetOtherSetaiData(" 0000000002 ", "3,5"));
    EXPECT_EQ(collected(), "1346") << "the number in work compares trimmed";
    EXPECT_EQ(state().OtherSetaiList[1].header.size(), 50u);
    EXPECT_EQ(state().OtherSetaiList[1].setai.size(), 934u);
}

TEST_F(OtherHouseholdsTest, NoFileGivesFalseAndAnEmptyList) {
    state().OtherSetaiList.push_back({});
    state().OtherSetaiList.push_back({});
    EXPECT_FALSE(tz_GetOtherSetaiData("0000000001", "3,5"));
    EXPECT_EQ(state().OtherSetaiList.size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

// The store's name in two letter cases and neither as configured: the
// households in them are not passed over as though there were none; the
// read fails and says why.
TEST_F(OtherHouseholdsTest, AStoreOfTwoLetterCasesIsAReadFailure) {
    for (const char* name : {"CYOSADATA_SE.txt", "cyosadata_se.txt"})
        testsupport::writeFile(install().folder("DATA") / name,
                               testsupport::crlf({household(1, "3")}));
    EXPECT_FALSE(tz_GetOtherSetaiData("0000000002", "3,5"));
    EXPECT_EQ(state().OtherSetaiList.size(), 1u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(lastBoxText().find(
                  sj(u8"大文字と小文字だけが異なる同じ名前のファイル又はフォルダが複数あります")),
              std::string::npos)
        << lastBoxText();
}

TEST_F(OtherHouseholdsTest, APrefectureReadsItsInputFolder) {
    install().writeIni({{"VAL", "VAL_USER_KBN", "2"}});
    ASSERT_EQ(restart(), StartupOutcome::Ready);
    state().CurrentDataFile = "13101_SE.txt";
    testsupport::writeFile(install().folder("IN_DATA") / "13101_SE.txt",
                           testsupport::crlf({household(1, "1"), household(2, "1")}));
    EXPECT_TRUE(tz_GetOtherSetaiData("0000000001", "1"));
    EXPECT_EQ(collected(), "2");
}

// Writes `line` through the store wrapper as the entry screens do: 1 adds,
// 2 replaces, 3 marks deleted.
void store(const std::string& line, int32_t operation) {
    takeRecordLine("2", line);
    int32_t rtn = 0;
    ASSERT_TRUE(tz_TZLH_CyosaDataRenewalAs("2", operation, rtn)) << rtn;
}

TEST_F(OtherHouseholdsTest, WrittenHouseholdsAreKeptWithoutReadingTheStoreAgain) {
    writeStore({household(1, "3"), household(2, "3"), household(3, "1")});
    ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5"));
    const auto households = state().OtherSetaiList.source();
    struct Step {
        std::string line;
        int32_t operation;
        std::string listed, listedAsOne;
    };
    const Step steps[] = {
        {household(4, "5"), 1, "124", "3"},  // added
        {household(2, "1"), 2, "14", "23"},  // its A21 changed
        {household(1, "3"), 3, "4", "23"},   // marked deleted
        {household(1, "3"), 2, "14", "23"},  // back again
    };
    for (const Step& step : steps) {
        store(step.line, step.operation);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5"));
        EXPECT_EQ(collected(), step.listed) << step.line.substr(4, 10);
        EXPECT_EQ(state().OtherSetaiList.source(), households) << "read again";
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "1"));
        EXPECT_EQ(collected(), step.listedAsOne) << step.line.substr(4, 10);
    }
    // The same lists as a fresh read of the store gives.
    forgetStoredHouseholds();
    ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5"));
    EXPECT_EQ(collected(), "14");
    EXPECT_NE(state().OtherSetaiList.source(), households);
}

TEST_F(OtherHouseholdsTest, AStoreNotChangedByTheWriteAloneIsReadAgain) {
    const std::string crLf = "\r\n";
    const struct {
        const char* what;
        std::string before, between;  // the store's bytes, and after the list
        std::string line;
        int32_t operation;
        std::string listed;
    } cases[] = {
        {"another writer's line in between", household(1, "3") + crLf,
         household(1, "3") + crLf + household(5, "3") + crLf, household(2, "3"), 1, "152"},
        {"a deleted line of a kept number brought back",
         household(1, "3") + crLf + household(2, "3") + crLf + household(2, "3", '1') + crLf, "",
         household(2, "3"), 2, "122"},
        {"an LF alone rewritten as CR LF", household(1, "3") + "\n", "", household(1, "5"), 2, "1"},
    };
    const auto storeFile = install().folder("DATA") / "CyosaData_SE.txt";
    for (const auto& c : cases) {
        forgetStoredHouseholds();
        testsupport::writeFile(storeFile, c.before);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5")) << c.what;
        if (!c.between.empty()) testsupport::writeFile(storeFile, c.between);
        store(c.line, c.operation);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5")) << c.what;
        EXPECT_EQ(collected(), c.listed) << c.what;
    }
}

// The texts of the listed households as the file holds them now: header
// and household part of each live household line, in file order.
std::vector<std::string> storedTexts(const std::string& bytes) {
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lf = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = std::string_view(bytes).substr(at, lf - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (rec::kFormKinds[1].isLineSize(line.size()) && line[35] != '1')
            texts.emplace_back(line.substr(0, 50 + 934));
        at = lf + 1;
    }
    return texts;
}

std::vector<std::string> listedTexts() {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < state().OtherSetaiList.size(); ++i) {
        const OtherSetai household = state().OtherSetaiList[i];
        texts.push_back(household.header + household.setai);
    }
    return texts;
}

// The run-time error that asking the texts of element 1 raises, 0 for none.
int32_t textError() {
    try {
        (void)state().OtherSetaiList[1];
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// The texts of the kept households are read back from the store file, or
// taken from the lines this program wrote; a list made before another
// program changed the file gives none.
TEST_F(OtherHouseholdsTest, TextsAreThoseOfTheStoredLinesWhileTheFileIsTheKeptOne) {
    const std::string crLf = "\r\n";
    const auto storeFile = install().folder("DATA") / "CyosaData_SE.txt";
    const auto rewrite = [&](const std::string& bytes) {
        const auto before = std::filesystem::last_write_time(storeFile);
        testsupport::writeFile(storeFile, bytes);
        std::filesystem::last_write_time(storeFile, before + std::chrono::seconds(1));
    };
    std::string manyLines;  // past one read block
    for (int number = 10; number < 610; ++number) manyLines += household(number, "3") + crLf;
    const std::string older = household(2, "5").substr(0, rec::kFormKinds[1].olderLineSize);
    const std::string junk(199, 'x');  // with its line end as long as older lines are shorter
    const struct {
        const char* what;
        std::string before;  // the store's bytes when the list is made
        std::function<void()> change;
        bool stale;      // the list made before gives no texts after the change
        bool readAgain;  // the next list reads the file again
    } cases[] = {
        {"lines of both layouts and line ends, the last without",
         household(1, "3") + "\n" + older + crLf + junk + crLf + household(3, "1"), [] {}, false,
         false},
        {"lines across read blocks", manyLines, [] {}, false, false},
        {"lines this program wrote", household(1, "3") + crLf + household(2, "3") + crLf,
         [] {
             store(household(4, "5"), 1);
             store(household(2, "1"), 2);
         },
         false, false},
        {"another program's line added", household(1, "3") + crLf,
         [&] { rewrite(household(1, "3") + crLf + household(5, "3") + crLf); }, true, true},
        {"a kept line replaced by one of another length",
         household(1, "3") + crLf + older + crLf + household(3, "1") + crLf + junk + crLf,
         [&] {
             const std::string replaced = household(2, "5");
             rewrite(household(1, "3") + crLf + replaced + crLf + household(3, "1") + crLf);
             keepWrittenHousehold(householdStorePath(), replaced, false);
         },
         true, true},
    };
    for (const auto& c : cases) {
        forgetStoredHouseholds();
        testsupport::writeFile(storeFile, c.before);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "")) << c.what;
        EXPECT_EQ(listedTexts(), storedTexts(c.before)) << c.what;
        const auto source = state().OtherSetaiList.source();
        c.change();
        EXPECT_EQ(textError(), c.stale ? rterr::PathFileAccess : 0) << c.what;
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "")) << c.what;
        EXPECT_EQ(state().OtherSetaiList.source() != source, c.readAgain) << c.what;
        EXPECT_EQ(listedTexts(), storedTexts(testsupport::readFile(storeFile))) << c.what;
    }
}

}  // namespace
}  // namespace ostrand::test
