// The demo's sample input files against the check libraries, with the demo's
// own tables: the clean files fire no rule, the findings files exactly the
// rules the demo README promises. The installation is the one laid out for
// the test run, as `make run` lays it out, so the tables are read in code
// page 932.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Brn_Table.h"
#include "TZL_Common.h"
#include "TzMasterTblInfo.h"
#include "testsupport/DemoRoot.h"
#include "tz_HS_DataChk.h"
#include "tz_KI_DataChk.h"
#include "tz_SE_DataChk.h"

namespace {

using Findings = std::map<std::string, char>;  // rule key and level

// Selects both the message table that is loaded and the check function that is run.
enum class Kind { Insurer, Household, Member };

class DemoSamples : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so check() never works with an empty
    // root.
    void SetUp() override { ASSERT_FALSE(testsupport::demoRoot().empty()); }

    // The rules each record of a sample file fires, checked in mode 1 as the
    // reception program checks them.
    static std::vector<Findings> check(Kind kind, const std::string& sample) {
        const auto db = testsupport::demoRoot() / "TXT_DB";
        // Room for 400 code rows of 264 bytes and 10 calendar rows of 56 bytes. The same 400 and
        // 10 are passed to the readers, so buffer and argument must change together.
        std::vector<char> codes(264 * 400), calendar(56 * 10);
        int32_t codeCount = 0, calendarCount = 0, ruleCount = 0;
        EXPECT_EQ(
            BNT_TxtCodeInfoGet((db / "tz_code_info.txt").c_str(), 400, codes.data(), &codeCount),
            0);
        EXPECT_EQ(BNT_TxtCalGet((db / "tz_calendar_info.txt").c_str(), 10, calendar.data(),
                                &calendarCount),
                  0);
        // Each kind has its own rule table; the keys the tests expect are those of that table.
        const char* table = kind == Kind::Insurer     ? "tz_errmsg_hs.txt"
                            : kind == Kind::Household ? "tz_errmsg_se.txt"
                                                      : "tz_errmsg_ki.txt";
        std::vector<ErrMsgRec> rules(700);
        EXPECT_EQ(TZL_ErrMsgGet((db / table).c_str(), 700, rules.data(), &ruleCount), 0);

        // 令和8年9月31日: the survey year's reference date of the reception program.
        char reference[48] = {};
        // Four texts share the buffer, at offsets 0, 2, 5 and 8. The zeros it starts with end each
        // of them, so the copies must not grow into the gap before the next.
        std::memcpy(reference, "5", 1);
        std::memcpy(reference + 2, "08", 2);
        std::memcpy(reference + 5, "9", 1);
        std::memcpy(reference + 8, "31", 2);
        TzMasterTblInfo tables{};
        // The tables hold pointers into the local buffers, not copies, so the buffers must neither
        // be resized nor go away while records are checked.
        tables.referenceDate = reference;
        tables.codeCount = codeCount;
        tables.codes = codes.data();
        tables.calendarCount = calendarCount;
        tables.calendar = calendar.data();
        tables.errMsgCount = ruleCount;
        tables.errMsgs = rules.data();

        std::vector<Findings> result;
        std::ifstream in(testsupport::demoRoot() / "samples" / sample, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.back(), '\r');
            // getline has taken the line feed and left the carriage return, which is turned into a
            // line feed so that the record passed on ends in a single "\n".
            line.back() = '\n';
            // The check leaves its outcome in the rule rows themselves. Without this reset, a rule
            // fired by one record would be counted for the following ones too.
            for (auto& rule : rules) std::memset(rule.head.checkLevel, 0, 2);
            // The check functions get the record without its first 50 bytes; a line shorter than
            // that makes substr throw.
            const std::string body = line.substr(50);
            int32_t hits = 0;
            switch (kind) {
                case Kind::Insurer:
                    tz_HS_DataChk(1, &tables, body.c_str(), &hits);
                    break;
                case Kind::Household:
                    tz_SE_DataChk(1, &tables, 660000, 650000, 260000, 240000, 170000, 170000,
                                  330000, 75, 10000000, body.c_str(), &hits);
                    break;
                case Kind::Member:
                    tz_KI_DataChk(1, &tables, 75, body.c_str(), &hits);
                    break;
            }
            Findings fired;
            for (int i = 0; i < ruleCount; ++i) {
                // Only levels 1 and 2 count as fired; a row still at the zero set above is passed
                // over.
                const char level = rules[i].head.checkLevel[0];
                if (level == '1' || level == '2') fired[rules[i].head.ruleKey] = level;
            }
            // A record that fires nothing still adds an empty map, so the position in the result
            // stays the record's position in the file.
            result.push_back(fired);
        }
        return result;
    }
};

TEST_F(DemoSamples, CleanFilesFireNoRule) {
    const std::vector<std::pair<Kind, std::string>> files = {
        {Kind::Insurer, "municipality/hs_clean.txt"},
        {Kind::Insurer, "association/hs_clean.txt"},
        {Kind::Household, "municipality/se_clean.txt"},
        {Kind::Member, "association/ki_clean.txt"},
    };
    for (const auto& [kind, file] : files) {
        const auto records = check(kind, file);
        // A file that could not be opened yields no records, and the loop below would then pass
        // without having checked anything.
        EXPECT_FALSE(records.empty()) << file;
        for (const auto& fired : records) EXPECT_TRUE(fired.empty()) << file;
    }
}

TEST_F(DemoSamples, FindingsFilesFireTheirRules) {
    // The comparison is exact: number and order of records, rule keys and levels must all match,
    // so an additional rule fails the test just as a missing one does.
    EXPECT_EQ(check(Kind::Insurer, "municipality/hs_findings.txt"),
              (std::vector<Findings>{
                  {{"06", '1'}, {"14", '1'}, {"16", '1'}, {"24", '1'}, {"35", '1'}, {"41", '1'}}}));
    EXPECT_EQ(
        check(Kind::Insurer, "association/hs_findings.txt"),
        (std::vector<Findings>{{{"08", '1'}, {"19", '1'}, {"22", '1'}, {"37", '1'}, {"43", '1'}}}));
    // Three records are expected: the first fires four rules at level 1, the second one rule at
    // level 2, and the third none, which its empty map stands for.
    EXPECT_EQ(
        check(Kind::Household, "municipality/se_findings.txt"),
        (std::vector<Findings>{
            {{"018", '1'}, {"046", '1'}, {"051", '1'}, {"126-2", '1'}}, {{"152-0", '2'}}, {}}));
    EXPECT_EQ(check(Kind::Member, "association/ki_findings.txt"),
              (std::vector<Findings>{{{"08", '1'}, {"25-1", '1'}, {"33", '1'}}, {{"32-1", '2'}}}));
}

}  // namespace
