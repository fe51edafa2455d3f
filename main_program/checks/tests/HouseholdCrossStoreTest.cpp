// The other households of the store file: which of them the list holds for
// the record in work, that the file is read once while it stays the same,
// and the cross-household rules on them.
#include <chrono>
#include <filesystem>
#include <set>

#include "HouseholdCrossFixture.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/OtherHouseholdsSession.h"
#include "ostrand/ProgramState.h"
#include "ostrand/TableLoaders.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace fs = std::filesystem;
namespace hh = rec::household;

class HouseholdCrossStore : public HouseholdCrossFixture {
  protected:
    void SetUp() override {
        HouseholdCrossFixture::SetUp();
        forgetStoredHouseholds();
        state().Settings.set("VAL_USER_KBN", "1");
        state().Settings.set("DATA", dir_.str());
        state().CurrentDataFile = "TZ_R08_CYOSA_SE.txt";
    }
    void TearDown() override {
        forgetStoredHouseholds();
        HouseholdCrossFixture::TearDown();
    }

    fs::path store() const { return dir_ / "TZ_R08_CYOSA_SE.txt"; }

    // A store line made from the record in work with another number, A21,
    // B44 and E44; the record in work is left as it was.
    static std::string line(const char* number, const char* a21, const char* b44,
                            const char* e44 = "30000", const char* deleted = "0") {
        ProgramState& s = state();
        const std::string header = s.CurHeader, part = s.CurSetai;
        setHeader(rec::header::kNumberingNo, number);
        setHeader(rec::header::kDeletedFlag, deleted);
        setPart(hh::kA21, a21);
        setPremium('B', 44, b44);
        setPremium('E', 44, e44);
        std::string out = s.CurHeader + s.CurSetai;
        for (const std::string& person : s.CurSetaiin) out += person;
        s.CurHeader = header;
        s.CurSetai = part;
        return out;
    }

    void writeStore(const std::vector<std::string>& lines) const {
        testsupport::writeFile(store(), testsupport::crlf(lines));
    }

    // The record in work with its number and A21.
    static void work(const char* number, const char* a21) {
        setHeader(rec::header::kNumberingNo, number);
        setPart(hh::kA21, a21);
    }

    // Numbering numbers of the listed households, element 0 first ("").
    static std::vector<std::string> listed() {
        std::vector<std::string> numbers;
        const OtherHouseholdList& list = state().OtherSetaiList;
        for (std::size_t i = 0; i < list.size(); ++i)
            numbers.push_back(
                i == 0 ? "" : std::string(rec::fieldAt(list[i].header, rec::header::kNumberingNo)));
        return numbers;
    }

    void writeSampleStore() const {
        const std::string shortLine = line("0000000006", "3", "77777").substr(0, 983);
        const std::string longLine = line("0000000007", "3", "77777") + std::string(200, '9');
        writeStore({line("0000000001", "3", "30000"), line("0000000002", "1", "30000"),
                    line("0000000003", "5", "30000"), line("0000000004", "3", "31000"),
                    line("0000000005", "3", "99999", "30000", "1"), shortLine, longLine,
                    line("0000000008", "5", "30000"), line("0000000010", "5", "32000"),
                    line("0000000011", "3", "30000", "5000")});
    }
};

// Every other live household of the same levy special measure, in file
// order; lines that are no household record are passed over.
TEST_F(HouseholdCrossStore, EveryOtherLiveHouseholdOfTheSameMeasure) {
    writeSampleStore();
    const struct {
        const char *number, *a21;
        std::vector<std::string> expected;
    } cases[] = {
        {"0000000001",
         "3",
         {"", "0000000003", "0000000004", "0000000008", "0000000010", "0000000011"}},
        {"0000000003",
         "5",
         {"", "0000000001", "0000000004", "0000000008", "0000000010", "0000000011"}},
        {"0000000009",
         "3",
         {"", "0000000001", "0000000003", "0000000004", "0000000008", "0000000010", "0000000011"}},
        {"0000000002", "1", {""}},
        {"0000000009", "1", {"", "0000000002"}},
        {"0000000009", "4", {""}},
    };
    for (const auto& c : cases) {
        work(c.number, c.a21);
        EXPECT_TRUE(prepareOtherHouseholds()) << c.number << " " << c.a21;
        EXPECT_EQ(listed(), c.expected) << c.number << " " << c.a21;
    }
}

TEST_F(HouseholdCrossStore, CrossHouseholdRulesOnTheStore) {
    writeSampleStore();
    work("0000000001", "3");
    ASSERT_TRUE(prepareOtherHouseholds());
    runLaterRules();
    EXPECT_EQ(findings(), (Findings{{515, "2 B44 A21"}, {516, "2 E44 A21"}}));
    work("0000000009", "1");
    ASSERT_TRUE(prepareOtherHouseholds());
    runLaterRules();
    EXPECT_EQ(findings(), Findings{});
    setPremium('E', 44, "30001");
    runLaterRules();
    EXPECT_EQ(findings(), (Findings{{518, "2 E44 A21"}}));
}

// A household this program writes is taken into the kept ones, and the
// rules compare with it as written.
TEST_F(HouseholdCrossStore, CrossHouseholdRulesFollowAWrittenHousehold) {
    writeSampleStore();
    work("0000000001", "3");
    ASSERT_TRUE(prepareOtherHouseholds());
    runLaterRules();
    EXPECT_EQ(findings(), (Findings{{515, "2 B44 A21"}, {516, "2 E44 A21"}}));

    const std::string written = line("0000000011", "3", "30000");
    std::string bytes = testsupport::readFile(store());
    const std::size_t at = bytes.find(line("0000000011", "3", "30000", "5000"));
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, written.size(), written);
    const fs::file_time_type before = fs::last_write_time(store());
    testsupport::writeFile(store(), bytes);
    fs::last_write_time(store(), before + std::chrono::seconds(1));
    keepWrittenHousehold(householdStorePath(), written, false);

    ASSERT_TRUE(prepareOtherHouseholds());
    runLaterRules();
    EXPECT_EQ(findings(), (Findings{{515, "2 B44 A21"}}));
}

TEST_F(HouseholdCrossStore, ReadOnceWhileTheFileStaysTheSame) {
    writeSampleStore();
    work("0000000001", "3");
    ASSERT_TRUE(prepareOtherHouseholds());
    const auto b44Of4 = [] { return std::string(state().OtherSetaiList.compared(2).b44); };
    EXPECT_EQ(b44Of4(), "    31000");

    // Rewritten in place with the same size and time: the kept households
    // stand.
    const fs::file_time_type written = fs::last_write_time(store());
    std::string bytes = testsupport::readFile(store());
    const std::size_t at = bytes.find("    31000");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 9, "    32000");
    testsupport::writeFile(store(), bytes);
    fs::last_write_time(store(), written);
    ASSERT_TRUE(prepareOtherHouseholds());
    EXPECT_EQ(b44Of4(), "    31000");

    // A changed time reads the file again.
    fs::last_write_time(store(), written + std::chrono::seconds(1));
    setPremium('C', 1, "-5");
    ASSERT_TRUE(prepareOtherHouseholds());
    EXPECT_EQ(b44Of4(), "    32000");
}

// Nothing a check works out lasts into the next one: a code table and a
// check-message table loaded again, a store file rewritten and an amount of
// the record changed between two checks are what the second check sees.
TEST_F(HouseholdCrossStore, ASecondCheckSeesTheNewTablesAndStore) {
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    const ChkErrMsgTable& table = s.ChkErrMsgTableSE;
    const auto check = [&] {
        EXPECT_TRUE(prepareOtherHouseholds());
        int32_t count = 0;
        EXPECT_TRUE(tz_DataCheck("2", 1, tz_CheckReferenceDate(), count, s.LastRtn));
        return fired(table);
    };
    work("0000000001", "3");
    writeStore({line("0000000001", "3", "30000"), line("0000000002", "5", "30000")});
    const std::set<int> first = check();
    EXPECT_FALSE(first.contains(1));
    EXPECT_FALSE(first.contains(515));
    EXPECT_FALSE(first.contains(89));
    EXPECT_EQ(codes(table, 516, 2), (std::vector<std::string>{"", "L516"}));

    setCodes("todoufuken_cd 01 47\nhihokensya_kibo 1 2 3 4 5\nsex 1 2\n");
    std::string lines;
    for (int i = 0; i < 579; ++i)
        lines += std::to_string(i) + ",11111,0,11111,0,m,d.txt,2,N" + std::to_string(i) + ",M" +
                 std::to_string(i) + "\r\n";
    testsupport::writeFile(dir_ / "se.txt", lines);
    s.Settings.set("TXT_DB", dir_.str());
    s.Settings.set("ERR_MSG_HOSHLD", "se.txt");
    ASSERT_TRUE(tz_LoadChkErrTable(tablekind::ErrMsgHousehold));
    const fs::file_time_type written = fs::last_write_time(store());
    writeStore({line("0000000001", "3", "30000"), line("0000000002", "5", "31000")});
    fs::last_write_time(store(), written + std::chrono::seconds(1));
    setPremium('C', 1, "-5");

    const std::set<int> second = check();
    EXPECT_TRUE(second.contains(1));
    EXPECT_TRUE(second.contains(515));
    EXPECT_FALSE(second.contains(516));
    EXPECT_TRUE(second.contains(89));
    EXPECT_EQ(codes(table, 515, 2), (std::vector<std::string>{"B44", "A21"}));
    EXPECT_EQ(codes(table, 516, 2), (std::vector<std::string>{"", "M516"}));
    EXPECT_TRUE(msgbox::journal().empty());
}

TEST_F(HouseholdCrossStore, StoreFolderAndMissingStore) {
    work("0000000009", "1");
    EXPECT_FALSE(prepareOtherHouseholds());
    EXPECT_EQ(listed(), std::vector<std::string>{""});
    EXPECT_TRUE(msgbox::journal().empty());

    // A prefecture reads the insurer's file in its input folder.
    writeStore({line("0000000002", "1", "1")});
    state().Settings.set("VAL_USER_KBN", "2");
    state().Settings.set("IN_DATA", (dir_ / "in").string());
    EXPECT_FALSE(prepareOtherHouseholds());
    fs::create_directory(dir_ / "in");
    fs::copy_file(store(), dir_ / "in" / "TZ_R08_CYOSA_SE.txt");
    EXPECT_TRUE(prepareOtherHouseholds());
    EXPECT_EQ(listed(), (std::vector<std::string>{"", "0000000002"}));

    // The file gone: nothing is kept from it.
    fs::remove(dir_ / "in" / "TZ_R08_CYOSA_SE.txt");
    EXPECT_FALSE(prepareOtherHouseholds());
    EXPECT_EQ(listed(), std::vector<std::string>{""});
}

}  // namespace
}  // namespace checkstest
